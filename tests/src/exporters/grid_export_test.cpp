// The grid phase: which grid lines become which axes of which IfcGrid, on
// which storeys, and what a grid line that makes no axis says.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "exporters/grid_families.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/exporters/drawing_run.h"

using WQ_IFCEXPORT::testing::DrawingRun;

namespace {

constexpr int kIfc2x3 = 3;
constexpr int kIfc4ReferenceView = 9;
constexpr int kIfc4 = 10;

// std::to_string writes six decimals, so coordinates reach the model rounded to a millionth of a
// millimetre. Slanted lines and arcs are therefore never quite exact, and the exporter's
// tolerances have to absorb that.
std::string point(double x, double y) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + ", 0]";
}

std::string line(double x0, double y0, double x1, double y1) {
  return R"({"start": )" + point(x0, y0) + R"(, "end": )" + point(x1, y1) + "}";
}

// A line of the given direction (degrees) through (x, y), 10 m long.
std::string lineAt(double degrees, double x, double y) {
  // acos(-1) is pi. For 60 degrees from (0, 20000) the end is (5000, 28660.254038).
  const double a = degrees * std::acos(-1.0) / 180.0;
  return line(x, y, x + 10000 * std::cos(a), y + 10000 * std::sin(a));
}

// A quarter arc about (x, y).
std::string arc(double x, double y, double r) {
  // The arc is given by three points, the middle one at 45 degrees: for a radius of 3000 about the
  // origin that is (2121.320344, 2121.320344). The centre is not written and has to be found from
  // the points.
  return R"({"start": )" + point(x + r, y) + R"(, "through": )" +
         point(x + r * std::sqrt(0.5), y + r * std::sqrt(0.5)) + R"(, "end": )" + point(x, y + r) + "}";
}

// A grid of type 61 standing on both levels, in the system named (none: "Default Grid").
std::string grid(int id, const std::string& name, const std::string& curve, const std::string& system = "",
                 const std::string& elevations = "[-1000, 4000]") {
  // The curve and the elevations go in as ready JSON, the name and system as quoted strings. The
  // default range of -1000 to 4000 takes in both levels, at 0 and 3000, so a system that can be
  // written normally gives two grids.
  std::string text = R"({"id": )" + std::to_string(id) + R"(, "class": "grid", "type": 61, "name": ")" +
                     name + R"(", "curve": )" + curve + R"(, "elevations": )" + elevations;
  if (!system.empty()) text += R"(, "parameters": {"IfcName": ")" + system + R"("})";
  return text + "}";
}

std::string grids(std::initializer_list<std::string> list) {
  std::string text;
  // The text is still empty just for the first entry, so commas stand between entries and never in
  // front.
  for (const std::string& g : list) text += (text.empty() ? "" : ", ") + g;
  return text;
}

// Compared with axisTags as a whole, so the order of the axes counts as well as their tags.
VkArray<std::string> tags(std::initializer_list<const char*> names) {
  VkArray<std::string> out;
  for (const char* n : names) out.append(n);
  return out;
}

