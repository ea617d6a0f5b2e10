// Provided by the project structure (subsystem 3), which fills the level
// records; until then no level is registered and the two sets are only kept.

#include "structure/level_registry.h"

namespace WQ_IFCEXPORT {

void VkLevelInfo::addContainedElement(const VkDAIObjectId& instance) {
  m_contained.insert(instance);
}

void LevelRegistry::addContainedElementToLevel(const VkDAIObjectId& instance, const VkHvObjectId& levelId) {
  const auto it = m_levels.find(levelId);
  if (it != m_levels.end()) it->second->addContainedElement(instance);
}

void LevelRegistry::clear() noexcept {
  m_levels.clear();
  m_elementsWithoutLevel.clear();
  m_spacesWithoutLevel.clear();
}

}  // namespace WQ_IFCEXPORT
