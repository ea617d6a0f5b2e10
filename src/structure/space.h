#pragma once
// Rooms and areas as IfcSpace (see spatial_exporters.h for the entry point):
// placed on the room's level, with the room's own body or its boundary
// extruded to its height, and registered for the storey's aggregation, the
// area-scheme groups and the property sets.

#include "dai/vk_dai_model.h"
#include "geometry/element_geometry.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/level_registry.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class ElementPlacement;
class ProductCollector;

// Builds and registers the space under the placement; false when the room
// is skipped (not placed, no positive height, or no body from its boundary).
bool createSpace(VkDAI::Model* model, const VkHvRoomElem& room, const ElementGeometry& geometry,
                 ProductCollector& collector, const ElementPlacement& placement);

// The height of the space in export length units: the height of its body;
// without one, from its level up to its upper limit (with the offsets),
// failing that the level's height; an area of a scheme without any height
// gets 1. The body's box is read off geometry when that is the room's own.
double computeSpaceHeight(const VkHvRoomElem& room, const ElementGeometry& geometry,
                          const VkHvObjectId& levelId, const VkLevelInfoPtr& levelInfo);

// The closed loops of the room's boundaries; empty when the room has none or
// its first boundary does not close (later ones that do not are left out).
VkArray<VkSmartPtr<VkHvCurveLoop>> getRoomBoundaryLoops(const VkHvRoomElem& room);

}  // namespace WQ_IFCEXPORT
