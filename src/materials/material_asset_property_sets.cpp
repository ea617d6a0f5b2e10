/*
 * Turns the structural and thermal assets of a material into IFC properties and writes them as two
 * named property sets. The two export functions pass an asset id and a collect function to
 * exportAssetSet, which opens the asset, lets the function gather property ids and hands them to
 * writeMaterialProperties. Each collect function reads the asset's class or type first, stops if
 * it is undefined, and then fills an AssetProperties, which pairs a value with the result of its
 * read so that failed reads leave no property. The class, type and behaviour decide which
 * properties are tried and under which names.
 */
#include "materials/material_asset_property_sets.h"

#include <initializer_list>

#include "hv/vk_hv_database.h"
#include "materials/material_property_sets.h"
#include "properties/parameter_by_spec_type.h"
#include "properties/property_by_kind.h"
#include "properties/simple_value_properties.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;
namespace S = VkHvSpecTypeId;
using Class = VkHv::StructuralAssetClass::Enum;
using Behavior = VkHv::StructuralBehavior::Enum;
using ThermalType = VkHv::ThermalMaterialType::Enum;

constexpr PropertyKind kSingle = PropertyKinds::kSingleValue;

// The properties of one set, each added only from a value that was read.
class AssetProperties {
 public:
  // Holds references to the model and the asset, so both must outlive the collector.
  AssetProperties(VkDAI::Model& model, const VkHvPropertySetElement& asset)
      : m_model(model), m_asset(asset) {}

  // Drops an empty text, which suits texts that come without a read result, such as those looked
  // up from a code.
  void label(const wchar_t* name, const VkString& text) {
    if (!text.isEmpty()) add(createLabelValueProperty(m_model, name, text, kSingle));
  }
  // Here the read result decides, not the text: an empty text that was read with eOk is still
  // passed on.
  void label(const wchar_t* name, VkResult read, const VkString& text) {
    if (read == eOk) add(createLabelValueProperty(m_model, name, text, kSingle));
  }
  void labelOfParameter(const wchar_t* name, P::Enum parameter) {
    VkString text;
    if (m_asset.getParam(parameter, text) == eOk) label(name, text);
  }
  // The caller names the spec that types the value; measureOfParameter takes it from the parameter
  // element instead.
  void measure(const wchar_t* name, const VkHvTypeId& spec, VkResult read, double value) {
    if (read == eOk) add(createPropertyBySpecType(m_model, spec, name, value, kSingle));
  }
  // A measure typed by the spec of the parameter that holds it.
  void measureOfParameter(const wchar_t* name, P::Enum parameter) {
    double value = 0.0;
    // Returning before the element is opened keeps an absent value from becoming a property of
    // 0.0.
    if (m_asset.getParam(parameter, value) != eOk) return;
    const VkSmartPtr<VkHvParamElem> element =
        m_asset.getDatabase()->getObjectId(parameter, false).openAs<VkHvParamElem>();
    add(createPropertyFromParameterElement(m_model, element.get(), name, value, kSingle));
  }
  void flag(const wchar_t* name, VkResult read, bool value) {
    if (read == eOk) add(createBooleanValueProperty(m_model, name, value, kSingle));
  }
  void flagOfParameter(const wchar_t* name, P::Enum parameter) {
    int value = 0;
    flag(name, m_asset.getParam(parameter, value), value != 0);
  }
  // The values of a directional property under the names of the behaviour:
  // one value for an isotropic asset, x, y, z or the first two (or only the
  // first) for the others.
  void directional(const wchar_t* stem, const VkHvTypeId& spec, Behavior behavior, VkResult read,
                   const VkGeVector3d& value, std::initializer_list<const wchar_t*> transverseSuffixes) {
    // One failed read drops all the components, since they come from the same vector.
    if (read != eOk) return;
    const double values[] = {value.x, value.y, value.z};
    // An isotropic asset is described by x alone, and y and z are ignored.
    if (behavior == VkHv::StructuralBehavior::kIsotropic) {
      measure(stem, spec, eOk, value.x);
      return;
    }
    if (behavior == VkHv::StructuralBehavior::kOrthotropic) {
      const wchar_t* suffixes[] = {L"X", L"Y", L"Z"};
      // The joined name is a temporary that lives until the call to measure returns, so its
      // c_str() must not be kept beyond that.
      for (int i = 0; i < 3; ++i) measure((VkString(stem) + suffixes[i]).c_str(), spec, eOk, values[i]);
      return;
    }
    // Suffixes pair with x, y, z by position, so there may be at most three. YoungModulus with
    // {"1", "2"} and the vector (12, 8, 5) gives YoungModulus1 = 12 and YoungModulus2 = 8; the 5
    // is not written. ShearModulus with {"12"} writes x alone.
    int i = 0;
    for (const wchar_t* suffix : transverseSuffixes)
      measure((VkString(stem) + suffix).c_str(), spec, eOk, values[i++]);
  }

