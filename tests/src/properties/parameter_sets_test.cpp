// Parameters written as property sets (option HalvoPropSets): one set per
// parameter group of each element, those of a type given to its type object
// or, for a type without one, related to every occurrence.

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/vk_rx_module.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

const std::string kModel = R"json(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [
    {"id": 1, "name": "Reference", "storage": "text", "group": "identityData"},
    {"id": 2, "name": "Height", "storage": "double", "spec": "length", "group": "dimensions"},
    {"id": 3, "name": "Depth", "storage": "double", "spec": "length", "group": "dimensions"},
    {"id": 4, "name": "Coating", "storage": "text", "group": "materials"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 31, "name": "W", "parameters": {"Coating": "Lime", "FIRE_RATING": "EI 60"}}]},
    {"id": 34, "name": "Basic Roof", "kind": "system", "category": "ROOFS",
     "types": [{"id": 35, "name": "R", "parameters": {"Coating": "Slate"}}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20,
     "parameters": {"Reference": "W-1", "Depth": 0.3, "Height": 2.5, "FAMILY_HEIGHT_PARAM": 3.0, "IFC_EXPORT_ELEMENT": 1},
     "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 42, "class": "roof", "type": 35, "level": 20,
     "geometry": [{"kind": "brep", "points": [[0, 0, 3], [5, 0, 3], [0, 4, 3], [0, 0, 4]],
                   "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]]}]},
    {"id": 43, "class": "roof", "type": 35, "level": 20,
     "geometry": [{"kind": "brep", "points": [[6, 0, 3], [11, 0, 3], [6, 4, 3], [6, 0, 4]],
                   "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]]}]}])json";

class ParameterSets : public ::testing::Test {
 protected:
  // The groups are named by the label utilities.
  static void SetUpTestSuite() { ASSERT_TRUE(vkrxDynamicLinker()->loadModule(L"WQ_ExLabelUtils")); }
  static void TearDownTestSuite() { vkrxDynamicLinker()->unloadModule(L"WQ_ExLabelUtils"); }

  static std::function<void(IfcProperties&)> options(bool parameterSets, bool ignoreIfcGroup = true,
                                                     int fileVersion = 9) {
    return [=](IfcProperties& o) {
      o.m_FileVersion = fileVersion;
      o.m_HalvoPropSets = parameterSets;
      o.m_IgnoreIfcPg = ignoreIfcGroup;
    };
  }
};

std::vector<std::string> setNames(PropertyExport& run, const VkDAIObjectId& object) {
  std::vector<std::string> names;
  for (const auto& [name, set] : run.setsOf(object)) names.push_back(name);
  return names;
}

// The number of a property's IFCLENGTHMEASURE value; NaN without one.
double lengthOf(const std::string& record) {
  const std::string key = "IFCLENGTHMEASURE(";
  const std::size_t at = record.find(key);
  return at == std::string::npos ? std::nan("") : std::stod(record.substr(at + key.size()));
}

TEST_F(ParameterSets, AreWrittenOnlyWhenAskedFor) {
  PropertyExport run(kModel, options(false));
  EXPECT_TRUE(run.setsOf(run.product(40)).empty());
}

TEST_F(ParameterSets, EachGroupOfTheElementIsOneSet) {
  PropertyExport run(kModel, options(true));
  const VkDAIObjectId wall = run.product(40);
  // The IFC group (IFC_EXPORT_ELEMENT) is left out by default.
  EXPECT_EQ(setNames(run, wall), (std::vector<std::string>{"Dimensions", "Identity Data"}));
  const auto dimensions = run.propertiesOf(wall, "Dimensions");
  // Two parameters of one caption: the first (the built-in one) gives the
  // property, and the set holds each name once.
  ASSERT_TRUE(dimensions.contains("Height"));
  EXPECT_NEAR(lengthOf(dimensions.at("Height")), 3.0, 1e-9) << dimensions.at("Height");
  EXPECT_TRUE(dimensions.contains("Depth"));
  PropertyExport withIfcGroup(kModel, options(true, false));
  EXPECT_EQ(setNames(withIfcGroup, withIfcGroup.product(40)),
            (std::vector<std::string>{"Dimensions", "IFC Parameters", "Identity Data"}));
}

TEST_F(ParameterSets, TypeObjectsCarryTheirTypesSets) {
  PropertyExport run(kModel, options(true));
  const VkDAIObjectId wallType = run.run().only("IfcWallType");
  ASSERT_FALSE(wallType.isNull());
  // In the type object's HasPropertySets, not related to the wall as well.
  const auto typeSets = run.setsOf(wallType);
  EXPECT_TRUE(typeSets.contains("Materials and Finishes"));
  EXPECT_TRUE(typeSets.contains("Identity Data"));
  for (const VkDAIObjectId& relation : run.run().instances("IfcRelDefinesByProperties")) {
    const VkDAIObjectId set = run.run().ref(relation, "RelatingPropertyDefinition");
    EXPECT_NE(set, typeSets.at("Materials and Finishes"));
  }
}

TEST_F(ParameterSets, ATypeWithoutTypeObjectIsRelatedToEveryOccurrence) {
  // IFC2X3 has no roof type, and a roof that is no extrusion has no slab
  // whose type could carry the sets.
  PropertyExport run(kModel, options(true, true, 4));
  ASSERT_TRUE(run.run().instances("IfcRoofType").isEmpty());
  ASSERT_TRUE(run.run().instances("IfcSlabType").isEmpty());
  const VkDAIObjectId first = run.product(42);
  const VkDAIObjectId second = run.product(43);
  const auto firstSets = run.setsOf(first);
  ASSERT_TRUE(firstSets.contains("Materials and Finishes(Type)"));
  // One set, made once for the type, for both roofs.
  EXPECT_EQ(firstSets.at("Materials and Finishes(Type)"),
            run.setsOf(second).at("Materials and Finishes(Type)"));
  EXPECT_NE(run.propertiesOf(first, "Materials and Finishes(Type)").at("Coating").find("Slate"),
            std::string::npos);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
