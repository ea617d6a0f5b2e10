#pragma once
// What exporters record per element for the final relations to relate:
// the stair, ramp and railing part registry (each container made for an
// element, one per storey copy, with its parts and placement, which the
// final relations aggregate), and the parameter property-set map (the
// property sets made from an element's parameters and the instances that
// share them), and the type objects that ramps of one type share for their
// flights and landings. All are export-wide state, emptied by the
// export-wide reset.

#include <map>
#include <set>
#include <tuple>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// Parallel lists: container i has the parts partsPerContainer()[i] and the
// placement placements()[i]. singleLevel tells the railing export to take
// a hosted railing's geometry whole (true) or one storey of it.
class ElementPartsRecord {
 public:
  ElementPartsRecord() = default;
  ElementPartsRecord(const VkDAIObjectId& container, const VkArray<VkDAIObjectId>& parts,
                     const VkDAIObjectId& placement, bool singleLevel);

  const VkArray<VkDAIObjectId>& containers() const { return m_containers; }
  const VkArray<VkArray<VkDAIObjectId>>& partsPerContainer() const { return m_parts; }
  const VkArray<VkDAIObjectId>& placements() const { return m_placements; }
  bool isSingleLevel() const { return m_singleLevel; }

  // Appends the other record's containers, parts and placements; the flag stays.
  void append(const ElementPartsRecord& other);
  // Appends a part to container i and returns its index there;
  // VkError_InvalidIndex when there is no container i.
  unsigned addPart(int container, const VkDAIObjectId& part);

 private:
  VkArray<VkDAIObjectId> m_containers;
  VkArray<VkArray<VkDAIObjectId>> m_parts;
  VkArray<VkDAIObjectId> m_placements;
  bool m_singleLevel = false;
};

class StairRampPartRegistry {
 public:
  // Stores the record, replacing one already there.
  void set(const VkHvObjectId& element, const ElementPartsRecord& record);
  // Appends to the element's record (its flag stays), else stores it.
  void add(const VkHvObjectId& element, const ElementPartsRecord& record);
  bool contains(const VkHvObjectId& element) const { return m_records.count(element) != 0; }
  // The stored record, to read or to add parts to; null when none.
  ElementPartsRecord* find(const VkHvObjectId& element);
  // By element id.
  const std::map<VkHvObjectId, ElementPartsRecord>& entries() const { return m_records; }

 private:
  std::map<VkHvObjectId, ElementPartsRecord> m_records;
};

// The type objects of ramp flights and landings: one per (type element,
// part kind, part number), shared by the ramps of one type.
using RampPartTypeKey = std::tuple<VkHvObjectId, int, int>;
using RampPartTypes = std::map<RampPartTypeKey, VkDAIObjectId>;

using InstanceIdSet = std::set<VkDAIObjectId>;

// The property sets made for one element and the instances that share them;
// the flag marks an entry the final relations leave alone.
class FlaggedIdSets {
 public:
  FlaggedIdSets() = default;
  FlaggedIdSets(const InstanceIdSet& first, const InstanceIdSet& second) : m_first(first), m_second(second) {}
  bool flag() const { return m_flag; }
  void setFlag(bool flag) { m_flag = flag; }
  InstanceIdSet& firstSet() { return m_first; }
  const InstanceIdSet& firstSet() const { return m_first; }
  InstanceIdSet& secondSet() { return m_second; }
  const InstanceIdSet& secondSet() const { return m_second; }

 private:
  bool m_flag = false;
  InstanceIdSet m_first;
  InstanceIdSet m_second;
};

class ParameterPropertySetMap {
 public:
  // A new entry unflagged with copies of the sets; an existing one stays.
  void registerElement(const VkHvObjectId& element, const InstanceIdSet& first, const InstanceIdSet& second);
  // Adds the ids to the second set of the element's entry; nothing without one.
  void addToSecondSet(const VkHvObjectId& element, const InstanceIdSet& ids);
  // Flags the element's entry (its sets went to a type object, so the final
  // relations leave it alone); nothing without one.
  void flagElement(const VkHvObjectId& element);
  // The element's entry; null without one.
  const FlaggedIdSets* find(const VkHvObjectId& element) const;
  bool contains(const VkHvObjectId& element) const { return m_entries.count(element) != 0; }
  const std::map<VkHvObjectId, FlaggedIdSets>& entries() const { return m_entries; }

 private:
  std::map<VkHvObjectId, FlaggedIdSets> m_entries;
};

// The run's registries (export-wide state).
StairRampPartRegistry& getStairRampPartRegistry();
ParameterPropertySetMap& getParameterPropertySetMap();
RampPartTypes& getRampPartTypes();

}  // namespace WQ_IFCEXPORT
