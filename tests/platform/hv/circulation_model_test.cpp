// Stairs, ramps and railings as the model file describes them: runs with
// their run cells and base lines, parts kept on the stair or in its group
// helper cell whatever order the file lists them in, multistory stairs
// giving their members the group and its levels, ramps, and railings with
// their continuous rails and supports.

#include <gtest/gtest.h>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_stairs.h"
#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

// The text stops inside the "elements" array, and readElements closes it. The levels take ids 1 to
// 3, so elements must use others. Lengths are in metres, with storeys 3 m apart.
const std::string kHead = R"({"version": 1, "units": {"length": "m"}, "levels": [
  {"id": 1, "name": "L0", "elevation": 0}, {"id": 2, "name": "L1", "elevation": 3},
  {"id": 3, "name": "L2", "elevation": 6}], "elements": [)";

// Takes JSON objects separated by commas, without a trailing one. Their order matters to the
// tests: an error names an element by its index counted from 0, so kStairs put first is
// elements[0] and the part after it elements[1]. A refused model leaves as a VkError.
VkHvDatabasePtr readElements(const std::string& elements) {
  return hvtest::readText(kHead + elements + "]}");
}

// A stair of 16 risers of 0.1875 m, which is 3 m, the height from L0 to L1. The text must end in
// its closing brace, since some tests insert a further key just before the last character.
const std::string kStairs = R"({"id": 10, "class": "stairs", "name": "S", "level": 1, "risers": 16,
  "riserHeight": 0.1875, "treadDepth": 0.25})";

// Opens an element by the id it has in the file. The database is passed in because each test, and
// often each case, reads its own.
template <class T>
VkSmartPtr<T> open(const VkHvDatabase& db, VkHvHandle handle) {
  return db.getObjectId(handle, false).openAs<T>();
}

// Pairs the word the file uses for a kind of run with the class its cell must have.
struct RunKindCase {
  const char* kind;
  const VkRxClass* cell;
};

// Only "runKind" changes between the cases. The stair, the sizes and the two base lines stay the
// same, so a difference in the cell can come from the kind alone.
TEST(HvCirculationModel, ARunKindGivesTheRunACellOfThatClassWithItsBaseLines) {
  const RunKindCase cases[] = {{"straight", VkHvStairsStraightRunCell::desc()},
                               {"winder", VkHvStairsWinderRunCell::desc()},
                               {"sketched", VkHvStairsSketchedRunCell::desc()},
                               {"spiral", VkHvStairsSpiralRunCell::desc()}};
  for (const RunKindCase& c : cases) {
    const auto db = readElements(kStairs + R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0,
      "top": 1.5, "width": 1, "topRiser": 8, "runKind": ")" +
                                 c.kind + R"(", "baseLines": [
      {"start": [0, 0, 0], "end": [2, 0, 0]}, {"start": [2, 0, 0], "through": [3, 1, 0], "end": [2, 2, 0]}]})");
    const auto run = open<VkHvStairsRun>(*db, 11);
    // Stops the test when the cell is missing, as the next line takes the first one without
    // looking.
    ASSERT_EQ(run->getCellList().getCells().size(), 1u) << c.kind;
    const auto& cell = run->getCellList().getCells()[0];
    // isA gives the exact class. The cast below goes to a class the four kinds have in common and
    // would not tell one from another.
    EXPECT_EQ(cell->isA(), c.cell) << c.kind;
    const auto lines = VkHvStairsCommonRunCell::cast(cell.get())->getBaseLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->isA(), VkHvGLine::desc());
    // The second line has a "through" point and is therefore read as an arc; the first, with two
    // ends only, is a straight line.
    EXPECT_EQ(lines[1]->isA(), VkHvGArc::desc());
    // The point is held in feet, and kFoot brings it back to the metres of the file, where the
    // line ends at x = 2.
    EXPECT_NEAR(lines[0]->getEndPoint(1).x * hvtest::kFoot, 2.0, 1e-12);
  }
}

TEST(HvCirculationModel, ARunWithoutKindHasNoCell) {
  const auto db = readElements(kStairs + R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0,
      "top": 1.5, "width": 1, "topRiser": 8})");
  // A missing kind is not taken for a straight run: the run is read, but no cell is made for it.
  EXPECT_TRUE(open<VkHvStairsRun>(*db, 11)->getCellList().getCells().isEmpty());
}

