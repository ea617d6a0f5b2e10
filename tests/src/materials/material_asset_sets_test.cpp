// The "Structural" and "Thermal" sets of material assets: the properties of
// each asset class and behaviour, one value for isotropic assets and one per
// direction for the others, and no property where the asset holds no value.

#include <gtest/gtest.h>

#include <map>

#include "hv/vk_hv_database.h"
#include "materials/material_asset_property_sets.h"
#include "materials/material_definitions.h"
#include "materials/material_property_sets.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Asset and material entries handed to modelText() for the test model. The text opens with a comma
// and has no outer braces, so it is a fragment that continues an object begun elsewhere. The ids
// are the handles passed to collect(), and material 30 refers to assets 10 and 20 by id. A scalar
// belongs to isotropic behaviour and an array of three to the directional ones, while the gas
// holds no mechanical values and names no behaviour.
const std::string kAssets = R"json(,
  "structuralAssets": [
    {"id": 10, "name": "Concrete C30/37", "class": "concrete", "behavior": "isotropic", "subClass": "Cast",
     "youngModulus": 33e9, "poissonRatio": 0.2, "shearModulus": 13.75e9, "thermalExpansionCoefficient": 1e-5,
     "concreteCompression": 30e6, "lightWeight": false},
    {"id": 11, "name": "Spruce", "class": "wood", "behavior": "orthotropic", "subClass": "Softwood",
     "youngModulus": [11e9, 0.37e9, 0.37e9], "species": "Spruce", "tensionParallel": 14e6, "construction": 1},
    {"id": 12, "name": "Steel", "class": "metal", "behavior": "transverseIsotropic", "subClass": "Steel",
     "youngModulus": [210e9, 205e9, 205e9], "poissonRatio": [0.3, 0.29, 0.3], "shearModulus": [81e9, 80e9, 80e9],
     "thermallyTreated": true},
    {"id": 13, "name": "Air", "class": "gas", "subClass": "Gas"}],
  "thermalAssets": [
    {"id": 20, "name": "Concrete", "type": "solid", "behavior": "isotropic", "subClass": "Concrete",
     "thermalConductivity": 1.6, "density": 2400},
    {"id": 21, "name": "Spruce", "type": "solid", "behavior": "orthotropic", "subClass": "Wood",
     "thermalConductivity": [0.22, 0.12, 0.12]}],
  "materials": [{"id": 30, "name": "Concrete", "structuralAsset": 10, "thermalAsset": 20}])json";

class MaterialAssetSets : public ::testing::Test {
 protected:
  MaterialAssetSets() : run(modelText(kAssets)) {
    // The version has to be in the options before setUp() runs, so that whatever is set up there
    // already works with version 10.
    run.options().m_FileVersion = 10;
    run.setUp();
  }

  // Property name to its value as written (the STEP text of the value).
  std::map<std::string, std::string> collect(bool structural, VkHvHandle asset) {
    // The handle must be that of an asset in kAssets, because the opened element is dereferenced
    // straight away.
    const auto element = run.database().getObjectId(asset, true).openAs<VkHvPropertySetElement>();
    const std::set<VkDAIObjectId> ids = structural ? collectStructuralProperties(*run.model(), *element)
                                                   : collectThermalProperties(*run.model(), *element);
    std::map<std::string, std::string> values;
    for (const VkDAIObjectId& id : ids) {
      // NominalValue arrives wrapped in its measure or label type, and the type name becomes the
      // first part of the text. A value without such a wrapper shows as "?".
      const VkRxValue value = run.open(id)->getAttr("NominalValue");
      const auto* typed = value.as<VkDAI::TypedValue>();
      std::string text = typed ? typed->typeName().str() : "?";
      double number = 0.0;
      VkAnsiString label;
      // A number contributes its type name, with "(0)" added when it is zero: 33e9 reads
      // "IfcPressureMeasure" and 0 would read "IfcPressureMeasure(0)". Comparing with the bare
      // type name therefore also proves a non-zero value, though not which one. A string is
      // appended in full, as in "IfcLabel(Concrete)", and a value that reads as neither leaves the
      // type name alone.
      if (typed && typed->value().getValue(number)) {
        text += number == 0.0 ? "(0)" : "";
      } else if (typed && typed->value().getValue(label)) {
        text += "(" + label.str() + ")";
      }
      // Keyed by name, so two properties of one name would leave a single entry here.
      values[run.text(id, "Name")] = text;
    }
    return values;
  }

  // The map iterates in key order, so expected lists have to be written alphabetically, whatever
  // order the properties were created in.
  static std::vector<std::string> names(const std::map<std::string, std::string>& values) {
    std::vector<std::string> out;
    for (const auto& [name, value] : values) out.push_back(name);
    return out;
  }

