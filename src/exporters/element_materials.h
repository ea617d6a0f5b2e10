#pragma once
// The material links of an exported element: those of its body's items;
// else those of its geometry and material parameters, which the type record
// keeps when it has none yet; else those the type record kept from an
// earlier instance.

#include "dai/vk_dai_model.h"
#include "exporters/type_object_record.h"
#include "geometry/placed_geometry_node.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

void exportElementMaterials(VkDAI::Model* model, const ElementExportRecord& record,
                            const VkHvElement* shapeElement, const VkHvElement* materialElement,
                            const PlacedNode& node, const VkDAIObjectId& related,
                            TypeObjectRecord& typeRecord);

}  // namespace WQ_IFCEXPORT
