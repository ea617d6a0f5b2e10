#pragma once
// The storeys of the run: one record per level with the instances contained
// in it, and the products and spaces exported without a level, from which
// the final relations write the spatial containment.

#include <map>
#include <memory>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

class VkLevelInfo {
 public:
  // Inserts the instance into the level's contained instances (once).
  void addContainedElement(const VkDAIObjectId& instance);
  const std::set<VkDAIObjectId>& containedElements() const { return m_contained; }

 private:
  std::set<VkDAIObjectId> m_contained;
};
using VkLevelInfoPtr = std::shared_ptr<VkLevelInfo>;

class LevelRegistry {
 public:
  // Registers the record of a level; the first one of a level stays.
  void addLevel(const VkHvObjectId& levelId, VkLevelInfoPtr info) { m_levels.try_emplace(levelId, std::move(info)); }
  // addContainedElement of the level's record; nothing for a level it does not hold.
  void addContainedElementToLevel(const VkDAIObjectId& instance, const VkHvObjectId& levelId);
  std::set<VkDAIObjectId>& elementsWithoutLevel() { return m_elementsWithoutLevel; }
  std::set<VkDAIObjectId>& spacesWithoutLevel() { return m_spacesWithoutLevel; }
  void clear() noexcept;

 private:
  std::map<VkHvObjectId, VkLevelInfoPtr> m_levels;
  std::set<VkDAIObjectId> m_elementsWithoutLevel;
  std::set<VkDAIObjectId> m_spacesWithoutLevel;
};

}  // namespace WQ_IFCEXPORT