  StructureRun run;
};

TEST_F(MaterialAssetSets, AnIsotropicAssetGivesOneValuePerProperty) {
  const auto values = collect(true, 10);
  // The whole list is compared, so one property too many fails as well as one missing. LightWeight
  // is expected although the asset says false: a held false is a value, unlike an absent entry.
  EXPECT_EQ(names(values), (std::vector<std::string>{"Behavior", "ConcreteCompression", "LightWeight", "Name",
                                                     "PoissonRatio", "ShearModulus", "SubClass",
                                                     "ThermalExpansionCoefficient", "Type", "YoungModulus"}));
  EXPECT_EQ(values.at("Type"), "IfcLabel(Concrete)");
  EXPECT_EQ(values.at("YoungModulus"), "IfcPressureMeasure");
  // Values the asset does not hold are left out, never written as 0.
  EXPECT_FALSE(values.contains("TensileStrength"));
  EXPECT_FALSE(values.contains("ShearStrengthModification"));
}

TEST_F(MaterialAssetSets, OtherBehavioursGiveAValuePerDirection) {
  const auto wood = collect(true, 11);
  for (const char* name : {"YoungModulusX", "YoungModulusY", "YoungModulusZ", "Species",
                           "TensionParallelToGrain", "Construction"})
    EXPECT_TRUE(wood.contains(name)) << name;
  // The asset stores construction as the number 1, and the property carries the matching label
  // instead of the number.
  EXPECT_EQ(wood.at("Construction"), "IfcLabel(Glued)");
  EXPECT_FALSE(wood.contains("YoungModulus"));
  // Spruce has no poissonRatio entry, so not even the directional names may appear.
  EXPECT_FALSE(wood.contains("PoissonRatioX"));
  EXPECT_FALSE(wood.contains("Bending"));
  // Transverse isotropy uses numbered suffixes instead of X, Y and Z, and fewer of them than the
  // asset has numbers.
  const auto steel = collect(true, 12);
  for (const char* name : {"YoungModulus1", "YoungModulus2", "PoissonRatio12", "PoissonRatio23",
                           "ShearModulus12", "ThermallyTreated"})
    EXPECT_TRUE(steel.contains(name)) << name;
  // The asset holds three shear and three Young's moduli, but one of the former and two of the
  // latter are expected as properties. The third Young's modulus, 205e9, must not surface as
  // YoungModulus3.
  EXPECT_FALSE(steel.contains("ShearModulus23"));
  EXPECT_FALSE(steel.contains("YoungModulus3"));
  // A gas has no mechanical values.
  EXPECT_EQ(names(collect(true, 13)), (std::vector<std::string>{"Name", "SubClass", "Type"}));
}

TEST_F(MaterialAssetSets, SolidsGiveTheirConductivityByBehaviour) {
  const auto concrete = collect(false, 20);
  EXPECT_TRUE(concrete.contains("ThermalConductivity"));
  EXPECT_FALSE(concrete.contains("ThermalConductivityX"));
  EXPECT_EQ(concrete.at("ThermalConductivity"), "IfcThermalConductivityMeasure");
  EXPECT_TRUE(concrete.contains("Density"));
  EXPECT_FALSE(concrete.contains("Emissivity"));
  // The three numbers 0.22, 0.12 and 0.12 become X, Y and Z, and the name without a suffix has to
  // disappear.
  const auto spruce = collect(false, 21);
  for (const char* name : {"ThermalConductivityX", "ThermalConductivityY", "ThermalConductivityZ"})
    EXPECT_TRUE(spruce.contains(name)) << name;
  EXPECT_FALSE(spruce.contains("ThermalConductivity"));
}

TEST_F(MaterialAssetSets, AMaterialGetsItsStructuralAndThermalSets) {
  const VkDAIObjectId material = exportMaterial(run.model(), run.database().getObjectId(30, true));
  // Takes the model alone and no material, so the material must have been exported before this
  // call for its sets to be attached to it.
  exportMaterialPropertySets(*run.model());
  std::vector<std::string> sets;
  for (const VkDAIObjectId& id : run.instances("IfcMaterialProperties")) {
    EXPECT_EQ(run.ref(id, "Material"), material);
    sets.push_back(run.text(id, "Name"));
  }
  // The comparison includes the order in which the instances are listed. The Identity set comes
  // along although the test material gives little more than a name and its two assets.
  EXPECT_EQ(sets, (std::vector<std::string>{"Identity", "Structural", "Thermal"}));
}

}  // namespace
