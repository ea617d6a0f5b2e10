#include "ifc/element_instance_registry.h"

#include <algorithm>

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

bool ElementInstanceRegistry::set(const VkHvObjectId& element, const VkDAIObjectId& instance,
                                  const EntityTypeInfo* entityType) {
  Entry& entry = m_entries[element];
  const bool added = !entry.registered;
  if (added) {
    entry.registered = true;
    entry.instance = instance;
    getInstanceElementMap().try_emplace(instance, element);
  }
  // A choice made known only at a later registration still counts.
  if (entityType && !entry.entityType) entry.entityType.emplace(*entityType);
  return added;
}

VkDAIObjectId ElementInstanceRegistry::find(const VkHvObjectId& element) const {
  const auto found = m_entries.find(element);
  return found == m_entries.end() || !found->second.registered ? VkDAIObjectId() : found->second.instance;
}

std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> ElementInstanceRegistry::entries() const {
  std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> sorted;
  sorted.reserve(m_entries.size());
  for (const auto& [element, entry] : m_entries) {
    if (entry.registered) sorted.emplace_back(element, entry.instance);
  }
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return sorted;
}

const EntityTypeInfo* ElementInstanceRegistry::findEntityType(const VkHvObjectId& element) const {
  const auto found = m_entries.find(element);
  return found == m_entries.end() || !found->second.entityType ? nullptr : &*found->second.entityType;
}

void ElementInstanceRegistry::forget(const VkHvObjectId& element) {
  const auto found = m_entries.find(element);
  if (found == m_entries.end()) return;
  found->second.registered = false;
  found->second.instance = VkDAIObjectId();
}

namespace {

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
