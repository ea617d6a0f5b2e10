#pragma once
// The property sets of the run's materials, written once all elements are
// exported: the "Identity" set of each exported material (its category and
// class), the "Structural" and "Thermal" sets of its assets, as material
// property sets of the schema, then the property sets the definition store
// gives materials and the material's own parameters as property sets, both
// related to its IfcMaterial.

#include <set>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_material.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// Walks the materials made in this run in the order of their element ids.
// A registered id that names no object is passed over; one that names
// another class than a material throws VkError_NotThatKindOfClass.
void exportMaterialPropertySets(VkDAI::Model& model);

// "Identity": "Category" and "Class" of the material, written even when empty.
void exportMaterialIdentitySet(VkDAI::Model& model, const VkHvMaterialElem& material,
                               const VkDAIObjectId& instance);
std::set<VkDAIObjectId> collectIdentityProperties(VkDAI::Model& model, const VkHvMaterialElem& material);
// IfcExtendedMaterialProperties before IFC4, IfcMaterialProperties after;
// nothing without a material or without properties.
void writeMaterialProperties(VkDAI::Model& model, const VkDAIObjectId& material,
                             const std::set<VkDAIObjectId>& properties, const VkString& description,
                             const VkString& name);

// The texts of the asset enumerations; an unlisted value gives the empty text.
VkString structuralAssetClassText(int value);
VkString structuralBehaviorText(int value);
VkString thermalMaterialTypeText(int value);
VkString woodConstructionText(int value);

}  // namespace WQ_IFCEXPORT