  // Moves the ids out, so it has to be the last call on the collector.
  std::set<VkDAIObjectId> take() { return std::move(m_ids); }

 private:
  // A create function that yields a null id adds nothing, and an id returned twice is kept once.
  void add(const VkDAIObjectId& id) {
    if (!id.isNull()) m_ids.insert(id);
  }

  VkDAI::Model& m_model;
  const VkHvPropertySetElement& m_asset;
  std::set<VkDAIObjectId> m_ids;
};

// Decides whether a structural asset gets its source texts, expansion, moduli and tensile
// strength. A defined class outside this list still gets its name, shared texts and behaviour.
bool hasMechanicalValues(int assetClass) {
  switch (assetClass) {
    case VkHv::StructuralAssetClass::kGeneric:
    case VkHv::StructuralAssetClass::kMetal:
    case VkHv::StructuralAssetClass::kConcrete:
    case VkHv::StructuralAssetClass::kWood:
    case VkHv::StructuralAssetClass::kPlastic:
      return true;
    default:
      return false;
  }
}

// The behaviour, taken as isotropic when the asset gives none.
Behavior behaviorOf(const VkHvPhysicalAssetHelper& helper, VkResult& read) {
  // Two results leave here: the behaviour used to name the values, and the read result, which
  // keeps a failure visible. A failed read therefore gives undirected names such as YoungModulus
  // but no Behavior property.
  int behavior = VkHv::StructuralBehavior::kIsotropic;
  read = helper.getBehavior(behavior);
  return read == eOk ? static_cast<Behavior>(behavior) : VkHv::StructuralBehavior::kIsotropic;
}

void sharedTexts(AssetProperties& properties, const VkHvPhysicalAssetHelper& helper,
                 const VkString& typeText) {
  properties.labelOfParameter(L"Description", P::kPropertySetDescription);
  properties.labelOfParameter(L"Keywords", P::kPropertySetKeywords);
  properties.label(L"Type", eOk, typeText);
  VkString subClass;
  // The text is passed by reference, so label sees what the getter stored, whatever order the
  // arguments are evaluated in.
  properties.label(L"SubClass", helper.getSubClass(subClass), subClass);
}

// Does nothing for a material without this asset or for an asset that does not open. An asset of
// undefined class or type gives an empty set, which is still handed to writeMaterialProperties.
template <class Collect>
void exportAssetSet(VkDAI::Model& model, const VkHvObjectId& assetId, const VkDAIObjectId& instance,
                    const wchar_t* setName, Collect collect) {
  if (assetId.isNull()) return;
  const VkSmartPtr<VkHvPropertySetElement> asset = assetId.openAs<VkHvPropertySetElement>();
  if (!asset) return;
  writeMaterialProperties(model, instance, collect(model, *asset), VkString(), setName);
}

}  // namespace

