/*
 * Builds small JSON models around a single room, reads them through hvtest::readText and checks
 * what the room reports: its boundary segments, whether it is unplaced, its bounding box and its
 * area scheme. The tests share one model template and one square boundary, and vary the members
 * appended to the room. Lengths are in feet, the unit the model declares, so expected values are
 * compared without conversion.
 */
#include <gtest/gtest.h>

#include "hv/vk_hv_spatial.h"
#include "hv_test_support.h"

namespace {

// The argument is spliced in directly after the room's level, so it must be empty or begin with a
// comma. The room is the third element, which fixes its path in error messages as elements[2].
std::string roomModel(const std::string& room) {
  return R"({"version": 1, "units": {"length": "ft"},
      "levels": [{"id": 1, "name": "L", "elevation": 0}, {"id": 2, "name": "M", "elevation": 10}],
      "elements": [{"id": 5, "class": "areaScheme", "name": "Gross"}, {"id": 6, "class": "directShape"},
                   {"id": 10, "class": "room", "name": "R", "level": 1)" +
         room + "}]}";
}

// One loop of four segments, each ending where the next starts and the last returning to the
// origin. The text is the loop alone, so callers put it inside the outer array of loops.
const char* const kSquare =
    R"([{"start": [0, 0, 0], "end": [4, 0, 0]}, {"start": [4, 0, 0], "end": [4, 4, 0]},
                                {"start": [4, 4, 0], "end": [0, 4, 0]}, {"start": [0, 4, 0], "end": [0, 0, 0]}])";

TEST(RoomBoundary, BoundariesAreReadAsTheyAreGivenAndCloseIntoLoops) {
  const auto db = hvtest::readText(roomModel(std::string(R"(, "areaScheme": 5, "boundary": [)") + kSquare +
                                             R"(, [{"start": [1, 1, 0], "end": [2, 1, 0]}]])"));
  const auto room = hvtest::first<VkHvRoomElem>(*db);
  EXPECT_EQ(room->getAreaSchemeId().getHandle(), 5);
  EXPECT_FALSE(room->getIsLocationless());
  VkArray<VkHvRoomElem::Boundary> boundaries;
  ASSERT_EQ(room->getBoundarySegments(boundaries), eOk);
  ASSERT_EQ(boundaries.size(), 2u);
  VkHvCurveLoop::Curves curves;
  for (const VkHvRoomBoundarySegment& segment : boundaries[0]) curves.append(segment.getBndryCurve());
  VkSmartPtr<VkHvCurveLoop> loop;
  EXPECT_EQ(VkHvCurveLoop::makeCurveLoop(curves, loop), eOk);
  EXPECT_EQ(loop->curves().size(), 4u);
  // The second loop is one segment from (1, 1) to (2, 1). It is read as given; making a closed
  // loop of it is what gets refused, because its ends do not meet.
  VkHvCurveLoop::Curves open{boundaries[1][0].getBndryCurve()};
  EXPECT_EQ(VkHvCurveLoop::makeCurveLoop(open, loop), eInvalidInput);
  EXPECT_EQ(VkHvCurveLoop::makeCurveLoop({}, loop), eInvalidInput);
}

TEST(RoomBoundary, ARoomWithoutBoundaryHasNoneAndAnUnplacedOneSaysSo) {
  const auto db = hvtest::readText(roomModel(R"(, "unplaced": true)"));
  const auto room = hvtest::first<VkHvRoomElem>(*db);
  EXPECT_TRUE(room->getIsLocationless());
  VkArray<VkHvRoomElem::Boundary> boundaries;
  EXPECT_EQ(room->getBoundarySegments(boundaries), eNotApplicable);
}

// A placed room drawn by its boundary alone is the volume the boundary
// encloses between its lower and upper limits; without height, with a
// boundary that does not close, unplaced or as an area it has none.
TEST(RoomBoundary, ARoomDrawnByItsBoundaryIsTheVolumeItEncloses) {
  struct Case {
    const char* name;
    std::string members;
    double bottom, top;  // feet; top below bottom: no body
  };
  const std::string square = std::string(R"(, "boundary": [)") + kSquare + "]";
  // The lower level is at 0 and the upper at 10, so offsets of 0.5 and -1 give a body from 0 + 0.5
  // = 0.5 to 10 - 1 = 9. Without an upper level the room's own level is raised: 0 + 8 = 8.
  const Case cases[] = {
      {"up to the upper level", square + R"(, "parameters": {"ROOM_UPPER_LEVEL": 2})", 0, 10},
      {"with both offsets",
       square +
           R"(, "parameters": {"ROOM_UPPER_LEVEL": 2, "ROOM_UPPER_OFFSET": -1, "ROOM_LOWER_OFFSET": 0.5})",
       0.5, 9},
      {"its own level raised by the upper offset", square + R"(, "parameters": {"ROOM_UPPER_OFFSET": 8})", 0,
       8},
      {"no height", square, 1, 0},
      {"an open boundary",
       R"(, "boundary": [[{"start": [0, 0, 0], "end": [4, 0, 0]}]], "parameters": {"ROOM_UPPER_LEVEL": 2})",
       1, 0},
      {"unplaced", square + R"(, "unplaced": true, "parameters": {"ROOM_UPPER_LEVEL": 2})", 1, 0},
      {"an area", square + R"(, "areaScheme": 5, "parameters": {"ROOM_UPPER_OFFSET": 8})", 1, 0},
  };
  for (const Case& c : cases) {
    const auto db = hvtest::readText(roomModel(c.members));
    const VkGeExtents3d box = hvtest::first<VkHvRoomElem>(*db)->getBBox();
    if (c.top < c.bottom) {
      EXPECT_FALSE(box.isValidExtents()) << c.name;
      continue;
    }
    ASSERT_TRUE(box.isValidExtents()) << c.name;
    EXPECT_NEAR(box.minPoint().z, c.bottom, 1e-9) << c.name;
    EXPECT_NEAR(box.maxPoint().z, c.top, 1e-9) << c.name;
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 4.0, 1e-9) << c.name;
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 4.0, 1e-9) << c.name;
  }
}

TEST(RoomBoundary, TheAreaSchemeMustBeOne) {
  try {
    hvtest::readText(roomModel(R"(, "areaScheme": 6)"));
    FAIL() << "a room in something that is no area scheme was read";
  } catch (const VkError& error) {
    EXPECT_NE(error.description().toUtf8().find("elements[2].areaScheme: not an area scheme"),
              std::string::npos)
        << error.description().toUtf8();
  }
}

}  // namespace
