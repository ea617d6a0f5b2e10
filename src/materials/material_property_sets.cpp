/*
 * Writes the properties of every registered material into the model. The walk over the material
 * registry hands each material to the identity, structural and thermal exports, then to the
 * definition-based sets and the material's own parameters. Identity properties pass through
 * writeMaterialProperties, which picks the entity for the schema. The text functions turn
 * enumeration numbers into words by table position.
 */
#include "materials/material_property_sets.h"

#include <span>

#include "dai/vk_dai_values.h"
#include "ifc/creators_materials.h"
#include "ifc/creators_properties.h"
#include "ifc/element_instance_registry.h"
#include "materials/material_asset_property_sets.h"
#include "properties/element_property_sets.h"
#include "properties/psd_property_sets.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// IfcLabel holds at most 255 characters, so longer texts are cut.
constexpr std::size_t kLabelLength = 255;

// The value is the index into the table: with three texts, 2 gives the last one, while -1 and 3
// give the empty text.
VkString textOf(std::span<const wchar_t* const> texts, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < texts.size() ? VkString(texts[value]) : VkString();
}

VkDAIObjectId labelProperty(VkDAI::Model& model, const VkString& name, const VkString& text) {
  const VkDAI::TypedValue label("IfcLabel", VkAnsiString(text.left(kLabelLength)));
  return createIfcPropertySingleValue(&model, name, VkString(), VkRxValue(label), VkDAIObjectId());
}

}  // namespace

// The order of the table is the numbering, so 4 gives "Concrete"; an entry inserted in the middle
// would shift all that follow.
VkString structuralAssetClassText(int value) {
  static const wchar_t* const kTexts[] = {L"Undefined", L"Basic",  L"Generic", L"Metal",  L"Concrete",
                                          L"Wood",      L"Liquid", L"Gas",     L"Plastic"};
  return textOf(kTexts, value);
}

VkString structuralBehaviorText(int value) {
  static const wchar_t* const kTexts[] = {L"Isotropic", L"Orthotropic", L"TransverseIsotropic"};
  return textOf(kTexts, value);
}

// Numbered apart from the asset classes: gas is 1 here but 7 there.
VkString thermalMaterialTypeText(int value) {
  static const wchar_t* const kTexts[] = {L"Undefined", L"Gas", L"Liquid", L"Solid"};
  return textOf(kTexts, value);
}

VkString woodConstructionText(int value) {
  static const wchar_t* const kTexts[] = {L"Natural", L"Glued", L"Glued KertoS", L"Glued KertoQ", L"LVL"};
  return textOf(kTexts, value);
}

// Without an appearance the set is empty, and writeMaterialProperties then writes no "Identity"
// set at all.
std::set<VkDAIObjectId> collectIdentityProperties(VkDAI::Model& model, const VkHvMaterialElem& material) {
  const VkHvMaterial* appearance = material.getMaterial();
  if (!appearance) return {};
  return {labelProperty(model, L"Category", appearance->getCategory()),
          labelProperty(model, L"Class", appearance->getMaterialClass())};
}

void writeMaterialProperties(VkDAI::Model& model, const VkDAIObjectId& material,
                             const std::set<VkDAIObjectId>& properties, const VkString& description,
                             const VkString& name) {
  if (material.isNull() || properties.empty()) return;
  if (exportContext()->isBeforeIfc4()) {
    createIfcExtendedMaterialProperties(&model, material, properties, description, name);
  } else {
    createIfcMaterialProperties(&model, material, properties, description, name);
  }
}

void exportMaterialIdentitySet(VkDAI::Model& model, const VkHvMaterialElem& material,
                               const VkDAIObjectId& instance) {
  writeMaterialProperties(model, instance, collectIdentityProperties(model, material), VkString(),
                          L"Identity");
}

void exportMaterialPropertySets(VkDAI::Model& model) {
  for (const auto& [elementId, instance] : getMaterialRegistry().entries()) {
    // Tested before the exports because the identity properties are created before
    // writeMaterialProperties can turn down a null material; they would remain in the model
    // attached to nothing.
    if (instance.isNull()) continue;
    const VkSmartPtr<VkHvMaterialElem> material = elementId.openAs<VkHvMaterialElem>();
    if (!material) continue;
    exportMaterialIdentitySet(model, *material, instance);
    exportMaterialStructuralSet(model, *material, instance);
    exportMaterialThermalSet(model, *material, instance);
    // Fresh for each material, so that the relations written below join only this material to its
    // sets. They can be written only once the export has filled the collection.
    PropertySetRelations definitionSets;
    exportPsdPropertySets(model, *material, nullptr, instance, nullptr, definitionSets);
    writePropertySetRelations(model, definitionSets);
    exportParametersAsPropertySets(&model, material.get(), {instance});
  }
}

}  // namespace WQ_IFCEXPORT
