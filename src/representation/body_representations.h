#pragma once
// The body builder: one element's geometry nodes become its "Body" shape
// representation. It prefers extruded area solids found in the solids, then
// swept solids found by the swept-solid analysis, and hands whatever is left
// to the solid fallback chain (advanced B-reps, tessellated face sets,
// faceted B-reps, surface models). While it builds extrusions it fills the
// element's extrusion record with what the exporters and quantities read.
// Every push on the transform stack is popped before a call returns, also
// when an error passes.

#include "dai/vk_dai_model.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"
#include "representation/body_export_options.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The body of the nodes; a default record (nothing made) for no nodes.
// materialOverride, when not null, is the material of every item.
// extrusionData may be empty; its axes and preferred direction steer the
// search, its placement may take the body. pathCurve (may be null) is the
// element's sweep path; the normal of an arc or ellipse hints the analysis.
// name is handed to the extrusion builder.
ElementExportRecord createBodyRepresentation(VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& materialOverride,
                                             const VkArray<PlacedNode>& nodes, BodyExportOptions options,
                                             const ExtrusionDataPtr& extrusionData,
                                             const VkSmartPtr<VkRxObject>& pathCurve, VkString name);

// The body of one placed solid.
ElementExportRecord createBodyRepresentationForGeometry(VkDAI::Model* model, const VkHvElement* element,
                                                        const VkHvObjectId& materialOverride,
                                                        const PlacedSolid& geometry,
                                                        BodyExportOptions options,
                                                        const ExtrusionDataPtr& extrusionData);

// The body of the node's solids and meshes that the graphics-style filter
// keeps (from IFC2X3 on); of the node as a whole when that gives nothing.
ElementExportRecord createBodyRepresentationByStyle(VkDAI::Model* model, const VkHvElement* element,
                                                    const VkHvObjectId& materialOverride,
                                                    const PlacedNode& node, BodyExportOptions options,
                                                    const ExtrusionDataPtr& extrusionData);

// The body of the solids followed by the meshes.
ElementExportRecord createBodyRepresentationFromSolidsAndMeshes(
    VkDAI::Model* model, const VkHvElement* element, const VkHvObjectId& materialOverride,
    const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes, BodyExportOptions options,
    const ExtrusionDataPtr& extrusionData);

}  // namespace WQ_IFCEXPORT
