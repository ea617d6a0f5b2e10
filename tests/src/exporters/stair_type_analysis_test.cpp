// The stair type and run analysis: shape names, run kinds, and the stair
// type from the configuration of runs and landings and the turns of their
// base lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporters/stair_type_analysis.h"
#include "hv/vk_hv_model_reader.h"
#include "hv/vk_hv_stairs.h"

using namespace WQ_IFCEXPORT;

namespace {

// One part of a stair in a table case: a landing, or a run of a kind whose
// base lines are given as JSON curves.
struct Part {
  std::string kind;  // "landing", or a run kind ("straight", "winder", "sketched", "spiral", "" for none)
  // JSON text of an array of curves. It is written to the model just for a run with a kind; the
  // default is an empty array, so Part{"winder"} is a run without base lines.
  std::string baseLines = "[]";
};

// JSON of a level segment from the plan origin to (dx, dy) times length, both ends at height z, so
// cases differ in direction, height and length but not in where a line starts. line(0, 1, 1, 0.5)
// runs from (0, 0, 1) to (0, 0.5, 1). std::to_string writes six decimals, so 1e-6 is the smallest
// slant that reaches the model; a finer one would be written as zero.
std::string line(double dx, double dy, double z = 0.0, double length = 1.0) {
  return R"({"start": [0, 0, )" + std::to_string(z) + R"(], "end": [)" + std::to_string(dx * length) + ", " +
         std::to_string(dy * length) + ", " + std::to_string(z) + "]}";
}
// The half circle of radius 1 about (1, 0), from (0, 0) over (1, 1) to (2, 0).
const std::string kArc = R"({"start": [0, 0, 0], "through": [1, 1, 0], "end": [2, 0, 0]})";

// Builds a model of one stair, always element 10, with its parts numbered from 11 in the order
// given. Tests open these handles directly: the first part is 11, landings and runs counted alike.
VkHvDatabasePtr stairOf(const std::vector<Part>& parts) {
  std::string elements =
      R"({"id": 10, "class": "stairs", "risers": 16, "riserHeight": 0.18, "treadDepth": 0.28})";
  int id = 11;
  for (const Part& part : parts) {
    elements += ", ";
    // A landing lies level, with bottom and top both at 0, and takes its number from the same
    // sequence as the runs. Its baseLines are not used.
    if (part.kind == "landing") {
      elements +=
          R"({"id": )" + std::to_string(id++) + R"(, "class": "stairsLanding", "stairs": 10, "bottom": 0,
                     "top": 0})";
      continue;
    }
    // The object is left open here so that the kind can still be added to it; the brace appended
    // last closes it for either form.
    elements += R"({"id": )" + std::to_string(id++) + R"(, "class": "stairsRun", "stairs": 10, "bottom": 0,
                   "top": 1, "width": 1, "topRiser": 8)";
    // A run without a kind loses its base lines too, as both members are written together. That is
    // why a case with kind "" measures no length even when it passes lines.
    if (!part.kind.empty())
      elements += R"(, "runKind": ")" + part.kind + R"(", "baseLines": )" + part.baseLines;
    elements += "}";
  }
  return vkhvReadModelText(R"({"version": 1, "units": {"length": "m"}, "elements": [)" + elements + "]}",
                           L"stair.json");
}

// One row of the table: the words shown when it fails, the parts in their order on the stair, and
// the type expected.
struct TypeCase {
  const char* what;
  std::vector<Part> parts;
  const char* type;
};

// A straight run of exactly one base line. Rows that need none or two of them spell out the Part
// instead.
Part straight(const std::string& baseLine) {
  return {"straight", "[" + baseLine + "]"};
}