// Works from the general to the particular: texts, behaviour, the mechanical values shared by
// several classes, then those of one class alone. The class is tested before any property is
// created, so an undefined one leaves nothing behind in the model.
std::set<VkDAIObjectId> collectStructuralProperties(VkDAI::Model& model,
                                                    const VkHvPropertySetElement& asset) {
  const VkHvStructuralAssetHelper helper(asset);
  int assetClass = VkHv::StructuralAssetClass::kUndefined;
  if (helper.getStructuralAssetClass(assetClass) != eOk ||
      assetClass == VkHv::StructuralAssetClass::kUndefined)
    return {};
  AssetProperties properties(model, asset);
  properties.labelOfParameter(L"Name", P::kPropertySetName);
  sharedTexts(properties, helper, structuralAssetClassText(assetClass));
  VkResult behaviorRead = eOk;
  const Behavior behavior = behaviorOf(helper, behaviorRead);
  if (hasMechanicalValues(assetClass)) {
    properties.labelOfParameter(L"Source", P::kAssetSource);
    properties.labelOfParameter(L"Source URL", P::kAssetSourceUrl);
  }
  properties.label(L"Behavior", behaviorRead, structuralBehaviorText(behavior));
  if (hasMechanicalValues(assetClass)) {
    VkGeVector3d vector;
    // The vector is reused for each property, so each call must be given the result of its own
    // read; otherwise a failed read would write the components of the property before it.
    VkResult read = helper.getThermalExpansionCoefficient(vector);
    properties.directional(L"ThermalExpansionCoefficient", S::kThermalExpansionCoefficient, behavior, read,
                           vector, {L"1", L"2"});
    read = helper.getYoungModulus(vector);
    properties.directional(L"YoungModulus", S::kStress, behavior, read, vector, {L"1", L"2"});
    read = helper.getPoissonModulus(vector);
    // The suffixes name pairs of directions here: x goes to PoissonRatio12 and y to
    // PoissonRatio23.
    properties.directional(L"PoissonRatio", S::kNumber, behavior, read, vector, {L"12", L"23"});
    read = helper.getShearModulus(vector);
    properties.directional(L"ShearModulus", S::kStress, behavior, read, vector, {L"12"});
    double value = 0.0;
    read = helper.getMinimumTensileStrength(value);
    properties.measure(L"TensileStrength", S::kStress, read, value);
  }
  if (assetClass == VkHv::StructuralAssetClass::kMetal)
    properties.flagOfParameter(L"ThermallyTreated", P::kThermallyTreated);
  if (assetClass == VkHv::StructuralAssetClass::kWood) {
    // One buffer serves both texts. If the grade cannot be read, its result stops label from
    // writing the species again as the grade.
    VkString text;
    properties.label(L"Species", helper.getSpecies(text), text);
    properties.label(L"WoodGrade", helper.getGrade(text), text);
    double value = 0.0;
    VkResult read = helper.getBending(value);
    properties.measure(L"Bending", S::kStress, read, value);
    read = helper.getCompressionParallel(value);
    properties.measure(L"CompressionParalleltoGrain", S::kStress, read, value);
    read = helper.getCompressionPerpendicular(value);
    properties.measure(L"CompressionPerpendiculartoGrain", S::kStress, read, value);
    read = helper.getShearParallel(value);
    properties.measure(L"ShearParallelToGrain", S::kStress, read, value);
    // These three are read as parameters of the asset and typed by the parameter's own spec, while
    // the strengths above are given the stress spec.
    properties.measureOfParameter(L"TensionParallelToGrain", P::kTensionParallel);
    properties.measureOfParameter(L"TensionPerpendicularToGrain", P::kTensionPerpendicular);
    properties.measureOfParameter(L"AverageModulus", P::kAverageModulus);
    int construction = 0;
    // The form of label without a read result is used, so a code whose text is empty gives no
    // property.
    if (asset.getParam(P::kWoodConstruction, construction) == eOk)
      properties.label(L"Construction", woodConstructionText(construction));
  }
  if (assetClass == VkHv::StructuralAssetClass::kConcrete) {
    double value = 0.0;
    // The read is a statement of its own because measure takes the value by copy: it must be
    // filled before the arguments are formed.
    VkResult read = helper.getConcreteCompression(value);
    properties.measure(L"ConcreteCompression", S::kStress, read, value);
    read = helper.getShearStrengthReduction(value);
    properties.measure(L"ShearStrengthModification", S::kNumber, read, value);
    int lightWeight = 0;
    read = helper.getLightWeight(lightWeight);
    properties.flag(L"LightWeight", read, lightWeight != 0);
  }
  return properties.take();
}

