// What the focused elements sample holds of walls, joins, stacks, zones,
// ceilings, framing, shafts and vaults.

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
