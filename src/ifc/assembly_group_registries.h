#pragma once
// The assemblies and groups of the run with the instances of their parts and
// members, and the spatial containers with what they contain. Every write
// creates the entry of a new key; part, member and contained sets only grow.
// The instance and entity choice of an assembly or group entry are replaced
// by later writes; a container's relation GlobalId is stored once.

#include <map>
#include <set>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

class AssemblyEntry {
 public:
  const VkDAIObjectId& getInstance() const { return m_instance; }
  std::set<VkDAIObjectId> copyParts() const { return m_parts; }

 private:
  friend class AssemblyRegistry;
  VkDAIObjectId m_instance;
  std::set<VkDAIObjectId> m_parts;
};

class AssemblyRegistry {
 public:
  void setAssemblyInstance(const VkHvObjectId& assembly, const VkDAIObjectId& instance);
  // Nothing for an empty array.
  void addPartInstances(const VkHvObjectId& assembly, const VkArray<VkDAIObjectId>& parts);
  // The collector's IfcProduct and IfcGroup instances become parts; no entry
  // is made when it has none.
  void addParts(const VkHvObjectId& assembly, const ProductCollector& collector);
  // The entry; null when the assembly has none.
  const AssemblyEntry* find(const VkHvObjectId& assembly) const;
  const std::map<VkHvObjectId, AssemblyEntry>& entries() const { return m_entries; }

 private:
  std::map<VkHvObjectId, AssemblyEntry> m_entries;
};

class GroupEntry {
 public:
  const VkDAIObjectId& getInstance() const { return m_instance; }
  const std::set<VkDAIObjectId>& getMembers() const { return m_members; }
  EntityTypeInfo getEntityType() const { return m_entityType; }

 private:
  friend class GroupRegistry;
  VkDAIObjectId m_instance;
  std::set<VkDAIObjectId> m_members;
  EntityTypeInfo m_entityType;
};

class GroupRegistry {
 public:
  // Returns a copy of the entry as it is afterwards.
  GroupEntry setGroupInstance(const VkHvObjectId& group, const VkDAIObjectId& instance);
  void setGroupEntityType(const VkHvObjectId& group, const EntityTypeInfo& entityType);
  void addMemberInstances(const VkHvObjectId& group, const VkArray<VkDAIObjectId>& members);
  void addMembers(const VkHvObjectId& group, const ProductCollector& collector);
  const GroupEntry* find(const VkHvObjectId& group) const;
  const std::map<VkHvObjectId, GroupEntry>& entries() const { return m_entries; }

 private:
  std::map<VkHvObjectId, GroupEntry> m_entries;
};

class ContainmentRegistry {
 public:
  void addContainedInstance(const VkDAIObjectId& container, const VkDAIObjectId& instance);
  void addContainedInstances(const VkDAIObjectId& container, const std::set<VkDAIObjectId>& instances);
  // The stored GlobalId; an unset one when none is stored.
  VkDAI::CompressedGUID getRelationGuid(const VkDAIObjectId& container) const;
  // Stores the GlobalId unless one is stored for the container.
  void setRelationGuid(const VkDAIObjectId& container, const VkDAI::CompressedGUID& guid);
  const std::map<VkDAIObjectId, std::set<VkDAIObjectId>>& contained() const { return m_contained; }

 private:
  std::map<VkDAIObjectId, std::set<VkDAIObjectId>> m_contained;
  std::map<VkDAIObjectId, VkDAI::CompressedGUID> m_relationGuids;
};

// The run's registries (export-wide state).
AssemblyRegistry& getAssemblyRegistry();
GroupRegistry& getGroupRegistry();
ContainmentRegistry& getContainmentRegistry();

}  // namespace WQ_IFCEXPORT
