// The calculators of a material's mechanical and thermal constants, read
// from the structural or thermal asset the material names. Only a material
// element itself has them; what an asset does not hold, or holds for
// another kind of material (moduli of a gas, the conductivity of an
// orthotropic solid), is left out. Values with a unit are converted to the
// export's; ratios are written as held.
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_material_asset.h"
#include "hv/vk_hv_spec_units.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace AssetClass = VkHv::StructuralAssetClass;
using Result = std::optional<CalculatedValue>;
using Kind = VkHvPropertySetElement::AssetKind;

// Moduli and stresses are written in the run's pressure unit, as stress
// parameters are: the run has no unit of stress of its own.
const VkHvTypeId& kStressUnit = S::kHvacPressure;

// The structural classes of solids, whose moduli mean what their names say.
bool isSolidClass(int assetClass) {
  switch (assetClass) {
    case AssetClass::kGeneric:
    case AssetClass::kMetal:
    case AssetClass::kConcrete:
    case AssetClass::kWood:
    case AssetClass::kPlastic:
      return true;
    default:
      return false;
  }
}

bool hasSolidClass(const VkHvStructuralAssetHelper& asset) {
  int assetClass = -1;
  return asset.getStructuralAssetClass(assetClass) == eOk && isSolidClass(assetClass);
}

// Isotropic solids: the only ones whose moduli are one number.
bool isIsotropicSolid(const VkHvStructuralAssetHelper& asset) {
  int behavior = -1;
  return asset.getBehavior(behavior) == eOk && behavior == VkHv::StructuralBehavior::kIsotropic &&
         hasSolidClass(asset);
}

// The asset of that kind the request's element names, when the element is
// exactly a material; null otherwise.
VkSmartPtr<VkHvPropertySetElement> assetOf(const CalculationRequest& request, Kind kind) {
  if (!request.element || request.element->isA() != VkHvMaterialElem::desc()) return nullptr;
  const auto& material = static_cast<const VkHvMaterialElem&>(*request.element);
  const VkHvObjectId& id =
      kind == Kind::kStructural ? material.getStructuralAssetId() : material.getThermalAssetId();
  return id.isNull() ? nullptr : id.openAs<VkHvPropertySetElement>();
}

// The value the read gives, converted by the spec when there is one; none
// when the read fails. A value of 0 is a value.
template <class Read>
Result constant(Read read, const VkHvTypeId* spec) {
  double value = 0.0;
  if (read(value) != eOk) return std::nullopt;
  return spec ? toExport(*spec, value) : value;
}

// The first (x) component of a directional constant.
template <class Read>
Result firstComponent(Read read, const VkHvTypeId* spec) {
  return constant(
      [&](double& x) {
        VkGeVector3d value;
        const VkResult result = read(value);
        x = value.x;
        return result;
      },
      spec);
}

template <class Compute>
Result fromStructural(const CalculationRequest& request, Compute compute) {
  const VkSmartPtr<VkHvPropertySetElement> asset = assetOf(request, Kind::kStructural);
  if (!asset) return std::nullopt;
  return compute(VkHvStructuralAssetHelper(*asset));
}

template <class Compute>
Result fromThermal(const CalculationRequest& request, Compute compute) {
  const VkSmartPtr<VkHvPropertySetElement> asset = assetOf(request, Kind::kThermal);
  if (!asset) return std::nullopt;
  return compute(VkHvThermalAssetHelper(*asset));
}

}  // namespace

Result MatMassDensityCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) {
    return constant([&](double& v) { return asset.getDensity(v); }, &S::kMassDensity);
  });
}

Result MatPoissonRatioCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) -> Result {
    if (!isIsotropicSolid(asset)) return std::nullopt;
    return firstComponent([&](VkGeVector3d& v) { return asset.getPoissonModulus(v); }, nullptr);
  });
}

Result MatShearModulusCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) -> Result {
    if (!isIsotropicSolid(asset)) return std::nullopt;
    return firstComponent([&](VkGeVector3d& v) { return asset.getShearModulus(v); }, &kStressUnit);
  });
}

Result MatYoungModulusCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) -> Result {
    if (!isIsotropicSolid(asset)) return std::nullopt;
    return firstComponent([&](VkGeVector3d& v) { return asset.getYoungModulus(v); }, &kStressUnit);
  });
}

Result MatThermalExpansionCoefficientCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) -> Result {
    // A fluid expands by one coefficient whatever its behaviour.
    int assetClass = -1;
    const bool fluid = asset.getStructuralAssetClass(assetClass) == eOk &&
                       (assetClass == AssetClass::kLiquid || assetClass == AssetClass::kGas);
    if (!fluid && !isIsotropicSolid(asset)) return std::nullopt;
    return firstComponent([&](VkGeVector3d& v) { return asset.getThermalExpansionCoefficient(v); },
                          &S::kThermalExpansionCoefficient);
  });
}

Result MatYieldStressCalculator::calculate(const CalculationRequest& request) const {
  return fromStructural(request, [](const VkHvStructuralAssetHelper& asset) -> Result {
    if (!hasSolidClass(asset)) return std::nullopt;
    return constant([&](double& v) { return asset.getMinimumYieldStress(v); }, &kStressUnit);
  });
}

Result MatPorosityCalculator::calculate(const CalculationRequest& request) const {
  return fromThermal(request, [](const VkHvThermalAssetHelper& asset) -> Result {
    int type = -1;
    if (asset.getThermalMaterialType(type) != eOk || type != VkHv::ThermalMaterialType::kSolid)
      return std::nullopt;
    return constant([&](double& v) { return asset.getPorosity(v); }, nullptr);
  });
}

Result MatSpecificHeatCapacityCalculator::calculate(const CalculationRequest& request) const {
  return fromThermal(request, [](const VkHvThermalAssetHelper& asset) {
    return constant([&](double& v) { return asset.getSpecificHeat(v); }, &S::kSpecificHeat);
  });
}

Result MatThermalConductivityCalculator::calculate(const CalculationRequest& request) const {
  return fromThermal(request, [](const VkHvThermalAssetHelper& asset) -> Result {
    // An orthotropic solid conducts differently along each axis: no one value.
    int behavior = -1, type = -1;
    if (asset.getBehavior(behavior) == eOk && behavior == VkHv::StructuralBehavior::kOrthotropic &&
        asset.getThermalMaterialType(type) == eOk && type == VkHv::ThermalMaterialType::kSolid)
      return std::nullopt;
    return constant([&](double& v) { return asset.getThermalConductivity(v); }, &S::kThermalConductivity);
  });
}

}  // namespace WQ_IFCEXPORT
