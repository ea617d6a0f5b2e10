#pragma once
// The "Box"/"BoundingBox" representation of an element: one axis-aligned
// IfcBoundingBox of its solids and poly meshes, measured in the frame of the
// transform stack after a further transform of the caller's. Made only when
// the run asks for bounding boxes (option ExportBoundBox, or FileVersion 7);
// otherwise nothing is made and the result is null.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// The solids and meshes under the node (a geometry group is walked, a solid
// or a mesh stands for itself); null for a null node.
VkDAIObjectId createBoundingBoxRepresentation(VkDAI::Model* model, const VkSmartPtr<VkHvGNode>& geometry,
                                              const VkGeMatrix3d& extraTransform);
// The nodes whose class is exactly a solid or a poly mesh; others are not measured.
VkDAIObjectId createBoundingBoxRepresentationForList(VkDAI::Model* model, const VkArray<PlacedNode>& nodes,
                                                     const VkGeMatrix3d& extraTransform);
// Null when both lists are empty or the box is not positive along every
// axis (geometry flat along an axis, or nothing measurable).
VkDAIObjectId createBoundingBoxRepresentationForSolidsAndMeshes(VkDAI::Model* model,
                                                                const VkArray<PlacedSolid>& solids,
                                                                const VkArray<PlacedMesh>& meshes,
                                                                const VkGeMatrix3d& extraTransform);

// The further transform that measures the box of a body that was moved when
// it was built (its record's transform, which moves in the file's length
// unit): the move undone, in the model's own units, so that the box lands
// where the body is; no transform for a body that was not moved.
VkGeMatrix3d undoBodyMove(const VkGeMatrix3d& bodyTransform);

}  // namespace WQ_IFCEXPORT
