#pragma once
// Leaves out of a body the geometry drawn with a sub-category that the export
// view hides or that the category mapping does not export (mapped to a text
// that names no IFC entity, such as "Not Exported").

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// The kept nodes, solids first, then meshes, each in input order; the
// dropped ones are removed from solids and meshes (one equal entry per
// dropped record). A graphics style that opens as something other than a
// style throws VkError_NotThatKindOfClass.
VkArray<PlacedNode> filterGeometryByStyleCategory(VkDAI::Model* model, VkArray<PlacedSolid>& solids,
                                                  VkArray<PlacedMesh>& meshes);

}  // namespace WQ_IFCEXPORT
