/*
 * Keeps one-to-one lookups from elements to the instances made for them, plus a separate map of
 * entity choices. set() fills both maps and the reverse index, while the find functions only read
 * and report a miss as null. The accessors at the end hand out registries that live in the export
 * state, so their content is shared by all callers within it.
 */
#include "ifc/element_instance_registry.h"

#include <algorithm>

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

bool ElementInstanceRegistry::set(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                  const EntityTypeInfo* entityType) {
  // After forget() the element counts as new again, so its replacement instance is indexed too;
  // the old instance's index entry is not removed here.
  const bool added = m_instances.try_emplace(element, instance).second;
  if (added) getInstanceElementMap().try_emplace(instance, element);
  // A choice made known only at a later registration still counts.
  if (entityType) m_entityTypes.try_emplace(element, *entityType);
  return added;
}

VkDAIObjectId ElementInstanceRegistry::find(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> ElementInstanceRegistry::entries() const {
  std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> sorted(m_instances.begin(), m_instances.end());
  // Hash order is arbitrary. Element ids are unique keys, so comparing them alone fixes the order.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return sorted;
}

const EntityTypeInfo* ElementInstanceRegistry::findEntityType(const VkHvObjectId& element) const {
  const auto found = m_entityTypes.find(element);
  return found == m_entityTypes.end() ? nullptr : &found->second;
}

namespace {

// Bundled because the state item is requested by type alone, and four plain registries would share
// one type.
struct ElementInstanceRegistries {
  ElementInstanceRegistry exportedElements;
  ElementInstanceRegistry materials;
  ElementInstanceRegistry surfaceStyles;
  ElementInstanceRegistry annotationStyles;
};

ElementInstanceRegistries& registries() {
  return exportStateItem<ElementInstanceRegistries>();
}

}  // namespace

ElementInstanceRegistry& getExportedElementRegistry() {
  return registries().exportedElements;
}
ElementInstanceRegistry& getMaterialRegistry() {
  return registries().materials;
}
ElementInstanceRegistry& getSurfaceStyleRegistry() {
  return registries().surfaceStyles;
}
ElementInstanceRegistry& getAnnotationStyleRegistry() {
  return registries().annotationStyles;
}

}  // namespace WQ_IFCEXPORT
