#pragma once
// The IfcProductDefinitionShape of a product, assembled for the element
// exporters: from an element's geometry (its body, the exporter's further
// representations, the bounding box, in this order), from curve loops to be
// extruded, and from a site surface written as a surface model. Also the
// IfcShapeAspect that names a part of a product's or type's body, and the
// view (3D model, 2D drawing, graph) a representation belongs to.

#include <set>

#include "dai/vk_dai_model.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"
#include "representation/body_export_options.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The body of the node's solids that the graphics-style filter keeps (the
// node as a whole in IFC2X2 or when it holds poly meshes; tryExtrusion is
// then set in options), the extra representations and the bounding box;
// record receives the body build. Null when the filter keeps nothing or no
// representation results; without a body the record's opening loops are
// cleared. category is not read.
VkDAIObjectId createHostProductDefinitionShape(VkDAI::Model* model, const VkHvElement* element,
                                               const VkHvObjectId& category, const PlacedNode& geometry,
                                               BodyExportOptions& options,
                                               const VkArray<VkDAIObjectId>& extraRepresentations,
                                               const ExtrusionDataPtr& extrusionData,
                                               ElementExportRecord& record);
// The same with a copy of options whose adjustPlacement is the flag; the
// body record is discarded.
VkDAIObjectId createProductDefinitionShapeWithPlacementFlag(
    VkDAI::Model* model, const VkHvElement* element, const VkHvObjectId& category, const PlacedNode& geometry,
    const BodyExportOptions& options, const VkArray<VkDAIObjectId>& extraRepresentations,
    const ExtrusionDataPtr& extrusionData, bool adjustPlacement);

// The "Body"/"SweptSolid" shape of the loops extruded along direction;
// null when no extrusion results.
VkDAIObjectId createExtrudedProductShape(VkDAI::Model* model, const VkHvElement* element,
                                         const VkHvObjectId& category, const CurveLoopArray& loops,
                                         const VkGeMatrix3d& matrix, const VkGeVector3d& direction,
                                         double depth);

// The surface-model body of the node into bodyCell (a new representation
// when null on entry), then extraRepresentation (withExtra) and the bounding
// box. Null when the body fails or bodyCell held a representation on entry
// (its owner already lists it). surfaceFlag picks the alternative
// identifiers of the surface model.
VkDAIObjectId createSurfaceModelProductShapeInto(VkDAI::Model* model, const VkHvElement* element,
                                                 const PlacedNode& geometry, bool withExtra, bool surfaceFlag,
                                                 VkDAIObjectId& bodyCell,
                                                 const VkDAIObjectId& extraRepresentation);
VkDAIObjectId createSurfaceModelProductShape(VkDAI::Model* model, const VkHvElement* element,
                                             const PlacedNode& geometry, bool withExtra, bool surfaceFlag);

// An IfcShapeAspect of partOf (a product representation, typed by
// representationType, or a representation map, typed as its mapped
// representation) holding a "Body" representation of the items; nothing
// for anything else.
void createBodyShapeAspect(VkDAI::Model* model, const VkHvElement* element, const VkDAIObjectId& partOf,
                           const VkString& representationType, const VkString& name,
                           const std::set<VkDAIObjectId>& items);

// 3 for a representation (or representation map) in a model-view
// sub-context, 2 in a drawing view, 1 in a graph view, 0 otherwise. A null
// id throws VkError(eInvalidObjectId); anything but a representation or map
// VkError(eInvalidArgument).
int getRepresentationViewDimension(const VkDAIObjectId& representation);

// A new product definition shape with new shape representations (sharing
// their items); other representations are taken over unchanged. Null for a
// null shape.
VkDAIObjectId copyProductDefinitionShape(VkDAI::Model* model, const VkDAIObjectId& shape);

}  // namespace WQ_IFCEXPORT
