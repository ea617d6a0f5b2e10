#pragma once
// PerLevelInstanceRegistry: the IFC instance made for each BIM element,
// filed under the level it was exported on. Levels keep the index of their
// first registration, which the opening export finds again through the
// export-wide level order map; the null level id stands for elements that
// are not level-specific. Part of the export-wide state.

#include <memory_resource>
#include <unordered_map>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class PerLevelInstanceRegistry {
 public:
  // Hashed: a map is only asked for an element's instance (every opening,
  // wall end and hosted element asks), never walked in order.
  using InstanceMap = std::pmr::unordered_map<VkHvObjectId, VkDAIObjectId>;

  // Files the instance under the element on the level; an element already
  // filed on that level keeps its first instance.
  void add(const VkDAIObjectId& instance, const VkHvObjectId& element, const VkHvObjectId& level);
  // The levels in order of first registration, and their maps at the same index.
  const VkArray<VkHvObjectId>& levels() const { return m_levels; }
  const VkArray<InstanceMap>& instanceMaps() const { return m_maps; }

 private:
  // The maps' nodes, released with the registry in a few pieces rather than
  // one by one: the registry holds an entry per element exported. Declared
  // first, so that it outlives the maps.
  std::pmr::monotonic_buffer_resource m_nodes;
  VkArray<VkHvObjectId> m_levels;
  VkArray<InstanceMap> m_maps;
  // The index of each level in both lists: every registration looks its
  // level up, and a larger building has more levels to search.
  std::unordered_map<VkHvObjectId, VkArray<VkHvObjectId>::size_type> m_positions;
};

PerLevelInstanceRegistry& getPerLevelInstanceRegistry();

}  // namespace WQ_IFCEXPORT