TEST(GridDirections, AreParallelEitherWayAndSquareWithinTheAngleTolerance) {
  using namespace WQ_IFCEXPORT;
  // About 0.023 and 0.057 degrees; the tolerance is pinned between them. The vectors below differ
  // in length, as in (1, 0, 0) and (-3, 0, 0), so the result must depend on direction alone.
  const double close = 0.0004, far = 0.001;  // radians, either side of the tolerance
  const struct {
    const char* what;
    VkGeVector3d a, b;
    bool parallel, perpendicular;
  } cases[] = {
      {"same", {1, 0, 0}, {2, 0, 0}, true, false},
      {"opposite", {1, 0, 0}, {-3, 0, 0}, true, false},
      {"square", {1, 0, 0}, {0, 5, 0}, false, true},
      {"nearly the same", {1, 0, 0}, {std::cos(close), std::sin(close), 0}, true, false},
      {"a little off", {1, 0, 0}, {std::cos(far), std::sin(far), 0}, false, false},
      {"nearly square", {1, 0, 0}, {-std::sin(close), std::cos(close), 0}, false, true},
      {"a little off square", {1, 0, 0}, {-std::sin(far), std::cos(far), 0}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(areParallelGridDirections(c.a, c.b), c.parallel) << c.what;
    EXPECT_EQ(arePerpendicularGridDirections(c.a, c.b), c.perpendicular) << c.what;
  }
}

// A grid outside a database, with nothing but its curve set, which is enough for sorting lines
// into families.
WQ_IFCEXPORT::GridPtr gridLine(const VkGePoint3d& start, const VkGePoint3d& end) {
  auto grid = VkRxObjectImpl<VkHvGrid>::createObject();
  grid->setCurve(new VkGeLineSeg3d(start, end));
  return WQ_IFCEXPORT::GridPtr(grid.get());
}

// The first and third lines run in opposite senses of one direction and make one family; the
// second and fourth make the other. Two lines pass through (16, 12), one from each family. The
// line y = 13 misses the centre by 1 and the line y = x by about 2.8, so each family keeps one
// line.
TEST(GridSystemLines, LinesThroughACentreAreTakenFromTheirFamilies) {
  using namespace WQ_IFCEXPORT;
  GridSystemLines lines;
  // Through (16, 12) at 225 degrees, its end rounded to six decimals as authors write it.
  ASSERT_TRUE(lines.add(gridLine({16, 12, 0}, {13.171573, 9.171573, 0})));
  ASSERT_TRUE(lines.add(gridLine({12, 12, 0}, {16, 12, 0})));
  ASSERT_TRUE(lines.add(gridLine({0, 0, 0}, {10, 10, 0})));  // parallel to the first, not through the centre
  ASSERT_TRUE(lines.add(gridLine({0, 13, 0}, {10, 13, 0})));
  // Counted before the lines are taken and again after, since taking lines changes the families in
  // place.
  EXPECT_EQ(lines.families().size(), 2u);
  EXPECT_EQ(lines.takeLinesThrough({16, 12, 0}).size(), 2u);
  ASSERT_EQ(lines.families().size(), 2u);
  EXPECT_EQ(lines.families()[0].grids.size(), 1u);
  EXPECT_FALSE(lines.add(VkRxObjectImpl<VkHvGrid>::createObject().get())) << "a grid without a curve";
}

TEST(Grids, OppositeLinesShareTheirAxisFamilyAndSquareFamiliesMakeOneGrid) {
  // +X, -X and +Y: the X lines are one family, so the grid has U and V but no W.
  DrawingRun run(grids({grid(100, "1", line(0, 0, 10000, 0)), grid(101, "2", line(10000, 4000, 0, 4000)),
                        grid(102, "A", line(0, 0, 0, 8000))}),
                 kIfc4);
  run.run();
  ASSERT_EQ(run.count("IfcGrid"), 2u);  // one on each storey
  // Both storeys hold the same three lines, so either instance would do for the checks.
  const VkDAIObjectId ground = run.instances("IfcGrid")[0];
  EXPECT_EQ(run.axisTags(ground, "UAxes"), tags({"1", "2"}));
  EXPECT_EQ(run.axisTags(ground, "VAxes"), tags({"A"}));
  EXPECT_FALSE(run.isSet(ground, "WAxes"));
  const VkArray<VkDAIObjectId> u = run.refs(ground, "UAxes");
  EXPECT_TRUE(run.flag(u[0], "SameSense"));
  EXPECT_FALSE(run.flag(u[1], "SameSense"));
}

// The angles 0, 45, 60 and 100 differ by 15, 40, 45, 55, 60 and 100 degrees, never by 90, so no
// square pair decides the choice and the families are taken in the order of their lines. The lone
// line and the arc must not stop the system that can be written.
TEST(Grids, WhatMakesNoAxisIsLeftOutWithAMessageAndTheRestGoesOn) {
  // One direction alone in its system; an arc without a line through its centre; four directions
  // of which none is square to another: three make U, V and W, the fourth is left.
  DrawingRun run(
      grids({grid(100, "L1", line(0, 0, 10000, 0), "Lone"), grid(101, "R1", arc(50000, 50000, 3000), "Arcs"),
             grid(102, "D0", lineAt(0, 0, 20000), "Four"), grid(103, "D45", lineAt(45, 0, 20000), "Four"),
             grid(104, "D60", lineAt(60, 0, 20000), "Four"),
             grid(105, "D100", lineAt(100, 0, 20000), "Four")}),
      kIfc4);
  run.run();
  const std::wstring& printed = run.printed();
  for (const wchar_t* message :
       {L"Grid ID 100 (L1) of grid Lone is not exported: no grid line of another direction is left for it.",
        L"Grid ID 101 (R1) of grid Arcs is not exported: no grid line runs through the centre of its arc.",
        L"Grid ID 105 (D100) of grid Four is not exported: no grid line of another direction is left for "
        L"it."}) {
    // The messages are wide strings, so the failing one is turned into UTF-8 for the narrow test
    // output.
    EXPECT_NE(printed.find(message), std::wstring::npos) << VkString(message).toUtf8();
  }
  // Lone and Arcs give no grid, so the two instances are Four on each storey and the first can be
  // read without a search.
  ASSERT_EQ(run.count("IfcGrid"), 2u);
  const VkDAIObjectId four = run.instances("IfcGrid")[0];
  EXPECT_EQ(run.text(four, "Name"), "Four");
  EXPECT_EQ(run.axisTags(four, "UAxes"), tags({"D0"}));
  EXPECT_EQ(run.axisTags(four, "VAxes"), tags({"D45"}));
  EXPECT_EQ(run.axisTags(four, "WAxes"), tags({"D60"}));
}

// The lines at 0, 90 and 45 degrees would be three families in a straight grid. Here passing
// through the common centre of the arcs joins them in V whatever their direction, and the arcs
// make U in the order given.
TEST(Grids, ARadialGridHasItsArcsAsUAndItsLinesThroughTheCentreAsV) {
  DrawingRun run(
      grids({grid(100, "R1", arc(0, 0, 3000), "Radial"), grid(101, "R2", arc(0, 0, 6000), "Radial"),
             grid(102, "RA", line(0, 0, 8000, 0), "Radial"), grid(103, "RB", line(0, 0, 0, 8000), "Radial"),
             grid(104, "RC", lineAt(45, 0, 0), "Radial")}),
      kIfc4, false);
  run.run();
  ASSERT_EQ(run.count("IfcGrid"), 2u);
  const VkDAIObjectId radial = run.instances("IfcGrid")[0];
  EXPECT_EQ(run.axisTags(radial, "UAxes"), tags({"R1", "R2"}));
  EXPECT_EQ(run.axisTags(radial, "VAxes"), tags({"RA", "RB", "RC"}));
  // Lines that are not parallel to the first run in a sense of their own.
  const VkArray<VkDAIObjectId> v = run.refs(radial, "VAxes");
  // RA is the line the others are measured against. RB runs along +Y, neither with nor against it,
  // and is written as reversed.
  EXPECT_TRUE(run.flag(v[0], "SameSense"));
  EXPECT_FALSE(run.flag(v[1], "SameSense"));
}

// The pairs lie 20 m apart and each has one line in either direction, so each system can be
// written alone. Main and Other stand on both storeys, High and Low on one, which makes six grids.
TEST(Grids, GroupByLevelAndSystemNameIgnoringCase) {
  DrawingRun run(
      grids({grid(100, "A", line(0, 0, 0, 8000), "Main"), grid(101, "1", line(0, 0, 8000, 0), "MAIN"),
             grid(102, "B", line(20000, 0, 20000, 8000), "Other"),
             grid(103, "2", line(20000, 0, 28000, 0), "Other"),
             // Standing from 0.7e-9 ft below L1 upwards: on L1 only.
             grid(104, "C", line(40000, 0, 40000, 8000), "High", "[2999.9999998, 9000]"),
             grid(105, "3", line(40000, 0, 48000, 0), "High", "[2999.9999998, 9000]"),
             // Ending 2.3e-9 ft below L1: on L0 only.
             grid(106, "D", line(60000, 0, 60000, 8000), "Low", "[-1000, 2999.9999993]"),
             grid(107, "4", line(60000, 0, 68000, 0), "Low", "[-1000, 2999.9999993]")}),
      kIfc4);
  run.run();
  unsigned main = 0, other = 0, high = 0, low = 0;
  std::set<std::string> globalIds;
  for (const VkDAIObjectId& grid : run.instances("IfcGrid")) {
    const std::string name = run.text(grid, "Name");
    globalIds.insert(run.text(grid, "GlobalId"));
    // A comparison adds 1 or 0. The grid takes the spelling of its first line: were it named MAIN,
    // it would be counted nowhere and main would stay 0.
    main += name == "Main";
    other += name == "Other";
    high += name == "High";
    low += name == "Low";
    if (name == "Main") {
      // Two axes show that the lines under Main and MAIN came together; kept apart, each would be
      // a single direction and give no grid.
      EXPECT_EQ(run.refs(grid, "UAxes").size() + run.refs(grid, "VAxes").size(), 2u);
    }
  }
  EXPECT_EQ(main, 2u);
  EXPECT_EQ(other, 2u);
  EXPECT_EQ(high, 1u);
  EXPECT_EQ(low, 1u);
  // Main on one storey and Main on the other come from the same lines and share a name, so the
  // level has to play a part in the GlobalId. Six different ones are expected.
  EXPECT_EQ(globalIds.size(), run.count("IfcGrid")) << "each grid on each storey has a GlobalId of its own";
}

TEST(Grids, AGridLineOfAnotherTypeIsLeftOutAndAGridWithoutVAxesIsNotWritten) {
  DrawingRun run(grids({grid(100, "A", line(0, 0, 0, 8000)), grid(101, "1", line(0, 0, 8000, 0))}), kIfc4);
  // A type of another kind than a grid type, as a database may hold one.
  run.database().getObjectId(101, false).openAs<VkHvGrid>()->setTypeId(run.database().getObjectId(64, false));
  // The type is exchanged on the loaded element, so this has to follow the change.
  run.run();
  EXPECT_EQ(run.count("IfcGrid"), 0u);
  EXPECT_EQ(run.count("IfcGridAxis"), 0u) << "nothing is written for a grid that cannot be";
  EXPECT_NE(run.printed().find(L"Grid ID 101 (1) of grid Default Grid is not exported"), std::wstring::npos);
  EXPECT_NE(run.printed().find(L"Grid ID 100 (A) of grid Default Grid is not exported: no line of another "
                               L"direction can be written with it."),
            std::wstring::npos);
}

// Without a view these two lines give a grid on each storey, as in the tests above; the single
// grid shows that the view narrows the levels.
TEST(Grids, AnExportViewWithAnUnderlayPutsTheGridsOnTheUnderlayLevelOnly) {
  DrawingRun run(grids({grid(100, "A", line(0, 0, 0, 8000)), grid(101, "1", line(0, 0, 8000, 0))}), kIfc4);
  run.options().m_VisibleOnly = true;
  run.options().m_FilterViewId = 51;
  run.run();
  ASSERT_EQ(run.count("IfcGrid"), 1u);
}

// The curve sets of the footprint are styled with the grid type's colour
// and its pen's width, the width only where plan drawings are exported.
struct StyleCase {
  // Names the case in the failure messages, since the parameters themselves are hard to tell apart
  // there.
  const char* what;
  int fileVersion;
  bool planDrawings;
  int type;
  bool styled;
  double width;  // 0: none written
};

class GridStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(GridStyles, FollowTheGridTypeTheSchemaAndTheOption) {
  const StyleCase& c = GetParam();
  std::string a = grid(100, "A", line(0, 0, 0, 8000)), b = grid(101, "1", line(0, 0, 8000, 0));
  // The ten characters replaced are exactly "type": 61 with its quotes, so the search depends on
  // how grid() spells that member. If it were not found, replace would throw std::out_of_range.
  // Both lines get the type, so the expected style is the same for the whole grid.
  for (std::string* g : {&a, &b})
    g->replace(g->find(R"("type": 61)"), 10, R"("type": )" + std::to_string(c.type));
  DrawingRun run(a + ", " + b, c.fileVersion, c.planDrawings);
  run.run();
  ASSERT_GE(run.count("IfcGrid"), 1u) << c.what;
  const VkDAIObjectId grid = run.instances("IfcGrid")[0];
  const VkDAIObjectId footprint = run.refs(run.ref(grid, "Representation"), "Representations")[0];
  EXPECT_EQ(run.text(footprint, "RepresentationIdentifier"), "FootPrint") << c.what;
  // The first curve stands for its set. The Reference View gets an indexed poly curve for the same
  // straight line that is a trimmed curve in the other schemas.
  for (const VkDAIObjectId& set : run.refs(footprint, "Items")) {
    const VkDAIObjectId curve = run.refs(set, "Elements")[0];
    EXPECT_EQ(run.entityName(curve),
              c.fileVersion == kIfc4ReferenceView ? "IfcIndexedPolyCurve" : "IfcTrimmedCurve")
        << c.what;
    const VkDAIObjectId style = run.styleOf(set);
    // An assertion, because the style is read below; an unstyled set ends its checks with the next
    // line.
    ASSERT_EQ(!style.isNull(), c.styled) << c.what;
    if (!c.styled) continue;
    // A width of 0 in the case means the attribute must be unset, not written as 0.
    EXPECT_EQ(run.isSet(style, "CurveWidth"), c.width > 0) << c.what;
    if (c.width > 0) {
      EXPECT_NEAR(run.measure(style, "CurveWidth"), c.width, 1e-9) << c.what;
    }
    const VkDAIObjectId colour = run.ref(style, "CurveColour");
    // Type 61 is orange, with red 255 and green 128 of 255, about 0.502; type 62 has neither red
    // nor green.
    EXPECT_NEAR(run.real(colour, "Red"), c.type == 61 ? 1.0 : 0.0, 1e-9) << c.what;
    EXPECT_NEAR(run.real(colour, "Green"), c.type == 61 ? 128 / 255.0 : 0.0, 1e-9) << c.what;
  }
}

// Pen 2 is 0.25 mm wide. Leaving out the plan drawings or using a pen that is not in the table
// drops the width alone and keeps the colour, while the Reference View drops the whole style.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridStyles,
    ::testing::Values(StyleCase{"pen 2 of the table", kIfc4, true, 61, true, 0.25},
                      StyleCase{"before IFC4", kIfc2x3, true, 61, true, 0.25},
                      StyleCase{"without plan drawings", kIfc4, false, 61, true, 0.0},
                      StyleCase{"a pen the table does not hold", kIfc4, true, 62, true, 0.0},
                      StyleCase{"the Reference View", kIfc4ReferenceView, true, 61, false, 0.0}));

}  // namespace
