#pragma once
// A user's choice of the spatial container of one element: its parameter
// "OverrideElementContainer" (or, when it has none of that name,
// "IfcSpatialContainer") names the site ("IfcSite"), the facility
// ("IfcBuilding") or a level by its name, without regard to case.

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

// The level the parameter names (null for the site, the facility or no
// override) and, through container, the instance to contain the element:
// the run's site or facility, or the storey of the named level (null when
// the level has no storey, or when nothing is named). An object of the
// wrong class met while looking for the level throws
// VkError_NotThatKindOfClass.
VkHvObjectId getSpatialContainerOverride(const VkHvElement& element, VkDAIObjectId& container);

}  // namespace WQ_IFCEXPORT
