#pragma once
// The record a door or window leaves for the opening it cuts in its host
// wall: its own product as the filling and, when the wall has a thickness,
// the profile of its cut extruded through the wall.

#include "exporters/deferred_opening_registry.h"
#include "exporters/door_window_type_info.h"
#include "hv/vk_hv_spatial.h"

namespace WQ_IFCEXPORT {

// An empty record (no ids) when the host is not a wall with a straight or
// curved axis; without geometry when the wall has no thickness or the
// instance makes no cut.
DeferredOpening makeHostCutOpening(const DoorWindowTypeInfo& info, const VkDAIObjectId& filling,
                                   const VkHvObjectId& level);

// The cut the instance makes in its host: one rectangular loop in model
// coordinates spanning the width (X) and height (Z) of its symbol's box in
// the plane of the box's middle, and the direction through the host (the
// instance's Y axis). False when the symbol has no valid box.
bool getInstanceCutLoops(const VkHvFamilyInstance& instance, VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                         VkArray<VkGeVector3d>& directions);

}  // namespace WQ_IFCEXPORT
