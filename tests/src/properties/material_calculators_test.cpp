// The constants of a material as its calculators read them from its
// structural and thermal assets: each only for the kinds of material it
// means something for, stresses and the other dimensioned constants in the
// export's units, ratios as held, nothing for an element that is not a
// material.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Concrete (an isotropic solid), wood (orthotropic), water (a liquid), a
// generic asset whose density is 0 and a material without assets.
const std::string kMaterials = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "structuralAssets": [
    {"id": 10, "name": "Concrete", "class": "concrete", "behavior": "isotropic", "density": 2400,
     "youngModulus": 33e9, "poissonRatio": 0.2, "shearModulus": 13.75e9, "thermalExpansionCoefficient": 1e-5,
     "yieldStress": 30e6},
    {"id": 11, "name": "Oak", "class": "wood", "behavior": "orthotropic", "density": 700,
     "youngModulus": [11e9, 0.9e9, 0.9e9], "poissonRatio": 0.3, "thermalExpansionCoefficient": 5e-6,
     "yieldStress": 20e6},
    {"id": 12, "name": "Water", "class": "liquid", "behavior": "orthotropic", "density": 1000,
     "youngModulus": 2.2e9, "thermalExpansionCoefficient": [2e-4, 2e-4, 2e-4], "yieldStress": 1},
    {"id": 13, "name": "Void", "class": "generic", "behavior": "isotropic", "density": 0}],
  "thermalAssets": [
    {"id": 20, "name": "Concrete", "type": "solid", "behavior": "isotropic", "thermalConductivity": 1.6,
     "specificHeat": 880, "porosity": 0.1},
    {"id": 21, "name": "Oak", "type": "solid", "behavior": "orthotropic", "thermalConductivity": [0.16, 0.3, 0.3],
     "specificHeat": 1600, "porosity": 0.4},
    {"id": 22, "name": "Water", "type": "liquid", "behavior": "isotropic", "thermalConductivity": 0.6,
     "specificHeat": 4180, "porosity": 0.5}],
  "materials": [{"id": 30, "name": "Concrete", "structuralAsset": 10, "thermalAsset": 20},
                {"id": 31, "name": "Oak", "structuralAsset": 11, "thermalAsset": 21},
                {"id": 32, "name": "Water", "structuralAsset": 12, "thermalAsset": 22},
                {"id": 33, "name": "Void", "structuralAsset": 13},
                {"id": 34, "name": "Plain"}],
  "levels": [{"id": 40, "name": "L0", "elevation": 0}],
  "families": [{"id": 50, "name": "Basic Wall", "kind": "system", "category": "WALLS",
                "types": [{"id": 51, "name": "W", "layers": [{"function": "structure", "width": 0.2, "material": 30}]}]}],
  "elements": [{"id": 60, "class": "wall", "type": 51, "level": 40, "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]}}])";

// Each row pairs a calculator with an element, and the rows without a value matter as much as the
// others: they show that a constant held by an asset is still withheld when the kind of material
// makes it meaningless. Water's asset, for one, has a yield stress of 1, but no value is expected.
TEST(MaterialCalculators, ConstantsComeFromTheAssetsOfTheKindsOfMaterialTheyMeanSomethingFor) {
  // The model's project shows lengths in metres, and the expected numbers equal those written in
  // the assets. Another display unit would call for new expected values for the dimensioned
  // constants.
  PropertyExport run(kMaterials, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    // A reference lets one table mix different calculator classes through their common base
    // without copying them. The instances must outlive the table.
    const PropertyCalculator& calculator;
    const wchar_t* name;
    long long id;
    // Empty means that no value may be given, which differs from zero: material 33 has an asset
    // with density 0 and expects 0.0, while material 34 has no asset and expects nothing.
    std::optional<double> value;
  };
  // Wall 60 has a layer of material 30, yet its density is expected to be empty, so the calculator
  // must not look through an element to its materials. Oak is orthotropic and gives no Young's
  // modulus, Poisson ratio, expansion coefficient or conductivity, but still gives yield stress,
  // specific heat and porosity. Water's structural asset is orthotropic as well, yet its expansion
  // coefficient of 2e-4 is expected, so being a liquid counts before the behavior there. Its
  // porosity of 0.5 is withheld, and material 33 has no thermal asset to read one from.
  const Case cases[] = {
      {*MatMassDensityCalculator::getInstance(), L"MassDensity", 30, 2400},
      {*MatMassDensityCalculator::getInstance(), L"MassDensity", 33, 0.0},
      {*MatMassDensityCalculator::getInstance(), L"MassDensity", 34, std::nullopt},
      {*MatMassDensityCalculator::getInstance(), L"MassDensity", 60, std::nullopt},
      {*MatYoungModulusCalculator::getInstance(), L"YoungModulus", 30, 33e9},
      {*MatYoungModulusCalculator::getInstance(), L"YoungModulus", 31, std::nullopt},
      {*MatYoungModulusCalculator::getInstance(), L"YoungModulus", 32, std::nullopt},
      {*MatShearModulusCalculator::getInstance(), L"ShearModulus", 30, 13.75e9},
      {*MatPoissonRatioCalculator::getInstance(), L"PoissonRatio", 30, 0.2},
      {*MatPoissonRatioCalculator::getInstance(), L"PoissonRatio", 31, std::nullopt},
      {*MatThermalExpansionCoefficientCalculator::getInstance(), L"ThermalExpansionCoefficient", 30, 1e-5},
      {*MatThermalExpansionCoefficientCalculator::getInstance(), L"ThermalExpansionCoefficient", 31,
       std::nullopt},
      {*MatThermalExpansionCoefficientCalculator::getInstance(), L"ThermalExpansionCoefficient", 32, 2e-4},
      {*MatYieldStressCalculator::getInstance(), L"YieldStress", 30, 30e6},
      {*MatYieldStressCalculator::getInstance(), L"YieldStress", 31, 20e6},
      {*MatYieldStressCalculator::getInstance(), L"YieldStress", 32, std::nullopt},
      {*MatThermalConductivityCalculator::getInstance(), L"ThermalConductivity", 30, 1.6},
      {*MatThermalConductivityCalculator::getInstance(), L"ThermalConductivity", 31, std::nullopt},
      {*MatThermalConductivityCalculator::getInstance(), L"ThermalConductivity", 32, 0.6},
      {*MatSpecificHeatCapacityCalculator::getInstance(), L"SpecificHeatCapacity", 31, 1600},
      {*MatPorosityCalculator::getInstance(), L"Porosity", 31, 0.4},
      {*MatPorosityCalculator::getInstance(), L"Porosity", 32, std::nullopt},
      {*MatPorosityCalculator::getInstance(), L"Porosity", 33, std::nullopt},
  };
  // The label carries the element's id because the same calculator is checked on several elements,
  // and the name alone would not tell which row failed. It says material for wall 60 too.
  for (const Case& c : cases)
    run.expectReal(c.calculator, c.id, c.name, c.value, 1e-9, "material " + std::to_string(c.id));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