// Parts listed before and after their stair end up in the same place.
TEST(HvCirculationModel, PartsGoToTheGroupHelperCellWhenTheStairKeepsOne) {
  const std::string run = R"({"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0, "top": 1.5,
      "width": 1, "topRiser": 8})";
  const std::string support = R"({"id": 12, "class": "stairsSupport", "stairs": 10})";
  const std::string landing =
      R"({"id": 13, "class": "stairsLanding", "stairs": 10, "bottom": 1.5, "top": 1.5})";
  std::string inCell = kStairs;
  // Goes in front of the stair's closing brace, so the key becomes the last one of the same
  // object.
  inCell.insert(inCell.size() - 1, R"(, "partsInCell": true)");
  // The first text has a run and a support ahead of their stair, so they refer to an element not
  // yet listed; the second has them behind it. The landing comes last in both, which is why one
  // expected order, 11 then 13, fits both.
  for (const std::string& elements : {run + ", " + support + ", " + inCell + ", " + landing,
                                      inCell + ", " + run + ", " + support + ", " + landing}) {
    const auto db = readElements(elements);
    const auto stairs = open<VkHvStairsElement>(*db, 10);
    // The stair's own lists stay empty when the helper cell holds the parts. A part is kept in one
    // of the two places, so code that wants them all has to look in both.
    EXPECT_TRUE(stairs->getRunsAndLandings().isEmpty());
    EXPECT_TRUE(stairs->getSupports().isEmpty());
    const auto helper = stairs->getCellList().firstOfExactClass<VkHvStairsElementGroupHelper>();
    ASSERT_TRUE(helper);
    // Runs and landings share one list, in the order of the file; supports have a list of their
    // own.
    ASSERT_EQ(helper->getRunAndLandings().size(), 2u);
    EXPECT_EQ(helper->getRunAndLandings()[0].getHandle(), 11);
    EXPECT_EQ(helper->getRunAndLandings()[1].getHandle(), 13);
    ASSERT_EQ(helper->getSupports().size(), 1u);
    EXPECT_EQ(helper->getSupports()[0].getHandle(), 12);
  }
  // The same parts without "partsInCell" go to the stair's own lists, and no helper cell is made.
  const auto db = readElements(kStairs + ", " + run + ", " + support);
  const auto stairs = open<VkHvStairsElement>(*db, 10);
  EXPECT_EQ(stairs->getRunsAndLandings().size(), 1u);
  EXPECT_EQ(stairs->getSupports().size(), 1u);
  EXPECT_FALSE(stairs->getCellList().firstOfExactClass<VkHvStairsElementGroupHelper>());
  // The file gives the support no category, so this is the one its class brings along.
  EXPECT_EQ(open<VkHvElement>(*db, 12)->getHeaderCategoryId().getHandle(),
            VkHv::BuiltInCategory::kStairsSupports);
}

// A stair is drawn with its parts, as the parts are drawn on their own.
TEST(HvCirculationModel, AComponentStairShowsTheGeometryOfItsParts) {
  // One extrusion of a unit square, closed by repeating its first point. It is written as a bare
  // key and value, to be pasted into a part's object.
  const std::string box =
      R"("geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]],
      "depth": 0.2}])";
  const auto bare = readElements(kStairs);
  // A stair without parts gives a null geometry and not an empty one, so a caller has to test it
  // before asking for nodes.
  EXPECT_FALSE(open<VkHvStairsElement>(*bare, 10)->getGeometry(VkHvGeometryOptions()));
  // The drawing must not depend on where the stair keeps its parts, so both places are tried.
  for (const bool inCell : {false, true}) {
    std::string stairs = kStairs;
    if (inCell) stairs.insert(stairs.size() - 1, R"(, "partsInCell": true)");
    const auto db =
        readElements(stairs + R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0,
        "top": 1.5, "width": 1, "topRiser": 8, )" +
                     box + R"(}, {"id": 12, "class": "stairsSupport", "stairs": 10, )" + box + "}");
    const auto geometry = open<VkHvStairsElement>(*db, 10)->getGeometry(VkHvGeometryOptions());
    ASSERT_TRUE(geometry);
    // The run and the support bring one extrusion each. A third node would mean a part drawn
    // twice, a single one that a part was missed.
    EXPECT_EQ(geometry->nodes().size(), 2u) << inCell;
  }
}

