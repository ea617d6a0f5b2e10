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
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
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
// The first step of relating the materials of a body's items: before IFC4
// every item's material counts (a material of two items is listed twice), and
// one material or a list is related here; true when that settled it. False
// when the items need a constituent set (from IFC4 on, several materials).
bool associateItemMaterialsIfPlain(VkDAI::Model* model, const VkDAIObjectId& related,
                                   const VkArray<VkHvObjectId>& itemMaterials);
// Relates the material profile set of the family type.
void associateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol, const VkDAIObjectId& related,
                                 const MaterialProfileInfo& profiles);
// The material of the projection style of the element's category; null
// when there is none.
VkHvObjectId getCategoryMaterialId(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
