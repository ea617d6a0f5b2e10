/*
 * Keeps a record for each registered level, the order in which levels came, which of them are
 * storeys, and a cache of level heights. An unknown level is no error: lookups give a null record
 * or -1.0, and adding an element to it does nothing. The height cache stands apart, so a height
 * can be held for a level that was never registered.
 */
#include "ifc/level_registry.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkLevelInfoPtr LevelRegistry::findLevelInfo(const VkHvObjectId& levelId) const {
  const auto it = m_levels.find(levelId);
  return it == m_levels.end() ? VkLevelInfoPtr() : it->second;
}

void LevelRegistry::registerLevel(const VkHvObjectId& levelId, VkLevelInfoPtr record, bool isStorey) {
  // The first registration wins: a repeat changes neither the record nor the lists, and its
  // isStorey is ignored.
  if (!m_levels.try_emplace(levelId, std::move(record)).second) return;
  m_levelIds.append(levelId);
  if (isStorey) m_storeyLevelIds.append(levelId);
}

void LevelRegistry::addContainedElementToLevel(const VkDAIObjectId& instance, const VkHvObjectId& levelId) {
  // The record is used in place: a copy of its pointer would count a
  // reference for every product.
  const auto it = m_levels.find(levelId);
  // The record is tested as well, since registerLevel also accepts a null pointer.
  if (it != m_levels.end() && it->second) it->second->addContainedElement(instance);
}

double LevelRegistry::getCachedLevelHeight(const VkHvObjectId& levelId) const {
  const auto it = m_heightCache.find(levelId);
  return it == m_heightCache.end() ? -1.0 : it->second.second;
}

void LevelRegistry::cacheLevelHeight(const VkHvObjectId& levelId, const VkHvObjectId& upperLevel,
                                     double height) {
  // Unlike a registration, a later height replaces the earlier one.
  m_heightCache.insert_or_assign(levelId, std::make_pair(upperLevel, height));
}

VkLevelInfoPtr createLevelInfo(const VkDAIObjectId& storey, const VkDAIObjectId& storeyPlacement,
                               double height, double elevation, double lengthScale) {
  // VkLevelInfo takes elevation before height, the reverse of this function; both are doubles, so
  // a swap would compile unnoticed.
  return std::make_shared<VkLevelInfo>(elevation, height, lengthScale, storey, storeyPlacement);
}

LevelRegistry& getLevelRegistry() {
  return exportStateItem<LevelRegistry>();
}

}  // namespace WQ_IFCEXPORT
