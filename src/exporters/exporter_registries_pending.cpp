// Provided by the building element exporters (subsystem 8); the registries
// other than the element instance sets hold nothing until then.

#include "exporters/exporter_registries.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId ElementInstanceSets::find(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

void ElementInstanceSets::clear() noexcept {
  m_instances.clear();
}

void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                        const VkDAIObjectId& instance) {
  sets.m_instances.insert_or_assign(element, instance);
}
void DeferredOpeningRegistry::clear() noexcept {}
void FamilyTypeDataCache::clear() noexcept {}
void CoveringArrays::clear() noexcept {}

}  // namespace WQ_IFCEXPORT
