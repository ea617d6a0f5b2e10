// The element export record, the body export options and the two rules
// every body builder applies to its items: which material an item gets and
// how it is named and recorded.

#include <gtest/gtest.h>

#include "hv/vk_hv_material.h"
#include "ifc/category_state.h"
#include "representation/body_export_options.h"
#include "representation/element_export_record.h"
#include "src/representation/body_test_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

TEST(ElementExportRecord, StartsEmptyAndCopiesWithOrWithoutItsMaterials) {
  const ElementExportRecord empty;
  EXPECT_TRUE(empty.getRepresentationId().isNull());
  EXPECT_EQ(empty.getKindCode(), 0);
  EXPECT_TRUE(empty.getTransform().isEqualTo(VkGeMatrix3d()));
  EXPECT_TRUE(empty.getMaterialIds().empty());
  EXPECT_TRUE(empty.styledItems().empty());
  EXPECT_TRUE(empty.getMaterialProfiles().isEmpty());

  BodyTestRun run;
  const auto material = run.hv().add<VkHvMaterialElem>(L"Steel");
  const auto mesh = triangleMesh();
  ElementExportRecord record;
  recordRepresentationItem(record, placed(mesh.get()), material->objectId(), run.ifc().point(0, 0, 0));
  EXPECT_EQ(copyElementExportRecord(record, false).getMaterialIds().size(), 1u);
  const ElementExportRecord cleared = copyElementExportRecord(record, true);
  EXPECT_TRUE(cleared.getMaterialIds().empty());
  EXPECT_EQ(cleared.styledItems().size(), 1u);
}

// Equal triples are kept once; one material with two items gives two
// triples and one material id; an unnamed item with a null material still
// records the null id.
TEST(ElementExportRecord, RecordsEachItemOnceUnderItsName) {
  BodyTestRun run;
  const auto material = run.hv().add<VkHvMaterialElem>(L"Brick");
  const auto mesh = triangleMesh();
  const VkDAIObjectId first = run.ifc().point(0, 0, 0), second = run.ifc().point(1, 0, 0);
  ElementExportRecord record;
  recordRepresentationItem(record, placed(mesh.get()), material->objectId(), first);
  recordRepresentationItem(record, placed(mesh.get()), material->objectId(), first);
  recordRepresentationItem(record, placed(mesh.get()), material->objectId(), second);
  EXPECT_EQ(record.styledItems().size(), 2u);
  EXPECT_EQ(record.getMaterialIds().size(), 1u);
  EXPECT_EQ(std::get<0>(*record.styledItems().begin()), VkString(L"Brick"));

  ElementExportRecord unnamed;
  recordRepresentationItem(unnamed, placed(mesh.get()), VkHvObjectId(), first);
  ASSERT_EQ(unnamed.styledItems().size(), 1u);
  EXPECT_EQ(std::get<0>(*unnamed.styledItems().begin()), VkString(L"<Unnamed>"));
  EXPECT_EQ(unnamed.getMaterialIds(), std::set<VkHvObjectId>{VkHvObjectId()});
}

// An element that is no material names nothing: the item is "<Unnamed>".
TEST(ElementExportRecord, AMaterialIdOfAnotherElementLeavesTheItemUnnamed) {
  BodyTestRun run;
  const auto other = run.hv().add<VkHvElement>(L"Wall");
  const auto mesh = triangleMesh();
  ElementExportRecord record;
  recordRepresentationItem(record, placed(mesh.get()), other->objectId(), run.ifc().point(0, 0, 0));
  EXPECT_EQ(std::get<0>(*record.styledItems().begin()), VkString(L"<Unnamed>"));
}

TEST(BodyExportOptions, CoarseGeometryUpToTheThreshold) {
  struct Case {
    int levelOfDetail, threshold, coarse;
  };
  for (const Case& c : {Case{2, 2, 1}, Case{2, 1, 0}, Case{0, 0, 1}, Case{5, 3, 0}}) {
    BodyTestRun run(8, c.levelOfDetail);
    const BodyExportOptions options(true, c.threshold);
    EXPECT_EQ(options.coarseGeometry(), c.coarse) << c.levelOfDetail << " " << c.threshold;
    EXPECT_TRUE(options.tryExtrusion());
    EXPECT_TRUE(options.adjustPlacement());
    EXPECT_FALSE(options.collectsMaterialProfiles());
    EXPECT_FALSE(options.noStyles());
  }
}

// A null material keeps the last one found, so a later item of the element
// still answers with the earlier item's material.
TEST(ResolveItemMaterialId, TheOverrideWinsAndANullMaterialKeepsTheLastOne) {
  BodyTestRun run;
  const auto material = run.hv().add<VkHvMaterialElem>(L"Glass");
  const auto mesh = triangleMesh();
  setLastMaterialId(VkHvObjectId());
  EXPECT_EQ(resolveItemMaterialId(placed(mesh.get()), nullptr, material->objectId(), run.model()),
            material->objectId());
  EXPECT_EQ(getLastMaterialId(), material->objectId());
  EXPECT_TRUE(resolveItemMaterialId(placed(mesh.get()), nullptr, VkHvObjectId(), run.model()).isNull());
  EXPECT_EQ(getLastMaterialId(), material->objectId());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
