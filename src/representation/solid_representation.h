#pragma once
// The last stage of the body builder: every node that became no extrusion
// and no sweep is tried, in this order, as the faces of its swept body, as
// an advanced B-rep (IFC4 Design Transfer View), as tessellated face sets
// (IFC4 Reference View and FileVersion 8) and as plain face lists. The face
// lists become faceted B-reps when every solid is closed and has a volume,
// face-based surface models otherwise; then the whole element is written as
// one surface model, the builder's own items dropped.

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "geometry/swept_solid_analyzer.h"
#include "hv/vk_hv_object_id.h"
#include "representation/body_export_options.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// A node left to the fallback chain, with the swept-solid analysis the
// builder found for it (empty when none).
struct RemainingGeometryEntry {
  std::int32_t nodeIndex = 0;
  SweptSolidAnalyzerPtr analyzer;
};

// Completes the record that the builder filled so far. entries come in
// ascending node order; the surface-model restart appends the nodes they do
// not name. items holds the builder's items on entry; the items made here
// are appended, and the restart removes the builder's. A node index outside
// nodes throws VkError_InvalidIndex. When nothing was made the record comes
// back without a representation.
ElementExportRecord createSolidRepresentation(
    VkDAI::Model* model, const VkArray<PlacedNode>& nodes, VkArray<RemainingGeometryEntry>& entries,
    VkArray<VkDAIObjectId>& items, const VkHvElement* element, const VkHvObjectId& materialOverride,
    const VkDAIObjectId& bodyContext, const BodyExportOptions& options, const ElementExportRecord& record);

}  // namespace WQ_IFCEXPORT
