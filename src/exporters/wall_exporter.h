#pragma once
// Walls (the entries createWall and exportWall are declared with the other
// element exporters): a wall whose body can be written as one vertical extrusion of its
// layer footprint becomes an IfcWallStandardCase (an IfcWall with
// PredefinedType from IFC4 on), any other an IfcWall with the body the body
// builder makes. Beside the product: its Axis representation, its openings
// (for the layer body), its type object and its registration per level.

#include "dai/vk_dai_model.h"
#include "exporters/building_element_exporters.h"
#include "geometry/element_geometry.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// The wall product; null when nothing was exported (no solids or meshes, a
// flat or unbounded height, a degenerate box without location curve, or no
// body).
VkDAIObjectId exportWallProduct(VkDAI::Model& model, const VkAnsiString& predefinedType,
                                const VkHvElement& element, const ElementGeometry& geometry,
                                ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
