// Products and type objects of many entities, each occurrence typed by its
// type object, written in every schema and read by the independent IFC
// checkers: the pairing of entity and type entity, the predefined types and
// the attributes each schema requires must hold for every row.

#include <gtest/gtest.h>

#include <string>

#include "dai/vk_ifc_file.h"
#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "hv/vk_hv_family.h"
#include "ifc/creators_relationships.h"
#include "ifc/global_id.h"
#include "run/export_state.h"
#include "selection/product_creation.h"
#include "selection/type_object_guid.h"
#include "src/selection/product_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::ProductTestRun;

namespace {

struct Row {
  const char* className;
  const char* predefinedType;
};

// Entities with creators of their own, entities whose type is a style
// before IFC4, entities IFC2X3 writes as their flow or energy supertype,
// entities of one schema only and entities that take their predefined type
// under another attribute.
constexpr Row kRows[] = {
    {"IfcWall", "STANDARD"},
    {"IfcSlab", "FLOOR"},
    {"IfcBeam", ""},
    {"IfcColumn", "COLUMN"},
    {"IfcMember", ""},
    {"IfcPlate", "CURTAIN_PANEL"},
    {"IfcRailing", "HANDRAIL"},
    {"IfcCurtainWall", ""},
    {"IfcFooting", "PAD_FOOTING"},
    {"IfcRoof", "FLAT_ROOF"},
    {"IfcStair", "STRAIGHT_RUN_STAIR"},
    {"IfcRamp", "NOTDEFINED"},
    {"IfcDoor", ""},
    {"IfcWindow", ""},
    {"IfcCovering", "CEILING"},
    {"IfcFurniture", ""},
    {"IfcSanitaryTerminal", "WASHHANDBASIN"},
    {"IfcSpaceHeater", ""},
    {"IfcDuctSegment", "RIGIDSEGMENT"},
    {"IfcBuildingElementProxy", "ELEMENT"},
    {"IfcBearing", ""},
};

class ProductFile : public ::testing::TestWithParam<int> {};

TEST_P(ProductFile, EveryEntityAndItsTypeObjectPassTheCheckers) {
  E2eFolder folder;
  ProductTestRun run(GetParam());
  int typed = 0;
  for (const Row& row : kRows) {
    const EntityTypeInfo info = run.entityType(row.className, row.predefinedType);
    if (info.isNull()) continue;  // not in this schema
    auto element = run.add();
    const VkDAIObjectId product = run.createProduct(info, *element);
    if (product.isNull()) continue;
    auto typeElement = run.add<VkHvFamilySymbol>();
    VkDAI::CompressedGUID guid = getTypeObjectGuid(nullptr, typeElement.get(), info);
    const VkDAIObjectId type = createTypeObjectForEntity(*run.model(), info, info.getPredefinedType(), {}, {},
                                                         element.get(), typeElement.get(), guid);
    if (type.isNull()) continue;
    setUniqueGlobalId(type, guid);
    createIfcRelDefinesByType(run.model(), generateGuid(), getOwnerHistory(), VkString(), VkString(),
                              {product}, type);
    ++typed;
  }
  EXPECT_GE(typed, 15) << "most rows make a typed product";
  run.createFinalRelations();
  const std::string path = folder / "products.ifc";
  ASSERT_EQ(getIfcFile()->writeFile(VkString(VkAnsiString(path)), true), eOk);
  expectCheckersFindNothing(path);
}

// IFC2X3, IFC4, IFC4 Reference View, IFC4 Design Transfer View, IFC4X3.
INSTANTIATE_TEST_SUITE_P(FileVersions, ProductFile, ::testing::Values(4, 8, 9, 10, 11));

}  // namespace
