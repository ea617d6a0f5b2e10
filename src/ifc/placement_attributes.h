#pragma once
// The attributes of placements, points and directions the run has written,
// read back and rewritten: the two attributes of an IfcLocalPlacement, the
// coordinates of a point and the ratios of a direction. Every operation that
// opens an id throws VkError_NotThatKindOfClass for an object that is not an
// IFC instance.

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"

namespace WQ_IFCEXPORT {

// PlacementRelTo of the local placement; null when unset or no reference.
VkDAIObjectId getPlacementRelTo(const VkDAIObjectId& localPlacement);
// RelativePlacement of the local placement, read the same way.
VkDAIObjectId getRelativePlacement(const VkDAIObjectId& localPlacement);
// Replace the attribute; a value the attribute refuses throws VkError with
// the refusal's code.
void setPlacementRelTo(const VkDAIObjectId& localPlacement, const VkDAIObjectId& parent);
void setRelativePlacement(const VkDAIObjectId& localPlacement, const VkDAIObjectId& relativePlacement);

// The coordinates of an IfcCartesianPoint, and the ratios of an
// IfcDirection; missing entries are 0, and an id that opens to nothing
// gives the zero point or vector.
VkGePoint3d getIfcPointCoordinates(const VkDAIObjectId& point);
VkGeVector3d getIfcDirectionRatios(const VkDAIObjectId& direction);

}  // namespace WQ_IFCEXPORT
