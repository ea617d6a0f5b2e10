// A building whose wall is a curved wall written as an advanced B-rep, in
// each schema that has them, opens without a finding in the independent IFC
// checkers (skipped where they are not installed).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ifctools/vk_ifc_advanced_brep.h"
#include "platform/dai/dai_test_support.h"
#include "platform/ifctools/advanced_brep_support.h"

namespace advanced_brep_test {
namespace {

// Makes the wall's body the B-rep: its "Body" representation holds the
// advanced B-rep instead of the extrusion, which is deleted.
void replaceWallBody(VkDAI::Model& model, const VkBrBrep& brep) {
  Brep2IfcAdvancedBrepFiller filler(brep, &model, nullptr);
  VkDAIObjectId advanced;
  ASSERT_EQ(filler.convertBrep2IfcAdvancedBrep(advanced), eOk);
  const VkArray<VkDAIObjectId> shapes = model.getEntityExtent_("IfcShapeRepresentation")->getInstanceSet();
  for (const VkDAIObjectId& shape : shapes) {
    const VkIfcInstancePtr representation = open(shape);
    VkAnsiString identifier;
    representation->getAttr("RepresentationIdentifier").getValue(identifier);
    if (identifier != "Body") continue;
    for (const VkDAIObjectId& old : refs(shape, "Items")) model.deleteInstance(old);
    ASSERT_EQ(representation->putAttr("Items", VkArray<VkDAIObjectId>{advanced}), eOk);
    ASSERT_EQ(representation->putAttr("RepresentationType", VkAnsiString("AdvancedBrep")), eOk);
  }
}

class AdvancedBrepCheckers : public ::testing::TestWithParam<VkDAI::SchemaId> {};

// The checkers' readers know no spherical or toroidal surface and mesh
// surfaces of revolution wrongly, so solids of revolution are left to the
// unit tests.
TEST_P(AdvancedBrepCheckers, FindNothingInACurvedWall) {
  const std::string tools = IFC_TOOLS_DIR;
  if (access((tools + "/ifc-check-all.sh").c_str(), X_OK) != 0)
    GTEST_SKIP() << "no IFC checkers at " << tools;
  const std::string dir = VkDAI::test::tempFolder("advanced-brep");
  const VkIfcFilePtr file = VkDAI::test::newFile(GetParam());
  VkDAI::test::buildBuilding(*file);
  replaceWallBody(*file->getModel(), curvedWall());
  const std::string out = dir + "/curved-wall-" + file->getModel()->underlyingSchemaName().str() + ".ifc";
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(out)), eOk) << file->lastError().toUtf8();
  const std::string log = out + ".checks.txt";
  const int rc =
      std::system((tools + "/ifc-check-all.sh --strict '" + out + "' >'" + log + "' 2>&1").c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77)
    GTEST_SKIP() << "IFC checkers not available here (run ../shared/tools/setup.sh), see " << log;
  EXPECT_EQ(code, 0) << "IFC checkers found problems:\n" << VkDAI::test::readFileText(log);
  if (code == 0) std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AdvancedSchemas, AdvancedBrepCheckers,
                         ::testing::Values(VkDAI::kIfc4, VkDAI::kIfc4x3));

}  // namespace
}  // namespace advanced_brep_test
