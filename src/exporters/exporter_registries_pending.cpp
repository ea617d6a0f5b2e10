// The exporter registries as far as this run fills them: the element
// instance sets are kept; the registries marked pending are provided by
// subsystem 8 (building element exporters) and hold nothing until then.

#include "exporters/exporter_registries.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

// A missing element gives a null id, and the lookup adds no entry for it.
VkDAIObjectId ElementInstanceSets::find(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

// After this, find gives null for elements recorded earlier.
void ElementInstanceSets::clear() noexcept {
  m_instances.clear();
}

void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                        const VkDAIObjectId& instance) {
  // Recording an element twice keeps the second instance: after A and then B, find gives B.
  sets.m_instances.insert_or_assign(element, instance);
}

// The flag is part of the key: one type element stored with false and with true holds two separate
// records.
FamilyTypeDataCache::Key FamilyTypeDataCache::makeKey(const VkHvObjectId& typeElement, bool flag,
                                                      const EntityTypeInfo& entityType) {
  // The local must outlive the copy into the key, which reads its characters by pointer and
  // length.
  const VkAnsiString predefinedType = entityType.getPredefinedType();
  return {typeElement, flag, entityType.getTypeEntity(),
          std::string(predefinedType.c_str(), predefinedType.length())};
}

// Returns a copy, so changing the result does not alter the cache. A later insert under the same
// key does not replace the stored record either.
TypeObjectRecord FamilyTypeDataCache::find(const VkHvObjectId& typeElement, bool flag,
                                           const EntityTypeInfo& entityType) const {
  const auto found = m_records.find(makeKey(typeElement, flag, entityType));
  return found == m_records.end() ? TypeObjectRecord() : found->second;
}

void FamilyTypeDataCache::insert(const VkHvObjectId& typeElement, bool flag, const EntityTypeInfo& entityType,
                                 const TypeObjectRecord& record) {
  // A key already present keeps its record: after inserting A and then B, find still gives A.
  m_records.emplace(makeKey(typeElement, flag, entityType), record);
}

void FamilyTypeDataCache::clear() noexcept {
  // Emptying the map also lifts the first-record rule: the next insert under a former key is
  // stored.
  m_records.clear();
}
// Pending: subsystem 8 (building element exporters).
void CoveringArrays::clear() noexcept {}

// Gives a reference into the export state, so a record inserted through one call is found through
// the next.
FamilyTypeDataCache& getFamilyTypeDataCache() {
  return exportStateItem<FamilyTypeDataCache>();
}
ElementInstanceSets& getElementInstanceSets() {
  return exportStateItem<ElementInstanceSets>();
}
CoveringArrays& getCoveringArrays() {
  return exportStateItem<CoveringArrays>();
}

}  // namespace WQ_IFCEXPORT
