#include "selection/level_instance_registry.h"

#include "run/export_state.h"
#include "selection/per_level_instance_registry.h"

namespace WQ_IFCEXPORT {

namespace {

// The instance under the level as the level index places it; null when the
// index does not know the level or its map does not hold the element.
VkDAIObjectId findOnIndexedLevel(const VkHvObjectId& element, const VkHvObjectId& level) {
  const ElementOrderMap& index = getElementOrderMap();
  const auto position = index.find(level);
  if (position == index.end()) return VkDAIObjectId();
  // at() throws VkError_InvalidIndex should the index and the lists disagree.
  const PerLevelInstanceRegistry::InstanceMap& instances =
      getPerLevelInstanceRegistry().instanceMaps().at(static_cast<unsigned>(position->second));
  const auto found = instances.find(element);
  return found == instances.end() ? VkDAIObjectId() : found->second;
}

}  // namespace

void registerElementInstanceForLevel(const VkDAIObjectId& instance, const VkHvObjectId& element,
                                     const VkHvObjectId& level) {
  ElementOrderMap& index = getElementOrderMap();
  if (!index.contains(level)) {
    const int position = static_cast<int>(index.size());
    index.emplace(level, position);
  }
  getPerLevelInstanceRegistry().add(instance, element, level);
}

VkDAIObjectId findElementInstanceForLevel(const VkHvObjectId& element, const VkHvObjectId& level) {
  if (element.isNull()) return VkDAIObjectId();
  const VkDAIObjectId onLevel = findOnIndexedLevel(element, level);
  return onLevel.isNull() ? findOnIndexedLevel(element, VkHvObjectId()) : onLevel;
}

}  // namespace WQ_IFCEXPORT