// Density and emissivity are tried for each defined type, while the other numbers depend on
// whether the material is solid, liquid or gas. Unlike the structural set, the source texts do not
// depend on the type.
std::set<VkDAIObjectId> collectThermalProperties(VkDAI::Model& model, const VkHvPropertySetElement& asset) {
  const VkHvThermalAssetHelper helper(asset);
  int type = VkHv::ThermalMaterialType::kUndefined;
  if (helper.getThermalMaterialType(type) != eOk || type == VkHv::ThermalMaterialType::kUndefined) return {};
  AssetProperties properties(model, asset);
  VkString name;
  if (helper.getName(name) == eOk) properties.label(L"Name", name);
  sharedTexts(properties, helper, thermalMaterialTypeText(type));
  properties.labelOfParameter(L"Source", P::kAssetSource);
  properties.labelOfParameter(L"Source URL", P::kAssetSourceUrl);
  VkResult behaviorRead = eOk;
  const Behavior behavior = behaviorOf(helper, behaviorRead);
  const bool solid = type == VkHv::ThermalMaterialType::kSolid;
  if (solid && behavior == VkHv::StructuralBehavior::kOrthotropic) {
    properties.measureOfParameter(L"ThermalConductivityX", P::kThermalConductivityX);
    properties.measureOfParameter(L"ThermalConductivityY", P::kThermalConductivityY);
    properties.measureOfParameter(L"ThermalConductivityZ", P::kThermalConductivityZ);
  } else if (solid && behavior == VkHv::StructuralBehavior::kIsotropic) {
    // The single value comes from the X parameter. This branch also serves a solid whose behaviour
    // could not be read, as behaviorOf then answers isotropic; a solid of any other behaviour gets
    // no conductivity.
    properties.measureOfParameter(L"ThermalConductivity", P::kThermalConductivityX);
  }
  double value = 0.0;
  VkResult read = helper.getDensity(value);
  properties.measure(L"Density", S::kMassDensity, read, value);
  read = helper.getEmissivity(value);
  properties.measure(L"Emissivity", S::kNumber, read, value);
  const bool gas = type == VkHv::ThermalMaterialType::kGas;
  const bool liquid = type == VkHv::ThermalMaterialType::kLiquid;
  // Shared by gases and liquids, whose viscosities follow further down under separate names.
  if (gas || liquid) {
    read = helper.getCompressibility(value);
    properties.measure(L"Compressibility", S::kNumber, read, value);
  }
  if (solid) {
    properties.label(L"Behavior", behaviorRead, structuralBehaviorText(behavior));
    bool transmits = false;
    properties.flag(L"TransmitsLight", helper.getIsTransmitsLight(transmits), transmits);
    read = helper.getPermeability(value);
    properties.measure(L"Permeability", S::kPermeability, read, value);
    read = helper.getReflectivity(value);
    properties.measure(L"Reflectivity", S::kNumber, read, value);
    read = helper.getElectricalResistivity(value);
    properties.measure(L"ElectricalResistivity", S::kElectricalResistivity, read, value);
  }
  if (gas) {
    read = helper.getGasViscosity(value);
    properties.measure(L"GasViscosity", S::kHvacViscosity, read, value);
  }
  if (liquid) {
    read = helper.getLiquidViscosity(value);
    properties.measure(L"LiquidViscosity", S::kHvacViscosity, read, value);
    // Read straight from the asset's parameter, yet typed by a fixed spec like its neighbours and
    // not by the parameter's element.
    read = asset.getParam(P::kSpecificHeatOfVaporization, value);
    properties.measure(L"SpecificHeatOfVaporization", S::kSpecificHeatOfVaporization, read, value);
    read = helper.getVaporPressure(value);
    properties.measure(L"VaporPressure", S::kHvacPressure, read, value);
  }
  return properties.take();
}

// The set name is fixed here and does not come from the asset, whose own name becomes the Name
// property.
void exportMaterialStructuralSet(VkDAI::Model& model, const VkHvMaterialElem& material,
                                 const VkDAIObjectId& instance) {
  exportAssetSet(model, material.getStructuralAssetId(), instance, L"Structural",
                 collectStructuralProperties);
}

void exportMaterialThermalSet(VkDAI::Model& model, const VkHvMaterialElem& material,
                              const VkDAIObjectId& instance) {
  exportAssetSet(model, material.getThermalAssetId(), instance, L"Thermal", collectThermalProperties);
}

}  // namespace WQ_IFCEXPORT
