/*
 * Resolves the override name in two independent ways: to a material element already in the
 * database, or to an IfcMaterial created from the text alone. The second way does not search the
 * database, so a name that matches no material still yields an instance.
 */
#include "selection/material_override.h"

#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_material.h"
#include "ifc/creators_materials.h"
#include "ifc/element_instance_registry.h"
#include "ifc/parameter_getters.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

VkString materialOverrideName(const VkHvElement& element) {
  static const ParameterName kOverride(L"IfcSingleMaterialOverride");
  // The lookup's return value is not used: an empty name is what both callers take as no override.
  VkString name;
  getParameterStringOrType(ElementWithType(element), kOverride, name);
  return name;
}

}  // namespace

VkHvObjectId getMaterialOverride(const VkHvElement& element) {
  const VkString name = materialOverrideName(element);
  if (name.isEmpty()) return VkHvObjectId();
  VkHvFilteredElementCollector materials(element.getDatabase());
  // Walks the collected materials one by one and stops at the first match, so with "Steel" and
  // "STEEL" both present the one collected first wins.
  for (const VkHvElementPtr& material : materials.ofClass(VkHvMaterialElem::desc()).collect()) {
    if (material->getElementName().iEquals(name)) return material->objectId();
  }
  return VkHvObjectId();
}

VkDAIObjectId createMaterialOverride(VkDAI::Model& model, const VkHvElement& element,
                                     const VkHvObjectId& elementId) {
  const VkString name = materialOverrideName(element);
  if (name.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId material = createIfcMaterial(&model, name, VkString(), VkString());
  getMaterialRegistry().set(elementId, material, nullptr);
  return material;
}

}  // namespace WQ_IFCEXPORT
