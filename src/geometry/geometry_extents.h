#pragma once
// Axis-aligned extents of placed geometry, of a solid's face meshes and of a
// poly mesh. Empty extents are minimum 1e20, maximum -1e20 on every axis
// (VkGeExtents3d::kInvalid).

#include "ge/vk_ge_extents3d.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// The union of the boxes of the group and solid records, each moved by its
// transform; other nodes count for nothing. Invalid when nothing counted.
VkGeExtents3d getGeometryItemsExtents(const VkArray<PlacedNode>& items);
// The union of the solid's face meshes (deflection 0.1) in the solid's own
// coordinates; empty for no solid or when no face meshes.
VkGeExtents3d getBrepMeshExtents(const VkSmartPtr<VkHvGeometry>& solid);
// The box of the mesh's points; empty when they cannot be read.
VkGeExtents3d getPolyMeshExtents(const VkHvGPolyMesh& mesh);

}  // namespace WQ_IFCEXPORT