// Each row changes one thing the type depends on: number and kind of runs, landings and winders
// between them, the turn from one base line to the next, or the height of the lines.
TEST(StairTypeAnalysis, TheStairTypeFollowsItsRunsLandingsAndTurns) {
  const Part landing{"landing"};
  // Rows use a winder for its kind alone, so it carries no base line and adds no turn of its own.
  const Part winder{"winder"};
  // Rows close to each other mark the borders. With both a landing and a winder, a right angle
  // gives the turn type but opposite directions give the winding type. Heights 0, 1, 0 of three
  // runs give the double return, while 0, 1, 2 give two quarter turns. A slant of 0.05 on a unit
  // line is about 2.9 degrees off square and no longer counts as a right angle; a slant of 1e-6
  // still does.
  const TypeCase cases[] = {
      {"one straight run", {straight(line(1, 0))}, "STRAIGHT_RUN_STAIR"},
      {"one straight run without base line", {{"straight"}}, "STRAIGHT_RUN_STAIR"},
      {"one sketched arc", {{"sketched", "[" + kArc + "]"}}, "CURVED_RUN_STAIR"},
      {"a sketched line and arc count as nothing",
       {{"sketched", "[" + line(1, 0) + ", " + kArc + "]"}},
       "NOTDEFINED"},
      {"a spiral run among others",
       {straight(line(1, 0)), landing, {"spiral"}, straight(line(0, 1))},
       "SPIRAL_STAIR"},
      {"two runs one way with a landing",
       {straight(line(1, 0)), landing, straight(line(1, 0))},
       "TWO_STRAIGHT_RUN_STAIR"},
      {"two runs one way without landing", {straight(line(1, 0)), straight(line(1, 0))}, "NOTDEFINED"},
      {"a right angle with a landing and a winder",
       {straight(line(1, 0)), landing, winder, straight(line(0, 1))},
       "QUARTER_TURN_STAIR"},
      {"a right angle with a winder",
       {straight(line(1, 0)), winder, straight(line(0, -1))},
       "QUARTER_WINDING_STAIR"},
      {"opposite ways with a landing and a winder",
       {straight(line(1, 0)), landing, winder, straight(line(-1, 0))},
       "HALF_WINDING_STAIR"},
      {"opposite ways with a landing",
       {straight(line(1, 0)), landing, straight(line(-1, 0))},
       "HALF_TURN_STAIR"},
      {"two sketched arcs and a landing",
       {{"sketched", "[" + kArc + "]"}, landing, {"sketched", "[" + kArc + "]"}},
       "TWO_CURVED_RUN_STAIR"},
      {"three runs turning right with the first and third at one height",
       {straight(line(1, 0, 0)), landing, straight(line(0, 1, 1)), landing, straight(line(-1, 0, 0))},
       "DOUBLE_RETURN_STAIR"},
      {"three runs turning right at three heights",
       {straight(line(1, 0, 0)), landing, straight(line(0, 1, 1)), landing, straight(line(-1, 0, 2))},
       "TWO_QUARTER_TURN_STAIR"},
      {"three runs turning right with two winders",
       {straight(line(1, 0)), winder, straight(line(0, 1)), winder, straight(line(-1, 0))},
       "TWO_QUARTER_WINDING_STAIR"},
      {"four runs turning right with three landings",
       {straight(line(1, 0)), landing, straight(line(0, 1)), landing, straight(line(-1, 0)), landing,
        straight(line(0, -1))},
       "THREE_QUARTER_TURN_STAIR"},
      {"four runs turning right with three winders",
       {straight(line(1, 0)), winder, straight(line(0, 1)), winder, straight(line(-1, 0)), winder,
        straight(line(0, -1))},
       "THREE_QUARTER_WINDING_STAIR"},
      {"a straight run of two base lines counts nothing",
       {{"straight", "[" + line(1, 0) + ", " + line(1, 0) + "]"},
        landing,
        {"straight", "[" + line(1, 0) + ", " + line(1, 0) + "]"}},
       "NOTDEFINED"},
      {"two runs without base lines", {{"straight"}, landing, {"straight"}}, "NOTDEFINED"},
      {"five runs",
       {straight(line(1, 0)), straight(line(0, 1)), straight(line(-1, 0)), straight(line(0, -1)),
        straight(line(1, 0))},
       "NOTDEFINED"},
      {"runs without a kind", {{""}, landing, {""}}, "NOTDEFINED"},
      // Base lines of any length: the turn is the angle between them.
      {"long and short lines at a right angle",
       {straight(line(1, 0, 0, 3.0)), landing, straight(line(0, 1, 0, 0.5))},
       "QUARTER_TURN_STAIR"},
      {"long lines against each other",
       {straight(line(1, 0, 0, 4.0)), landing, straight(line(-1, 0, 0, 2.5))},
       "HALF_TURN_STAIR"},
      {"lines nearly but not at a right angle",
       {straight(line(1, 0)), landing, straight(line(0.05, 1))},
       "NOTDEFINED"},
      {"lines all but at a right angle",
       {straight(line(1, 0)), landing, straight(line(1e-6, 1))},
       "QUARTER_TURN_STAIR"},
  };
  for (const TypeCase& c : cases) {
    // A new database for each row, so the handles start again at 10 and no part of an earlier row
    // belongs to this stair.
    const VkHvDatabasePtr db = stairOf(c.parts);
    const auto stair = db->getObjectId(10, false).openAs<VkHvElement>();
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's words
    // tell which one it was.
    EXPECT_EQ(std::string(stairTypeFromRuns(*stair).c_str()), c.type) << c.what;
  }
}

// The ending "stair" may be left out of a shape name, so "Two Quarter Turn" and "TWO_QUARTER_TURN"
// meet in one type. "User Defined" does not take that ending: "UserDefinedStair" is an unknown
// name and, like the empty one, gives NOTDEFINED.
TEST(StairTypeAnalysis, ShapeNamesIgnoreCaseSpacesAndUnderscores) {
  const std::pair<const char*, const char*> cases[] = {{"Straight Run", "STRAIGHT_RUN_STAIR"},
                                                       {"straight_run_stair", "STRAIGHT_RUN_STAIR"},
                                                       {"STRAIGHT_RUN_STAIR", "STRAIGHT_RUN_STAIR"},
                                                       {"Two Quarter Turn", "TWO_QUARTER_TURN_STAIR"},
                                                       {"TWO_QUARTER_TURN", "TWO_QUARTER_TURN_STAIR"},
                                                       {"User Defined", "USERDEFINED"},
                                                       {"UserDefinedStair", "NOTDEFINED"},
                                                       {"", "NOTDEFINED"},
                                                       {"spiral", "SPIRAL_STAIR"},
                                                       {"Double Return Stair", "DOUBLE_RETURN_STAIR"}};
  for (const auto& [shape, type] : cases)
    EXPECT_EQ(std::string(stairTypeFromShape(shape).c_str()), type) << shape;
}

