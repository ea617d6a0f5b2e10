#include "selection/per_level_instance_registry.h"

#include <utility>

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void PerLevelInstanceRegistry::add(const VkDAIObjectId& instance, const VkHvObjectId& element,
                                   const VkHvObjectId& level) {
  VkArray<VkHvObjectId>::size_type index = 0;
  if (m_levels.find(level, index)) {
    m_maps.at(index).emplace(element, instance);
    return;
  }
  InstanceMap first(&m_nodes);
  first.emplace(element, instance);
  m_maps.append(std::move(first));
  m_levels.append(level);
}

PerLevelInstanceRegistry& getPerLevelInstanceRegistry() {
  return exportStateItem<PerLevelInstanceRegistry>();
}

}  // namespace WQ_IFCEXPORT
