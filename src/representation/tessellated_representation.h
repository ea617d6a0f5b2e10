#pragma once
// Any geometry node as tessellated face sets, the IFC4 way of carrying
// meshes. Polygonal face sets come first: a solid of planar faces gives its
// true faces, other solids and poly meshes the polygons merged from their
// triangles, each record of a group coloured by its own material.
// Triangulated face sets are written with option KeepTesGeomAsTriangl and
// when the polygonal pass gives nothing; all the sets of one triangulated
// pass take the colour of the node's material. IFC2X3 knows neither kind.
// Geometry of sub-categories that the graphics-style filter drops is left
// out.

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "representation/body_export_options.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The face sets of the node, in the order made; empty when none could be
// made and always before IFC4. The options and the placement are handed on
// and not read.
VkArray<VkDAIObjectId> createTessellatedBody(VkDAI::Model* model, const VkHvElement* element,
                                             const BodyExportOptions& options, const PlacedNode& node,
                                             const VkGeMatrix3d* placement);
// The polygonal pass; the triangulated pass when it gives nothing, unless
// the filter dropped all of the node's geometry.
VkArray<VkDAIObjectId> createTessellatedRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                                       const BodyExportOptions& options,
                                                       const PlacedNode& node, const VkGeMatrix3d* placement);
// The triangulated pass.
VkArray<VkDAIObjectId> createTriangulatedFaceSets(VkDAI::Model* model, const VkHvElement* element,
                                                  const BodyExportOptions& options, const PlacedNode& node);

// The solids and meshes the node stands for: a group's kept solids and
// meshes, an instance's symbol geometry placed by the instance, a solid or a
// mesh itself (with filterSingleNodes passed through the filter too); none
// for other nodes. noneKept is set when there was geometry and the filter kept none.
// An instance whose geometry is no group throws VkError_NotThatKindOfClass.
VkArray<PlacedNode> expandGeometryNode(VkDAI::Model* model, const PlacedNode& node, bool filterSingleNodes,
                                       bool& noneKept);
// The kept solids, then meshes, of the group.
VkArray<PlacedNode> collectContainerNodes(VkDAI::Model* model, const PlacedGroup& group, bool& noneKept);

}  // namespace WQ_IFCEXPORT
