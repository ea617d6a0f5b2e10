#pragma once
// Links of products and type objects to their material definitions. Nothing
// is written while elements are exported: the links collect in the run's
// association maps (the definition map of getMaterialAssociations, the usage
// map of the usage-key cache, the constituent-set map of the instance cache),
// from which the final relations write one IfcRelAssociatesMaterial per
// material definition. One material links the IfcMaterial itself; several
// link an IfcMaterialList before IFC4 and an IfcMaterialConstituentSet from
// IFC4 on.

#include <set>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "geometry/type_object_record.h"
#include "hv/vk_hv_object_id.h"
#include "representation/element_export_record.h"
#include "selection/material_profile_info.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// Relates the material definition to the instance in the definition map;
// false (and nothing done) when either id is null.
bool associateMaterialInstance(const VkDAIObjectId& related, const VkDAIObjectId& material);
// Relates the IfcMaterial of the material element; nothing for a null id.
void associateMaterialById(VkDAI::Model* model, const VkDAIObjectId& related, const VkHvObjectId& material);
// associateMaterials of the ids without repeats.
void associateDistinctMaterials(VkDAI::Model* model, const VkDAIObjectId& related,
                                const VkArray<VkHvObjectId>& materials);
// Relates the one material, or the list (before IFC4) or constituent set
// (from IFC4 on) of the materials.
void associateMaterials(VkDAI::Model* model, const VkDAIObjectId& related,
                        const std::set<VkHvObjectId>& materials);
// The same from the items of a body: before IFC4 every item's material
// counts (a material of two items is listed twice); from IFC4 on each
// (name, material) of the items becomes a constituent with a shape aspect
// of its items on the related product's or type's body.
void associateRepresentationMaterials(VkDAI::Model* model, const VkHvElement* element,
                                      const VkDAIObjectId& related, const std::set<StyledItemEntry>& items);
// Relates the material profile set of the family type.
void associateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol, const VkDAIObjectId& related,
                                 const MaterialProfileInfo& profiles);
// The materials of an exported element: those of its body's items; else
// those of its geometry and material parameters, which the type record
// keeps when it has none yet; else those the type record kept from an
// earlier instance.
void exportElementMaterials(VkDAI::Model* model, const ElementExportRecord& record,
                            const VkHvElement* shapeElement, const VkHvElement* materialElement,
                            const PlacedNode& node, const VkDAIObjectId& related,
                            TypeObjectRecord& typeRecord);

// The material of the projection style of the element's category; null
// when there is none.
VkHvObjectId getCategoryMaterialId(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
