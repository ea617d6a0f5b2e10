#pragma once
// The IFC instance of an element per level: exporters register the instance
// they made for an element under the level it belongs to (the null level for
// instances tied to no level); the delayed openings of doors and windows find
// the host instance of the opening's level again, falling back to the
// instance under the null level. The per-level maps live in the category
// state, the level index in the export-wide state; both are empty when a run
// starts.

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

// Records the instance for the element under the level; an element already
// recorded under that level keeps its first instance.
void registerElementInstanceForLevel(const VkDAIObjectId& instance, const VkHvObjectId& element,
                                     const VkHvObjectId& level);
// The instance recorded for the element under the level, else under the
// null level, else null (also for a null element).
VkDAIObjectId findElementInstanceForLevel(const VkHvObjectId& element, const VkHvObjectId& level);

}  // namespace WQ_IFCEXPORT
