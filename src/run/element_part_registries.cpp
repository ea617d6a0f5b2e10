/*
 * Keeps what exporters record per element in maps that live in the export-wide store. A part
 * record grows in two ways: whole, when add merges a further record into the stored one, or part
 * by part through the pointer that find returns. The property-set map needs an order of calls:
 * registerElement comes first, since addToSecondSet and flagElement change only an entry that
 * exists. The accessors at the end reach items that resetExportState destroys, so their references
 * must not be kept across a reset.
 */
#include "run/element_part_registries.h"

#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

// Each of the three lists starts with one entry, so index 0 stands for the container, its whole
// part list and its placement. An empty part list still takes its entry, which keeps the lists
// parallel.
ElementPartsRecord::ElementPartsRecord(const VkDAIObjectId& container, const VkArray<VkDAIObjectId>& parts,
                                       const VkDAIObjectId& placement, bool singleLevel)
    : m_containers{container}, m_parts{parts}, m_placements{placement}, m_singleLevel(singleLevel) {}

// The three lists must grow together: appending a record of one container to a record of two puts
// its container, parts and placement all at index 2.
void ElementPartsRecord::append(const ElementPartsRecord& other) {
  m_containers.append(other.m_containers);
  m_parts.append(other.m_parts);
  m_placements.append(other.m_placements);
}

unsigned ElementPartsRecord::addPart(int container, const VkDAIObjectId& part) {
  // With two containers, 0 and 1 pass while -1 and 2 throw; a default-built record has no
  // containers and throws for every index.
  if (container < 0 || static_cast<unsigned>(container) >= m_parts.size()) throw VkError_InvalidIndex();
  VkArray<VkDAIObjectId>& parts = m_parts[static_cast<unsigned>(container)];
  return parts.append(part);
}

void StairRampPartRegistry::set(const VkHvObjectId& element, const ElementPartsRecord& record) {
  m_records.insert_or_assign(element, record);
}

void StairRampPartRegistry::add(const VkHvObjectId& element, const ElementPartsRecord& record) {
  const auto found = m_records.find(element);
  if (found == m_records.end()) {
    m_records.emplace(element, record);
  } else {
    found->second.append(record);
  }
}

ElementPartsRecord* StairRampPartRegistry::find(const VkHvObjectId& element) {
  const auto found = m_records.find(element);
  // The pointer leads into a map node, which stays in place when other elements are inserted; a
  // later set for the same element overwrites the record behind it.
  return found == m_records.end() ? nullptr : &found->second;
}

void ParameterPropertySetMap::registerElement(const VkHvObjectId& element, const InstanceIdSet& first,
                                              const InstanceIdSet& second) {
  // A repeated call thus loses neither the ids added to the second set since the first call nor
  // the flag.
  m_entries.try_emplace(element, first, second);
}

void ParameterPropertySetMap::addToSecondSet(const VkHvObjectId& element, const InstanceIdSet& ids) {
  const auto found = m_entries.find(element);
  if (found != m_entries.end()) found->second.secondSet().insert(ids.begin(), ids.end());
}

void ParameterPropertySetMap::flagElement(const VkHvObjectId& element) {
  const auto found = m_entries.find(element);
  if (found != m_entries.end()) found->second.setFlag(true);
}

const FlaggedIdSets* ParameterPropertySetMap::find(const VkHvObjectId& element) const {
  const auto found = m_entries.find(element);
  return found == m_entries.end() ? nullptr : &found->second;
}

StairRampPartRegistry& getStairRampPartRegistry() {
  return exportStateItem<StairRampPartRegistry>();
}
ParameterPropertySetMap& getParameterPropertySetMap() {
  return exportStateItem<ParameterPropertySetMap>();
}
RampPartTypes& getRampPartTypes() {
  return exportStateItem<RampPartTypes>();
}

}  // namespace WQ_IFCEXPORT
