/*
 * Files instances in one map per level, with the maps, the level list and the position index
 * growing in step.
 */
#include "selection/per_level_instance_registry.h"

#include <utility>

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void PerLevelInstanceRegistry::add(const VkDAIObjectId& instance, const VkHvObjectId& element,
                                   const VkHvObjectId& level) {
  // The length before the append is the new level's index: with two levels filed, a third gets 2.
  const auto [position, isNewLevel] = m_positions.try_emplace(level, m_levels.length());
  if (isNewLevel) {
    m_maps.append(InstanceMap(&m_nodes));
    m_levels.append(level);
  }
  m_maps.at(position->second).emplace(element, instance);
}

PerLevelInstanceRegistry& getPerLevelInstanceRegistry() {
  return exportStateItem<PerLevelInstanceRegistry>();
}

}  // namespace WQ_IFCEXPORT
