/*
 * Implements ordered-map lookups held in the export state and reached through the getters at the
 * end. Element instances follow the rule that the last one wins, while type records keep the first
 * one stored. Exporters look a type up before building it and insert the record afterwards, both
 * through the same key.
 */
#include "exporters/exporter_registries.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId ElementInstanceSets::find(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                        const VkDAIObjectId& instance) {
  sets.m_instances.insert_or_assign(element, instance);
}

void addTypeOccurrence(const VkDAIObjectId& type, const VkDAIObjectId& occurrence) {
  // Indexing creates an empty set for the type's first occurrence.
  std::pmr::set<VkDAIObjectId>& occurrences = getTypeAssociations()[type];
  // Instances are numbered as they are made: an occurrence is most often the
  // newest instance of all, which a hint at the end places without a search.
  occurrences.insert(occurrences.end(), occurrence);
}

FamilyTypeDataCache::Key FamilyTypeDataCache::makeKey(const VkHvObjectId& typeElement, int variant,
                                                      const EntityTypeInfo& entityType) {
  // Kept in a local so that the character pointer stays valid while the key copies the text.
  const VkAnsiString predefinedType = entityType.getPredefinedType();
  return {typeElement, variant, entityType.getTypeEntity(),
          std::string(predefinedType.c_str(), predefinedType.length())};
}

TypeObjectRecord FamilyTypeDataCache::find(const VkHvObjectId& typeElement, int variant,
                                           const EntityTypeInfo& entityType) const {
  const auto found = m_records.find(makeKey(typeElement, variant, entityType));
  return found == m_records.end() ? TypeObjectRecord() : found->second;
}

void FamilyTypeDataCache::insert(const VkHvObjectId& typeElement, int variant,
                                 const EntityTypeInfo& entityType, const TypeObjectRecord& record) {
  // An existing key leaves the map unchanged, so a second insert cannot swap the type object that
  // earlier occurrences already use.
  m_records.try_emplace(makeKey(typeElement, variant, entityType), record);
}

FamilyTypeDataCache& getFamilyTypeDataCache() {
  return exportStateItem<FamilyTypeDataCache>();
}
ElementInstanceSets& getElementInstanceSets() {
  return exportStateItem<ElementInstanceSets>();
}

}  // namespace WQ_IFCEXPORT
