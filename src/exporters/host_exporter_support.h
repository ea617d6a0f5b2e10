#pragma once
// What the host exporters (floors, slabs, footings, roofs) share: the
// element's placement on the level or container its override names, and its
// geometry as the placed node the body builder takes.

#include "dai/vk_dai_model.h"
#include "geometry/element_geometry.h"
#include "geometry/placed_geometry_node.h"
#include "placement/element_placement.h"
#include "representation/element_export_record.h"

namespace WQ_IFCEXPORT {

// The placement, without extra transform, on the override's level and
// container.
ElementPlacement placeHostElement(VkDAI::Model& model, const VkHvElement& element);
PlacedNode asPlacedNode(const ElementGeometry& geometry);
// The predefined type given, or the fallback when it is empty.
VkAnsiString predefinedTypeOr(const VkAnsiString& predefinedType, const char* fallback);
// Adds the product to the occurrences of the element's type object for the
// choice (made once per type and choice); nothing when none results.
// The type object; null when none results.
VkDAIObjectId addToElementType(VkDAI::Model& model, const VkHvElement& element, const EntityTypeInfo& choice,
                               const VkDAIObjectId& product, ProductCollector& collector);
// A faceted body (a B-rep or a tessellation) rather than extrusions or sweeps.
bool isFacetedBody(const ElementExportRecord& record);

}  // namespace WQ_IFCEXPORT
