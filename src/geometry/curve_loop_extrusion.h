#pragma once
// Extruded area solids of closed curve loops: the first loop is the
// profile's outer boundary, the others its holes.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// An IfcExtrudedAreaSolid of the loops, which lie in the XY plane of the
// placement's frame (model coordinates, internal units), moved by depth
// along direction. The solid is written in the coordinates of the current
// transform stack, in export units; arcs become chords of the curve's
// sampling tolerance. Null when the depth is within 1e-10 of 0, there are
// no loops, or the direction lies in the loops' plane.
VkDAIObjectId buildExtrusionFromCurveLoops(VkDAI::Model* model, const VkString& profileName,
                                           const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                           const VkGeMatrix3d& placement, const VkGeVector3d& direction,
                                           double depth);

}  // namespace WQ_IFCEXPORT
