#include "selection/per_level_instance_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void PerLevelInstanceRegistry::add(const VkDAIObjectId& instance, const VkHvObjectId& element,
                                   const VkHvObjectId& level) {
  VkArray<VkHvObjectId>::size_type index = 0;
  if (m_levels.find(level, index)) {
    m_maps.at(index).emplace(element, instance);
    return;
  }
  m_maps.append(InstanceMap({{element, instance}}, &m_nodes));
  m_levels.append(level);
}

PerLevelInstanceRegistry& getPerLevelInstanceRegistry() {
  return exportStateItem<PerLevelInstanceRegistry>();
}

}  // namespace WQ_IFCEXPORT
