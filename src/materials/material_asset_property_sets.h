#pragma once
// The "Structural" and "Thermal" material property sets of a material, from
// its structural and thermal assets. A value the asset does not hold is
// left out; isotropic assets give one value per property (the directional
// names, "YoungModulusX" or "YoungModulus1", are for the others).

#include <set>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_material_asset.h"

namespace WQ_IFCEXPORT {

// Nothing for an asset of undefined class (or type).
std::set<VkDAIObjectId> collectStructuralProperties(VkDAI::Model& model, const VkHvPropertySetElement& asset);
std::set<VkDAIObjectId> collectThermalProperties(VkDAI::Model& model, const VkHvPropertySetElement& asset);

// The set of the material's asset, when it has one; an asset id that names
// another class throws VkError_NotThatKindOfClass.
void exportMaterialStructuralSet(VkDAI::Model& model, const VkHvMaterialElem& material,
                                 const VkDAIObjectId& instance);
void exportMaterialThermalSet(VkDAI::Model& model, const VkHvMaterialElem& material,
                              const VkDAIObjectId& instance);

}  // namespace WQ_IFCEXPORT
