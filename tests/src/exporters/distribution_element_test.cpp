// The distribution element exporter: products of the mapped class with a
// body of their own, one type object per type element shared by all its
// elements, the material of the first element's geometry on the type (the
// others then carry none), or each element's own when the type took none.

#include <gtest/gtest.h>

#include <set>

#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

std::string materials() {
  return R"({"id": 60, "name": "Steel"}, {"id": 61, "name": "Zinc"})";
}

// Ducts 10 to 12 of the entries given, with materials 60 and 61.
std::string ductsModel(const std::string& entries) {
  std::string model = mepModel(entries);
  // The materials go next to the levels.
  const std::string levels = R"("levels": [)";
  return model.replace(model.find(levels), levels.size(), R"("materials": [)" + materials() + "], " + levels);
}

std::string typedDuct(int id, double x, const char* material, bool typed = true) {
  std::string duct = ductJson(id, x, x + 1, "", "");
  if (!typed) duct.replace(duct.find(R"("type": 101, )"), 13, "");
  if (material) duct.insert(1, std::string(R"("material": )") + material + ", ");
  return duct;
}

// The materials associated with the object.
std::set<std::string> materialsOf(MepRun& run, const VkDAIObjectId& object) {
  std::set<std::string> names;
  for (const VkDAIObjectId& association : run.instances("IfcRelAssociatesMaterial")) {
    for (const VkDAIObjectId& related : run.refs(association, "RelatedObjects")) {
      if (related == object) names.insert(run.text(run.ref(association, "RelatingMaterial"), "Name"));
    }
  }
  return names;
}

TEST(DistributionElements, TheElementsOfATypeShareOneTypeObjectThatTakesTheFirstMaterial) {
  MepRun run(ductsModel(typedDuct(10, 0, "60") + ", " + typedDuct(11, 2, "61")), 10);
  run.runAll();
  ASSERT_EQ(run.instances("IfcDuctSegment").size(), 2u);
  const VkArray<VkDAIObjectId> types = run.instances("IfcDuctSegmentType");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(run.typeOf(run.productOf(10)), types[0]);
  EXPECT_EQ(run.typeOf(run.productOf(11)), types[0]);
  EXPECT_EQ(materialsOf(run, types[0]), std::set<std::string>{"Steel"});
  EXPECT_TRUE(materialsOf(run, run.productOf(10)).empty());
  EXPECT_TRUE(materialsOf(run, run.productOf(11)).empty());
  // Each product has a body of its own.
  for (const VkDAIObjectId& duct : run.instances("IfcDuctSegment"))
    EXPECT_TRUE(run.isSet(duct, "Representation"));
}

TEST(DistributionElements, WhenTheTypeTookNoMaterialEachElementCarriesItsOwn) {
  MepRun run(ductsModel(typedDuct(10, 0, nullptr) + ", " + typedDuct(11, 2, "61")), 10);
  run.runAll();
  const VkDAIObjectId type = run.only("IfcDuctSegmentType");
  ASSERT_FALSE(type.isNull());
  EXPECT_TRUE(materialsOf(run, type).empty());
  EXPECT_TRUE(materialsOf(run, run.productOf(10)).empty());
  EXPECT_EQ(materialsOf(run, run.productOf(11)), std::set<std::string>{"Zinc"});
}

TEST(DistributionElements, AnElementWithoutTypeElementHasNoTypeObject) {
  MepRun run(ductsModel(typedDuct(10, 0, "60", false)), 10);
  run.runAll();
  EXPECT_FALSE(run.productOf(10).isNull());
  EXPECT_TRUE(run.instances("IfcDuctSegmentType").isEmpty());
  EXPECT_EQ(materialsOf(run, run.productOf(10)), std::set<std::string>{"Steel"});
}

struct SchemaCase {
  int fileVersion;
  const char* entity;
  const char* predefinedType;  // "" when the entity has none
};

// What IFC4 and IFC4X3 share they both write.
TEST(DistributionElements, CableCarriersAsTheSchemaHasThem) {
  const SchemaCase cases[] = {{4, "IfcFlowSegment", ""},
                              {10, "IfcCableCarrierSegment", "CABLETRAYSEGMENT"},
                              {11, "IfcCableCarrierSegment", "CABLETRAYSEGMENT"}};
  for (const SchemaCase& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    MepRun run(mepModel(R"({"id": 10, "class": "cableTray", "level": 1, "geometry": [{"kind": "sweep",
        "profile": [[[-0.1, -0.05], [0.1, -0.05], [0.1, 0.05], [-0.1, 0.05], [-0.1, -0.05]]],
        "path": [[0, 0, 2], [3, 0, 2]]}]})"),
               c.fileVersion);
    run.runAll();
    const VkDAIObjectId tray = run.only(c.entity);
    ASSERT_FALSE(tray.isNull());
    if (*c.predefinedType) {
      EXPECT_EQ(run.text(tray, "PredefinedType"), c.predefinedType);
    }
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
