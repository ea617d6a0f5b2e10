// Where the storey copies of a stair or ramp stand: on the level that holds
// each raised elevation, at the container's plan position and with its
// axes; below every level, on the element's own storey.

#include <gtest/gtest.h>

#include "exporters/storey_copies.h"
#include "ge/vk_ge_point3d.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "ifc/snapped_geometry.h"
#include "run/export_state.h"
#include "src/exporters/stair_model.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

// Metres in a foot. The elevations handed to makeStoreyCopyLevels are in feet, while the
// coordinates read back are in millimetres.
constexpr double kFoot = 0.3048;

TEST(StoreyCopies, CopiesStandOnTheirLevelWithTheContainersPlanPositionAndAxes) {
  StairRun run(sketchedStair(""), 10);
  // Setting up without running the export leaves the stair unwritten, so the test can give the
  // container a placement of its own choosing.
  run.setUp();
  const auto stair = run.database().getObjectId(3020, false).openAs<VkHvElement>();
  const ElementPlacement placement = ElementPlacement::fromElement(run.model(), *stair);
  // An origin off the storey's and an X axis turned to +y: a copy that fell back to the storey's
  // own position or axes would fail the checks below.
  const VkGePoint3d origin(1000, 2000, 0);
  const VkGeVector3d axis(0, 0, 1);
  const VkGeVector3d x(0, 1, 0);
  const VkDAIObjectId containerPlacement =
      createLocalPlacementAt(run.model(), placement.placement, &origin, &axis, &x);
  const VkDAIObjectId container = createIfcStair(run.model(), stair.get(), generateGuid(), getOwnerHistory(),
                                                 containerPlacement, VkDAIObjectId(), "NOTDEFINED");
  // Three elevations give two copies. The first, 0, is where the container already stands and gets
  // none; the other two keep the order in which they were given.
  const VkArray<StoreyCopyLevel> levels =
      makeStoreyCopyLevels(*run.model(), placement, container, {0.0, 4.0 / kFoot, -5.0 / kFoot});
  ASSERT_EQ(levels.size(), 2u);
  const VkDAIObjectId own = run.ref(containerPlacement, "RelativePlacement");
  for (const StoreyCopyLevel& level : levels) {
    const VkDAIObjectId relative = run.ref(level.placement, "RelativePlacement");
    // This compares instances, not directions: the copies refer to the very axis entities of the
    // container's placement.
    EXPECT_EQ(run.ref(relative, "Axis"), run.ref(own, "Axis"));
    EXPECT_EQ(run.ref(relative, "RefDirection"), run.ref(own, "RefDirection"));
    const VkArray<double> location = run.coordinates(run.ref(relative, "Location"));
    EXPECT_NEAR(location[0], 1000, 1e-9);
    EXPECT_NEAR(location[1], 2000, 1e-9);
  }
  // 4 m lies 1 m into Level 1; -5 m below every level stays on Level 0.
  EXPECT_NEAR(run.coordinates(run.ref(run.ref(levels[0].placement, "RelativePlacement"), "Location"))[2],
              1000, 1e-6);
  // Level 1 lies at 3 m, so the copy at 4 m is placed relative to that storey with the remaining
  // 1000 mm as its z.
  EXPECT_EQ(run.ref(levels[0].placement, "PlacementRelTo"),
            getLevelRegistry().findLevelInfo(run.database().getObjectId(3801, false))->getStoreyPlacement());
  EXPECT_NEAR(run.coordinates(run.ref(run.ref(levels[1].placement, "RelativePlacement"), "Location"))[2],
              -5000, 1e-6);
  EXPECT_EQ(run.ref(levels[1].placement, "PlacementRelTo"), placement.levelInfo->getStoreyPlacement());
  EXPECT_EQ(levels[1].level, placement.levelInfo);
}

// With an empty name the separator goes as well, leaving the bare number.
TEST(StoreyCopies, CopyNamesAppendTheStorey) {
  EXPECT_EQ(storeyCopyName(L"S", 2).toUtf8(), "S : 2");
  EXPECT_EQ(storeyCopyName(L"", 3).toUtf8(), "3");
}

}  // namespace
