/*
 * Records which instances belong to each assembly, group and spatial container of a run. Writes go
 * through operator[] on ordered maps, so a whole's own instance and its parts can arrive in either
 * order and meet in one entry. Collectors are filtered down to products and groups before they
 * reach the sets. Callers share one object of each registry through the accessors at the end,
 * which take it from the export state.
 */
#include "ifc/assembly_group_registries.h"

#include "ifc/instance_checks.h"
#include "ifc/product_collector.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

// The collector's instances that can be parts or members of a whole.
VkArray<VkDAIObjectId> productsAndGroups(const ProductCollector& collector) {
  VkArray<VkDAIObjectId> kept;
  for (const VkDAIObjectId& id : collector.getAllInstances()) {
    // Instances of other kinds, such as representation items, are dropped here; repeats may stay,
    // as the receiving sets hold each id once.
    if (isInstanceKindOfAny(id, {VkIfc::kIfcProduct, VkIfc::kIfcGroup})) kept.append(id);
  }
  return kept;
}

}  // namespace

void AssemblyRegistry::setAssemblyInstance(const VkHvObjectId& assembly, const VkDAIObjectId& instance) {
  m_entries[assembly].m_instance = instance;
}

void AssemblyRegistry::addPartInstances(const VkHvObjectId& assembly, const VkArray<VkDAIObjectId>& parts) {
  if (parts.isEmpty()) return;
  // With 9 and 12 held, adding 7 and 9 leaves 7, 9 and 12.
  m_entries[assembly].m_parts.insert(parts.begin(), parts.end());
}

void AssemblyRegistry::addParts(const VkHvObjectId& assembly, const ProductCollector& collector) {
  addPartInstances(assembly, productsAndGroups(collector));
}

const AssemblyEntry* AssemblyRegistry::find(const VkHvObjectId& assembly) const {
  // A lookup by operator[] would create an entry. The pointer returned stays valid while other
  // assemblies are added, since map nodes do not move. An entry made by parts alone has a null
  // instance.
  const auto found = m_entries.find(assembly);
  return found == m_entries.end() ? nullptr : &found->second;
}

GroupEntry GroupRegistry::setGroupInstance(const VkHvObjectId& group, const VkDAIObjectId& instance) {
  GroupEntry& entry = m_entries[group];
  entry.m_instance = instance;
  // Members added or a type set later do not show in this copy; find() gives the live entry.
  return entry;
}

void GroupRegistry::setGroupEntityType(const VkHvObjectId& group, const EntityTypeInfo& entityType) {
  m_entries[group].m_entityType = entityType;
}

void GroupRegistry::addMemberInstances(const VkHvObjectId& group, const VkArray<VkDAIObjectId>& members) {
  // Leaving before operator[] keeps an empty array from creating a group entry without instance or
  // members.
  if (members.isEmpty()) return;
  m_entries[group].m_members.insert(members.begin(), members.end());
}

void GroupRegistry::addMembers(const VkHvObjectId& group, const ProductCollector& collector) {
  addMemberInstances(group, productsAndGroups(collector));
}

const GroupEntry* GroupRegistry::find(const VkHvObjectId& group) const {
  const auto found = m_entries.find(group);
  return found == m_entries.end() ? nullptr : &found->second;
}

void ContainmentRegistry::addContainedInstance(const VkDAIObjectId& container,
                                               const VkDAIObjectId& instance) {
  m_contained[container].insert(instance);
}

void ContainmentRegistry::addContainedInstances(const VkDAIObjectId& container,
                                                const std::set<VkDAIObjectId>& instances) {
  // An empty set creates no entry for the container, because the entry is made by the first
  // insertion.
  for (const VkDAIObjectId& instance : instances) addContainedInstance(container, instance);
}

VkDAI::CompressedGUID ContainmentRegistry::getRelationGuid(const VkDAIObjectId& container) const {
  const auto found = m_relationGuids.find(container);
  return found == m_relationGuids.end() ? VkDAI::CompressedGUID() : found->second;
}

void ContainmentRegistry::setRelationGuid(const VkDAIObjectId& container, const VkDAI::CompressedGUID& guid) {
  // try_emplace leaves a stored value alone: after G1, a call with G2 still reads back G1. The
  // container does not appear in contained() through this call, as the GlobalIds have a map of
  // their own.
  m_relationGuids.try_emplace(container, guid);
}

AssemblyRegistry& getAssemblyRegistry() {
  return exportStateItem<AssemblyRegistry>();
}
GroupRegistry& getGroupRegistry() {
  return exportStateItem<GroupRegistry>();
}
ContainmentRegistry& getContainmentRegistry() {
  return exportStateItem<ContainmentRegistry>();
}

}  // namespace WQ_IFCEXPORT
