#pragma once
// Creators of the material resources: materials, lists, layers and layer
// sets with their usages, constituents and constituent sets, profiles and
// profile sets with their usages, and the property groups of a material.
// Constituents and profiles are IFC4 and IFC4X3 entities; choosing them is
// the callers' work. "From IFC4 on" attributes are written to IFC4 and IFC4X3
// models.

#include <set>

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// A name is required (VkError(eInvalidInput)); from IFC4 on: Description and
// Category when not empty.
VkDAIObjectId createIfcMaterial(VkDAI::Model* model, const VkString& name, const VkString& description,
                                const VkString& category);
// At least one material (VkError(eInvalidInput)).
VkDAIObjectId createIfcMaterialList(VkDAI::Model* model, const VkArray<VkDAIObjectId>& materials);
// material may be null (an air gap); IsVentilated when given; from IFC4 on:
// Name, Description and Category when not empty, Priority when given.
VkDAIObjectId createIfcMaterialLayer(VkDAI::Model* model, const VkDAIObjectId& material,
                                     double layerThickness, const bool* isVentilated, const VkString& name,
                                     const VkString& description, const VkString& category,
                                     const int* priority);
// At least one layer; from IFC4 on: Description when not empty.
VkDAIObjectId createIfcMaterialLayerSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& layers,
                                        const VkString& layerSetName, const VkString& description);
// layerSetDirection 0, 1, 2 for AXIS1, AXIS2, AXIS3; directionSense 0 for
// POSITIVE, any other value for NEGATIVE.
VkDAIObjectId createIfcMaterialLayerSetUsage(VkDAI::Model* model, const VkDAIObjectId& layerSet,
                                             int layerSetDirection, int directionSense,
                                             double offsetFromReferenceLine);
VkDAIObjectId createIfcMaterialConstituent(VkDAI::Model* model, const VkDAIObjectId& material,
                                           const VkString& name, const VkString& description,
                                           const double* fraction, const VkString& category);
VkDAIObjectId createIfcMaterialConstituentSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& constituents,
                                              const VkString& name, const VkString& description);
// Texts when not empty; the priority is written as the integer the schema takes.
VkDAIObjectId createIfcMaterialProfile(VkDAI::Model* model, const VkDAIObjectId& profile,
                                       const VkString& name, const VkString& description,
                                       const VkDAIObjectId& material, const double* priority,
                                       const VkString& category);
VkDAIObjectId createIfcMaterialProfileSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& profiles,
                                          const VkString& name, const VkString& description,
                                          const VkDAIObjectId& compositeProfile);
VkDAIObjectId createIfcMaterialProfileSetUsage(VkDAI::Model* model, const VkDAIObjectId& profileSet,
                                               const int* cardinalPoint, const double* referenceExtent);
// IFC4 and IFC4X3 (a null id in IFC2X3): the properties in ascending id order.
VkDAIObjectId createIfcMaterialProperties(VkDAI::Model* model, const VkDAIObjectId& material,
                                          const std::set<VkDAIObjectId>& properties,
                                          const VkString& description, const VkString& name);
// IFC2X3 only, and only with a name (a null id otherwise).
VkDAIObjectId createIfcExtendedMaterialProperties(VkDAI::Model* model, const VkDAIObjectId& material,
                                                  const std::set<VkDAIObjectId>& properties,
                                                  const VkString& description, const VkString& name);

}  // namespace WQ_IFCEXPORT
