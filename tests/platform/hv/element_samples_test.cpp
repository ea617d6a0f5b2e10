// What the sample house and the focused elements sample hold of walls,
// joins, stacks, zones, ceilings, framing, shafts and vaults.

#include <gtest/gtest.h>

#include "hv/vk_hv_export_utils.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_spatial.h"
#include "hv_test_support.h"

namespace {

template <class T>
VkArray<VkSmartPtr<T>> all(const VkHvDatabase& db) {
  VkArray<VkSmartPtr<T>> result;
  for (const VkHvElementPtr& e : VkHvFilteredElementCollector(&db).ofClass(T::desc()).collect())
    result.append(VkSmartPtr<T>(static_cast<T*>(e.get())));
  return result;
}

VkSmartPtr<VkHvElement> byId(const VkHvDatabasePtr& db, VkHvHandle id) {
  return db->getObjectId(id, true).openAs<VkHvElement>();
}

TEST(SampleElements, TheHousesCornersJoinAndItsNewElementsAreThere) {
  const VkHvDatabasePtr db = hvtest::readSample("house.json");
  // The ground floor's outer walls: the south and north walls run through
  // the corners (12 + 2 x 0.15 m long), the east and west walls butt
  // (8 - 2 x 0.15 m).
  const struct {
    VkHvHandle wall;
    double metres;
  } corners[] = {{1000, 12.3}, {1001, 7.7}, {1002, 12.3}, {1003, 7.7}};
  for (const auto& c : corners) {
    VkHvGCurvePtr trimmed;
    ASSERT_EQ(VkHvVWall::cast(byId(db, c.wall).get())->getTrimmedCurve(trimmed), eOk) << c.wall;
    EXPECT_NEAR(trimmed->length() * hvtest::kFoot, c.metres, 1e-9) << c.wall;
  }
  EXPECT_EQ(VkHvVWall::cast(byId(db, 1047).get())->getWallKind(), VkHvVWall::kCurtain);
  EXPECT_EQ(all<VkHvZoneElement>(*db).size(), 2u);
  EXPECT_EQ(all<VkHvCeiling>(*db).size(), all<VkHvRoomElem>(*db).size());
  const auto stacked = all<VkHvSWall>(*db);
  ASSERT_EQ(stacked.size(), 1u);
  EXPECT_EQ(stacked[0]->getMemberWallIds().size(), 2u);
  int framing = 0;
  for (const auto& instance : all<VkHvFamilyInstance>(*db))
    if (instance->getCurveDriver()) ++framing;
  EXPECT_EQ(framing, 3);
  // The shaft cuts both slabs.
  for (const VkHvHandle slab : {1011, 1012}) {
    const auto cuts = VkHvExportUtils::getOpeningSolids(*byId(db, slab));
    ASSERT_EQ(cuts.size(), 1u) << slab;
    EXPECT_EQ(cuts[0].first, db->getObjectId(6240, true));
  }
  // The canopy's vault is a solid with a face on a surface of revolution.
  const VkHvGElementPtr canopy = byId(db, 6250)->getGeometry(VkHvGeometryOptions());
  const auto solid = VkHvGeometry::cast(canopy->nodes()[0].get());
  ASSERT_TRUE(solid);
  VkBrBrep brep;
  solid->brep(brep);
  int revolved = 0;
  for (const VkBrFace& face : brep.getFaces()) revolved += face.surfaceType() == VkGe::kRevolvedSurface;
  EXPECT_EQ(revolved, 1);
}

TEST(SampleElements, TheFocusedSampleReads) {
  const VkHvDatabasePtr db = hvtest::readSample("elements.json");
  EXPECT_EQ(all<VkHvZoneElement>(*db).size(), 2u);
  EXPECT_EQ(all<VkHvCeiling>(*db).size(), 1u);
  EXPECT_EQ(VkHvExportUtils::getOpeningSolids(*byId(db, 6201)).size(), 1u) << "the niche";
  VkHvGCurvePtr trimmed;
  // The west wall's location line is its outer face; its centre line runs at x = 0.
  ASSERT_EQ(VkHvVWall::cast(byId(db, 6203).get())->getTrimmedCurve(trimmed), eOk);
  EXPECT_NEAR(trimmed->getEndPoint(0).x, 0.0, 1e-12);
  EXPECT_NEAR(trimmed->length() * hvtest::kFoot, 3.8, 1e-9);
}

}  // namespace
