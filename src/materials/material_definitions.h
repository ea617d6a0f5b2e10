#pragma once
// The IFC material definitions made from the database's material elements:
// one IfcMaterial per material element (with the styled representation of
// its surface style), material lists per sequence of names (IFC2X3),
// constituents and constituent sets (from IFC4 on). Each is made once per
// run and found again through the material registry or the caches.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "materials/material_caches.h"

namespace WQ_IFCEXPORT {

// The run's IfcMaterial of the material element, made on first use; every
// null id shares one material named " <Unnamed>". The first material made
// for an element carries an IfcMaterialDefinitionRepresentation of its
// surface style (not in IFC2X2 nor the IFC4 Reference View). A material
// deleted from the model is made again. Throws VkError_WithId for an id that
// does not open, VkError_NotThatKindOfClass for an element that is no
// material, VkError(eInvalidInput) for a material without name.
VkDAIObjectId exportMaterial(VkDAI::Model* model, const VkHvObjectId& material);

// The IfcMaterialList of the materials, one per sequence of material names.
VkDAIObjectId getOrCreateMaterialList(VkDAI::Model* model, const VkArray<VkDAIObjectId>& materials);

// The constituent of the name and material made in the current association,
// else a new one (with the material's IfcMaterial and category).
VkDAIObjectId getOrCreateMaterialConstituent(VkDAI::Model* model, const MaterialKey& key);
// The constituent named after the material element ("<Unnamed>" for none).
VkDAIObjectId getOrCreateMaterialConstituentById(VkDAI::Model* model, const VkHvObjectId& material);

// The constituent set of these constituents (the order of the first call is
// kept), recorded for the element the related product or type object was
// made from and related to it.
VkDAIObjectId getOrCreateMaterialConstituentSet(VkDAI::Model* model, const VkDAIObjectId& related,
                                                const VkArray<VkDAIObjectId>& constituents,
                                                const VkString& name, const VkString& description);
// The same for a given element id (may be null) and related id (may be null).
VkDAIObjectId getOrCreateElementConstituentSet(VkDAI::Model* model, const VkHvObjectId& element,
                                               const VkDAIObjectId& related,
                                               const VkArray<VkDAIObjectId>& constituents,
                                               const VkString& name, const VkString& description);

}  // namespace WQ_IFCEXPORT