// The levels are listed out of order on purpose, as 3, 1, 2, so that a level's id and its place in
// the list cannot be confused.
TEST(HvCirculationModel, AMultistoryStairGivesEachMemberItsGroupAndLevels) {
  const auto db = readElements(kStairs + R"(, {"id": 20, "class": "multistoryStairs", "members": [10],
      "levels": [3, 1, 2]})");
  const auto stairs = open<VkHvStairsElement>(*db, 10);
  // The member stair learns of its group through two cells of its own: one names the group, the
  // other carries the levels.
  const auto membership = stairs->getCellList().firstOfExactClass<VkHvMultistoryStairsMembership>();
  ASSERT_TRUE(membership);
  EXPECT_EQ(membership->getGroupId().getHandle(), 20);
  const auto data = stairs->getCellList().firstOfExactClass<VkHvMultistoryStairsDataCell>();
  ASSERT_TRUE(data);
  // Ordered by level id; each level keeps its place in the group's list.
  std::vector<std::pair<VkHvHandle, int>> levels;
  for (const auto& [level, index] : data->getLevelIdIndexPairSet())
    levels.emplace_back(level.getHandle(), index);
  // Places count from 0 in the file's list: level 3 stands at 0, level 1 at 1 and level 2 at 2.
  // Comparing whole vectors checks the order of the set as well as its pairs.
  EXPECT_EQ(levels, (std::vector<std::pair<VkHvHandle, int>>{{1, 1}, {2, 2}, {3, 0}}));
}

// Both elements open as VkHvStairs, and their category is what tells the ramp from the stair.
TEST(HvCirculationModel, RampsAndSketchedStairsTellWhetherTheyHaveRailings) {
  const auto db = readElements(R"({"id": 30, "class": "ramp", "railingsCreated": true},
      {"id": 31, "class": "sketchedStairs"})");
  const auto ramp = open<VkHvStairs>(*db, 30);
  EXPECT_TRUE(ramp->getIsRailingsCreated());
  EXPECT_EQ(ramp->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kRamps);
  const auto sketched = open<VkHvStairs>(*db, 31);
  // Leaving "railingsCreated" out counts as no railings.
  EXPECT_FALSE(sketched->getIsRailingsCreated());
  EXPECT_EQ(sketched->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kStairs);
}

TEST(HvCirculationModel, ARailingHoldsItsRailsByKeyEachWithItsSupports) {
  // The railing names a stair listed last, and rail 41 names supports that follow it, so these
  // references must be resolved whatever the order of the file.
  const auto db = readElements(R"({"id": 40, "class": "railing", "stairs": 10},
      {"id": 41, "class": "continuousRail", "railing": 40, "key": 7, "supports": [43, 44]},
      {"id": 42, "class": "continuousRail", "railing": 40, "category": "HANDRAILS"},
      {"id": 43, "class": "hostObject"}, {"id": 44, "class": "hostObject"}, )" +
                               kStairs);
  const auto railing = open<VkHvBaseRailing>(*db, 40);
  const auto& rails = railing->getContinuousRailIdsMap();
  ASSERT_EQ(rails.size(), 2u);
  // A key given in the file is used as it stands. Rail 42 gives none and gets the number of rails
  // already present, which does not look at the keys they have.
  EXPECT_EQ(rails.at(7).getHandle(), 41);
  EXPECT_EQ(rails.at(1).getHandle(), 42);  // the rails it had so far: one
  const auto top = open<VkHvContinuousRail>(*db, 41);
  EXPECT_EQ(top->getRailingId().getHandle(), 40);
  ASSERT_EQ(top->getSupportIds().size(), 2u);
  EXPECT_EQ(top->getSupportIds()[1].getHandle(), 44);
  // A rail without a category is a top rail. Rail 42 names its category, and that one is kept.
  EXPECT_EQ(top->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kTopRails);
  EXPECT_EQ(open<VkHvContinuousRail>(*db, 42)->getHeaderCategoryId().getHandle(),
            VkHv::BuiltInCategory::kHandrails);
}

// One model the reader must refuse. The message is the part of the error text that has to appear,
// starting with the path of the faulty value.
struct Refusal {
  const char* what;
  std::string elements;
  std::string message;
};