// The flight type comes from the run's kind alone, and the base line length is the sum over the
// run's curves.
TEST(StairTypeAnalysis, RunKindsGiveFlightTypesAndBaseLinesTheirLength) {
  const std::pair<const char*, const char*> cases[] = {{"straight", "STRAIGHT"},
                                                       {"winder", "WINDER"},
                                                       {"sketched", "FREEFORM"},
                                                       {"spiral", "SPIRAL"},
                                                       {"", "NOTDEFINED"}};
  for (const auto& [kind, flight] : cases) {
    // Two lines of 2 m and 1 m, so a result of 3 m shows that both are added up. The run is the
    // only part and therefore element 11.
    const VkHvDatabasePtr db = stairOf({{kind, "[" + line(1, 0, 0, 2.0) + ", " + line(0, 1, 0, 1.0) + "]"}});
    const auto run = db->getObjectId(11, false).openAs<VkHvElement>();
    EXPECT_EQ(std::string(flightTypeFromRun(*run).c_str()), flight) << kind;
    // The length comes back in feet, hence the factor to metres. For the empty kind *kind is the
    // terminating zero and the expected length is 0, because stairOf wrote no base lines for it.
    EXPECT_NEAR(getRunBaseLineLength(*run) * 0.3048, *kind ? 3.0 : 0.0, 1e-9) << kind;
  }
}

// Runs and landings on one side and supports on the other must be found alike whether the stair
// holds its parts itself or through the cell.
TEST(StairTypeAnalysis, PartsComeFromTheStairOrItsGroupHelperCell) {
  for (const bool inCell : {false, true}) {
    // The flag on the stair is the one difference between the two passes; the run 11 and the
    // support 12 are given in the same words both times.
    const std::string stairs = std::string(R"({"id": 10, "class": "stairs", "risers": 16, "riserHeight": 0.18,
        "treadDepth": 0.28)") + (inCell ? R"(, "partsInCell": true)" : "") +
                               "}";
    const VkHvDatabasePtr db = vkhvReadModelText(
        R"({"version": 1, "units": {"length": "m"}, "elements": [)" + stairs +
            R"(, {"id": 11, "class": "stairsRun", "stairs": 10, "bottom": 0, "top": 1, "width": 1, "topRiser": 8},
            {"id": 12, "class": "stairsSupport", "stairs": 10}]})",
        L"stair.json");
    const auto stair = db->getObjectId(10, false).openAs<VkHvElement>();
    // Size 1 also shows that the support is not taken for a run. The ASSERT has to come before the
    // index, which would reach into an empty array otherwise.
    ASSERT_EQ(getStairRunsAndLandings(*stair).size(), 1u) << inCell;
    EXPECT_EQ(getStairRunsAndLandings(*stair)[0].getHandle(), 11);
    ASSERT_EQ(getStairSupports(*stair).size(), 1u) << inCell;
    EXPECT_EQ(getStairSupports(*stair)[0].getHandle(), 12);
  }
}

// Five elements that are stairs in different ways, or not at all: a component stair, a sketched
// one, an instance and a direct shape of the stairs category, and a ramp.
TEST(StairTypeAnalysis, OtherStairElementsAreNeitherComponentStairsNorInstances) {
  const VkHvDatabasePtr db = vkhvReadModelText(
      R"({"version": 1, "units": {"length": "m"}, "families": [{"id": 5, "name": "F", "category": "STAIRS",
          "types": [{"id": 6, "name": "T"}]}], "elements": [
        {"id": 10, "class": "stairs", "risers": 16, "riserHeight": 0.18, "treadDepth": 0.28},
        {"id": 11, "class": "sketchedStairs"}, {"id": 12, "class": "familyInstance", "type": 6},
        {"id": 13, "class": "directShape", "category": "STAIRS"}, {"id": 14, "class": "ramp"}]})",
      L"stairs.json");
  // The flag is the answer expected of isOtherStairElement, which holds for the sketched stair 11
  // alone.
  const std::pair<VkHvHandle, bool> cases[] = {
      {10, false}, {11, true}, {12, false}, {13, false}, {14, false}};
  for (const auto& [handle, other] : cases) {
    const auto element = db->getObjectId(handle, false).openAs<VkHvElement>();
    EXPECT_EQ(isOtherStairElement(*element), other) << handle;
    // Apart from the ramp 14, each of these elements counts as a stair, including 12 and 13, which
    // are stairs just by their category.
    EXPECT_EQ(isStair(*element), handle != 14) << handle;
  }
}

}  // namespace
