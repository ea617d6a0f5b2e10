#pragma once
// The horizontal host elements: floors (as the product of their mapped
// class, an IfcSlab FLOOR unless mapped otherwise), elements the class
// mapping sends to IfcSlab, and footings. Each makes one product with the
// body the body builder makes, its type object and the openings its body
// build recorded. The floor and continuous-footing entries are declared with
// the other element exporters.

#include "dai/vk_dai_model.h"
#include "exporters/building_element_exporters.h"
#include "geometry/element_geometry.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// An element mapped to IfcSlab; an empty predefined type becomes FLOOR.
void exportMappedSlab(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      const VkAnsiString& predefinedType, ProductCollector& collector);
// An IfcFooting, unless excluded; an empty predefined type becomes
// NOTDEFINED.
void exportFooting(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                   const VkAnsiString& predefinedType, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
