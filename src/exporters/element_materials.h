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

// The material links of an occurrence of a type. One that shows its type's
// geometry shares the constituent set recorded for the type (a set of its
// own would repeat the type's constituents without the shape aspects that
// name them); one of its own geometry, or of a type without a set, takes
// the materials of its body's items; every other one the type's materials.
void associateOccurrenceMaterials(VkDAI::Model* model, const VkHvElement& occurrence,
                                  const VkHvObjectId& typeElement, bool ownGeometry,
                                  const VkDAIObjectId& product, const ElementExportRecord& body,
                                  const VkArray<VkHvObjectId>& typeMaterials);

}  // namespace WQ_IFCEXPORT