TEST(HvCirculationModel, BadPartsAreRefusedWithTheirPath) {
  // Some cases put the wrong target behind the element that names it, and the error still points
  // to the element that refers. In the default key case rail 41 has key 1, and rail 42, without a
  // key, gets 1 as well because one rail is present; with no "key" in the file to point to, the
  // error names "railing".
  const Refusal refusals[] = {
      {"run of no stairs",
       R"({"id": 11, "class": "stairsRun", "stairs": 12, "bottom": 0, "top": 1, "width": 1,
         "topRiser": 8}, {"id": 12, "class": "wall"})",
       "elements[0].stairs: not a stairs element"},
      {"support of no stairs",
       R"({"id": 11, "class": "stairsSupport", "stairs": 12}, {"id": 12, "class": "ramp"})",
       "elements[0].stairs: not a stairs element"},
      {"unknown run kind",
       kStairs + R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0, "top": 1,
         "width": 1, "topRiser": 8, "runKind": "helical"})",
       "elements[1].runKind: unknown run kind \"helical\""},
      {"base lines without kind", kStairs + R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0,
         "top": 1, "width": 1, "topRiser": 8, "baseLines": []})",
       "elements[1].baseLines: base lines need a runKind"},
      {"rail of no railing", R"({"id": 41, "class": "continuousRail", "railing": 10}, )" + kStairs,
       "elements[0].railing: not a railing"},
      {"rail key taken",
       R"({"id": 40, "class": "railing"}, {"id": 41, "class": "continuousRail", "railing": 40,
         "key": 0}, {"id": 42, "class": "continuousRail", "railing": 40, "key": 0})",
       "elements[2].key: the railing has a rail with key 0"},
      {"default rail key taken", R"({"id": 40, "class": "railing"}, {"id": 41, "class": "continuousRail",
         "railing": 40, "key": 1}, {"id": 42, "class": "continuousRail", "railing": 40})",
       "elements[2].railing: the railing has a rail with key 1"},
      {"level listed twice", kStairs + R"(, {"id": 20, "class": "multistoryStairs", "members": [10],
         "levels": [1, 2, 1]})",
       "elements[1].levels[2]: a level listed twice"},
      {"member of two groups", kStairs + R"(, {"id": 20, "class": "multistoryStairs", "members": [10],
         "levels": [1]}, {"id": 21, "class": "multistoryStairs", "members": [10], "levels": [2]})",
       "elements[2].members[0]: the stair belongs to another multistory stair"},
      {"multistory level not a level", kStairs + R"(, {"id": 20, "class": "multistoryStairs", "members": [10],
         "levels": [10]})",
       "elements[1].levels[0]: id 10 is of kind element, expected level"},
  };
  for (const Refusal& r : refusals) {
    try {
      readElements(r.elements);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << r.what << ": read";
    } catch (const VkError& e) {
      const std::string message = e.description().toUtf8();
      // Searches for the expected text inside the description, which may say more around it.
      EXPECT_NE(message.find(r.message), std::string::npos) << r.what << ": " << message;
    }
  }
}

}  // namespace

namespace {

// Checks the sample file as a whole, by the ids it uses, so renumbering its elements would have to
// be followed here.
TEST(HvCirculationModel, TheStairsSampleHoldsAStairOverThreeStoreysARampAndTheirRailings) {
  const auto db = hvtest::readSample("stairs.json");
  const auto stairs = open<VkHvStairsElement>(*db, 3000);
  EXPECT_EQ(stairs->getRunsAndLandings().size(), 3u);
  EXPECT_EQ(stairs->getSupports().size(), 1u);
  // Held in feet like every length here, and turned back into metres for the comparison.
  EXPECT_NEAR(stairs->getStairsHeight() * hvtest::kFoot, 3.0, 1e-12);
  // The upper level of this stair is kept on the stair itself, apart from the cells a multistory
  // group gives its members.
  EXPECT_EQ(stairs->getMultistoryUpToLevelId().getHandle(), 3803);
  const auto railing = open<VkHvBaseRailing>(*db, 3010);
  EXPECT_EQ(railing->getStairsId(), stairs->objectId());
  EXPECT_EQ(railing->getContinuousRailIdsMap().size(), 1u);
  EXPECT_TRUE(open<VkHvStairs>(*db, 3030)->getIsRailingsCreated());
  // A railing's stairs id may also name an element opened as VkHvStairs, such as 3030 above, and
  // not only a VkHvStairsElement such as 3000.
  EXPECT_EQ(open<VkHvBaseRailing>(*db, 3031)->getStairsId().getHandle(), 3030);
}

}  // namespace
