#pragma once
// Roofs become an IfcRoof. When the body builder finds the roof's body to be
// an extrusion, the IfcRoof carries no representation of its own and an
// aggregated IfcSlab ROOF carries the body; otherwise the IfcRoof carries
// it. The dispatcher's entry exportRoof is declared with the other element
// exporters.

#include "dai/vk_dai_model.h"
#include "exporters/building_element_exporters.h"
#include "geometry/element_geometry.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// The roof products of the element (also of family instances mapped to
// IfcRoof); the predefined type given is not used: roofs are NOTDEFINED.
void exportRoofProduct(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& element,
                       const ElementGeometry& geometry, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
