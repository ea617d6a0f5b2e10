// vkhost exports of grids and plan drawings (option 2DPlanViewEl): the sample
// house's grids become one IfcGrid per storey and grid system with their
// axes, contained in their storey; its ground-floor plan gives annotations
// for its text notes, its dashed line and its filled regions; the focused
// sample shows grids of three directions, whole circles and ellipses, an
// upside-down text and regions of several areas. Every file passes the
// independent checkers, and a second export gives the same GlobalIds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/written_model.h"
#include "support/run_process.h"

namespace {

// One run of vkhost and the file it was asked to write. The path is worked out from the target and
// not looked up on disk, so check the exit code before opening it.
struct Written {
  ProcessResult result;
  std::string path;
};

// Runs one export and waits for its result. The name and the version both go into the target, so
// "first" in version 9 becomes first-9.ifc, and exports that differ in either can stand in one
// folder. Two exports with the same name and version share one path.
Written exportSample(const E2eFolder& folder, const std::string& sample, const std::string& fileVersion,
                     bool planDrawings, const std::string& name = "out") {
  const std::string target = folder / (name + "-" + fileVersion);
  std::vector<std::string> args{"export", samplePath(sample), "--option", "FileVersion=" + fileVersion};
  // When plan drawings are not wanted the option is left out, not set to false, so those exports
  // test what vkhost does by default.
  if (planDrawings) args.insert(args.end(), {"--option", "2DPlanViewEl=true"});
  args.insert(args.end(), {"--output", target});
  // The target is passed without an extension and vkhost adds it, so the path has to be completed
  // here to match.
  return {runProgram("vkhost", args), target + ".ifc"};
}

// The instance of the entity whose attribute holds the text.
VkDAIObjectId findBy(const WrittenModel& model, const char* entity, const char* attribute,
                     const std::string& text) {
  // The whole text must match. With several matches the first in the model's order wins, and with
  // none the id is null, which callers test before they read from it.
  for (const VkDAIObjectId& id : model.all(entity)) {
    if (model.text(id, attribute) == text) return id;
  }
  return {};
}

// The tags keep the order of the axis list, so a comparison with {"A", "B"} also fails when the
// axes are written as B, A. The family is the attribute's name, such as "UAxes".
std::vector<std::string> axisTags(const WrittenModel& model, const VkDAIObjectId& grid, const char* family) {
  std::vector<std::string> tags;
  for (const VkDAIObjectId& axis : model.refs(grid, family)) tags.push_back(model.text(axis, "AxisTag"));
  return tags;
}

// The styled item of a representation item; null when it has none.
VkDAIObjectId styledItemOf(const WrittenModel& model, const VkDAIObjectId& item) {
  // A representation item holds no reference to its style; the styled item points at it. The
  // search therefore runs over the styled items and compares their targets.
  for (const VkDAIObjectId& styled : model.all("IfcStyledItem")) {
    if (model.ref(styled, "Item") == item) return styled;
  }
  return {};
}

// The style an item is drawn with, through the style assignment before IFC4.
VkDAIObjectId styleOf(const WrittenModel& model, const VkDAIObjectId& item) {
  const VkDAIObjectId styled = styledItemOf(model, item);
  if (styled.isNull()) return {};
  // Only the first style is followed. The wrapper is recognised by its entity and not by the
  // schema, so one helper serves every version tested here.
  const VkDAIObjectId style = model.refs(styled, "Styles").first();
  if (model.entity(style) != "IfcPresentationStyleAssignment") return style;
  return model.refs(style, "Styles").first();
}

// The storey a product is contained in; null when none.
VkDAIObjectId storeyOf(const WrittenModel& model, const VkDAIObjectId& product) {
  // Containment is written as a relation that lists its products, so each relation's list is
  // searched, and the first one that holds the product gives the structure. The entity of that
  // structure is not checked here; callers compare its name.
  for (const VkDAIObjectId& relation : model.all("IfcRelContainedInSpatialStructure")) {
    const VkArray<VkDAIObjectId> elements = model.refs(relation, "RelatedElements");
    if (std::find(elements.begin(), elements.end(), product) != elements.end())
      return model.ref(relation, "RelatingStructure");
  }
  return {};
}

// Takes the items of the first representation only, which is enough for the annotations the tests
// look at.
VkArray<VkDAIObjectId> itemsOf(const WrittenModel& model, const VkDAIObjectId& product) {
  const VkDAIObjectId representation =
      model.refs(model.ref(product, "Representation"), "Representations").first();
  return model.refs(representation, "Items");
}

std::map<std::string, std::string> globalIdsOf(const WrittenModel& model, const char* entity) {
  std::map<std::string, std::string> ids;
  // Ids are appended, not assigned, because names repeat: the two grids called "Default Grid"
  // share one key that holds both ids joined. With assignment the later grid would hide a change
  // in the earlier one. The joined text also depends on the order in the file, so two exports must
  // agree on that too.
  for (const VkDAIObjectId& id : model.all(entity)) ids[model.text(id, "Name")] += model.text(id, "GlobalId");
  return ids;
}

// ifc-geometry's problems with the grids and annotations of the file.
std::vector<std::string> drawingGeometryProblems(const std::string& path) {
  const std::string tools = IFC_TOOLS_DIR;
  const std::string json = ifc_checkers::outputBeside(path, ".geometry.json");
  // Exit codes 0 and 1 both go on to the report; a higher one counts as a tool that did not run.
  // The quotes keep a path with spaces in one piece for the shell.
  if (ifc_checkers::run(tools + "/ifc-geometry/ifc-geometry '" + path + "' --json >'" + json +
                        "' 2>/dev/null") > 1)
    return {"ifc-geometry did not run"};
  // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
  // the check below turns it into a returned problem, and a caller that expects an empty list
  // fails with a readable reason.
  const nlohmann::json result = nlohmann::json::parse(readFile(json), nullptr, false);
  std::vector<std::string> problems;
  if (!result.is_object()) return {"ifc-geometry wrote no report"};
  for (const nlohmann::json& problem : result["problems"]) {
    const std::string text = problem.dump();
    // The problem's whole JSON text is searched, so longer names with the same beginning count as
    // well, for example IfcGridAxis and IfcAnnotationFillArea.
    if (text.find("IfcGrid") != std::string::npos || text.find("IfcAnnotation") != std::string::npos)
      problems.push_back(text);
  }
  return problems;
}

// Runs each test once per FileVersion. A test exports the house itself and then checks what is
// read back from the file.
class HouseDrawings : public ::testing::TestWithParam<const char*> {
 protected:
  // The parameter is a C string, so it is made a std::string to compare its characters and not its
  // address. Only "9" counts here: version 11 is held to the same trimmed arcs and styles as 4 and
  // 10.
  bool referenceView() const { return std::string(GetParam()) == "9"; }
  // The house exported in the test's schema, read back; null, the test failed, when vkhost failed.
  std::unique_ptr<WrittenModel> exportHouse(bool planDrawings) {
    const Written written = exportSample(m_folder, "house.json", GetParam(), planDrawings);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // here, and the null result lets the caller's ASSERT_TRUE stop the test before the model is
    // used.
    EXPECT_EQ(written.result.exitCode, 0) << written.result.out << written.result.err;
    return written.result.exitCode == 0 ? std::make_unique<WrittenModel>(written.path) : nullptr;
  }
  E2eFolder m_folder;
};

TEST_P(HouseDrawings, OneGridPerStoreyAndSystemWithItsAxesInItsStorey) {
  const std::unique_ptr<WrittenModel> exported = exportHouse(true);
  ASSERT_TRUE(exported);
  const WrittenModel& model = *exported;
  const VkArray<VkDAIObjectId> grids = model.all("IfcGrid");
  // Two grid systems on two storeys give 2 x 2 = 4 grids.
  ASSERT_EQ(grids.size(), 4u);
  // A multiset keeps repeated names, so the comparison at the end can ask for each storey twice,
  // whatever the order of the grids in the file. A set would shrink to two names and miss a grid
  // put on the wrong storey.
  std::multiset<std::string> storeys;
  for (const VkDAIObjectId& grid : grids) {
    const std::string system = model.text(grid, "Name");
    const VkDAIObjectId storey = storeyOf(model, grid);
    ASSERT_FALSE(storey.isNull()) << system;
    storeys.insert(model.text(storey, "Name"));
    if (system == "Radial") {
      EXPECT_EQ(axisTags(model, grid, "UAxes"), (std::vector<std::string>{"R1", "R2"}));
      EXPECT_EQ(axisTags(model, grid, "VAxes"), (std::vector<std::string>{"RA", "RB", "RC"}));
      // The arcs are arcs of a circle but in the Reference View, which writes points.
      const VkDAIObjectId arc = model.ref(model.refs(grid, "UAxes").first(), "AxisCurve");
      EXPECT_EQ(model.entity(arc), referenceView() ? "IfcIndexedPolyCurve" : "IfcTrimmedCurve");
      if (!referenceView()) {
        EXPECT_EQ(model.entity(model.ref(arc, "BasisCurve")), "IfcCircle");
      }
    } else {
      EXPECT_EQ(system, "Default Grid");
      EXPECT_EQ(axisTags(model, grid, "UAxes"), (std::vector<std::string>{"A", "B", "C", "D"}));
      EXPECT_EQ(axisTags(model, grid, "VAxes"), (std::vector<std::string>{"1", "2", "3"}));
    }
    // Both systems have two families of axes, so the third must be unset, not written as an empty
    // list.
    EXPECT_FALSE(model.isSet(grid, "WAxes")) << system;
    // The footprint: one curve set per axis, styled with the grid type's colour and pen but in the Reference
    // View.
    const VkDAIObjectId representation =
        model.refs(model.ref(grid, "Representation"), "Representations").first();
    EXPECT_EQ(model.text(representation, "RepresentationIdentifier"), "FootPrint");
    EXPECT_EQ(model.text(representation, "RepresentationType"), "GeometricCurveSet");
    const VkArray<VkDAIObjectId> sets = model.refs(representation, "Items");
    // Radial has 2 + 3 = 5 sets and the default grid 4 + 3 = 7.
    EXPECT_EQ(sets.size(), model.refs(grid, "UAxes").size() + model.refs(grid, "VAxes").size()) << system;
    for (const VkDAIObjectId& set : sets) {
      ASSERT_EQ(model.entity(set), "IfcGeometricCurveSet");
      const VkDAIObjectId style = styleOf(model, set);
      // In the Reference View the curves are point lists and carry no style, so the width and
      // colour checks further down must be skipped.
      if (referenceView()) {
        EXPECT_EQ(model.entity(model.refs(set, "Elements").first()), "IfcIndexedPolyCurve");
        EXPECT_TRUE(style.isNull());
        continue;
      }
      ASSERT_FALSE(style.isNull()) << system;
      EXPECT_NEAR(model.real(style, "CurveWidth"), 0.25, 1e-9);  // pen 3, in millimetres
      // The file holds colours as fractions from 0 to 1, so a component of 200 out of 255 is about
      // 0.784.
      EXPECT_NEAR(model.real(model.ref(style, "CurveColour"), "Red"), 200 / 255.0, 1e-9);
    }
  }
  EXPECT_EQ(storeys,
            (std::multiset<std::string>{"Ground Floor", "Ground Floor", "First Floor", "First Floor"}));
}

TEST_P(HouseDrawings, TheGroundFloorPlansNotesLineAndRegionsAreAnnotations) {
  const std::unique_ptr<WrittenModel> exported = exportHouse(true);
  ASSERT_TRUE(exported);
  const WrittenModel& model = *exported;
  const VkArray<VkDAIObjectId> annotations = model.all("IfcAnnotation");
  // Two notes, one line and two regions make five. The exact count also catches annotations that
  // come from anywhere else in the model.
  ASSERT_EQ(annotations.size(), 5u);
  for (const VkDAIObjectId& annotation : annotations)
    EXPECT_EQ(model.text(storeyOf(model, annotation), "Name"), "Ground Floor")
        << model.text(annotation, "Name");

  // Text notes: their box alignment and one text style of their type, letters 3.5 mm at 1:100.
  const VkDAIObjectId living = findBy(model, "IfcTextLiteralWithExtent", "Literal", "Living Room");
  const VkDAIObjectId kitchen = findBy(model, "IfcTextLiteralWithExtent", "Literal", "Kitchen");
  ASSERT_FALSE(living.isNull());
  ASSERT_FALSE(kitchen.isNull());
  EXPECT_EQ(model.text(living, "BoxAlignment"), "top-left");
  EXPECT_EQ(model.text(kitchen, "BoxAlignment"), "center");
  // Both notes must share a single style instance. The count rules out a spare copy, and comparing
  // ids below shows that each note really uses this one.
  ASSERT_EQ(model.all("IfcTextStyle").size(), 1u);
  const VkDAIObjectId textStyle = model.all("IfcTextStyle").first();
  EXPECT_EQ(styleOf(model, living), textStyle);
  EXPECT_EQ(styleOf(model, kitchen), textStyle);
  EXPECT_EQ(model.text(textStyle, "Name"), "Room Label 3.5 mm");
  EXPECT_NEAR(model.real(model.ref(textStyle, "TextFontStyle"), "FontSize"), 350.0, 1e-9);

  // The dashed line: its pattern in millimetres, its pen and its colour.
  const VkDAIObjectId line = findBy(model, "IfcAnnotation", "Name", "Setting-out line:5210");
  ASSERT_FALSE(line.isNull());
  const VkDAIObjectId lineStyle = styleOf(model, itemsOf(model, line).first());
  ASSERT_EQ(model.entity(lineStyle), "IfcCurveStyle");
  // The pen width stays at its plotted size, 0.25, while the letters above are enlarged by the
  // plan's scale from 3.5 to 350.
  EXPECT_NEAR(model.real(lineStyle, "CurveWidth"), 0.25, 1e-9);
  EXPECT_NEAR(model.real(model.ref(lineStyle, "CurveColour"), "Blue"), 160 / 255.0, 1e-9);
  const VkDAIObjectId font = model.ref(lineStyle, "CurveFont");
  ASSERT_EQ(model.entity(font), "IfcCurveStyleFont");
  // One dash of 500 followed by a gap of 250, so the pattern repeats every 750 mm.
  const VkDAIObjectId dash = model.refs(font, "PatternList").first();
  EXPECT_NEAR(model.real(dash, "VisibleSegmentLength"), 500.0, 1e-9);
  EXPECT_NEAR(model.real(dash, "InvisibleSegmentLength"), 250.0, 1e-9);

  // The filled regions: the tiles with their hole and a hatched style, the rug in a solid colour.
  const VkDAIObjectId tiles =
      itemsOf(model, findBy(model, "IfcAnnotation", "Name", "Filled region:Kitchen floor tiles:5220"))
          .first();
  const VkDAIObjectId rug =
      itemsOf(model, findBy(model, "IfcAnnotation", "Name", "Filled region:Living room rug:5221")).first();
  ASSERT_EQ(model.entity(tiles), "IfcAnnotationFillArea");
  ASSERT_EQ(model.entity(rug), "IfcAnnotationFillArea");
  // The hole in the tiles is one inner boundary. A region without a hole leaves the attribute
  // unset, so its absence is tested and not a size of zero.
  EXPECT_EQ(model.refs(tiles, "InnerBoundaries").size(), 1u);
  EXPECT_FALSE(model.isSet(rug, "InnerBoundaries"));
  const VkDAIObjectId hatched = styleOf(model, tiles), solid = styleOf(model, rug);
  EXPECT_EQ(model.text(hatched, "Name"), "Diagonal Crosshatch");
  const VkArray<VkDAIObjectId> hatchings = model.refs(hatched, "FillStyles");
  // A crosshatch is two sets of parallel lines, so it needs two hatchings. The line style of the
  // second is named after the pattern with ":2" added.
  ASSERT_EQ(hatchings.size(), 2u);
  EXPECT_EQ(model.entity(hatchings[0]), "IfcFillAreaStyleHatching");
  EXPECT_EQ(model.text(model.ref(hatchings[1], "HatchLineAppearance"), "Name"), "Diagonal Crosshatch:2");
  EXPECT_EQ(model.text(solid, "Name"), "Solid fill");
  // A solid fill has the colour itself as its only fill style, with no hatching around it.
  const VkArray<VkDAIObjectId> colour = model.refs(solid, "FillStyles");
  ASSERT_EQ(colour.size(), 1u);
  EXPECT_EQ(model.entity(colour[0]), "IfcColourRgb");
  EXPECT_NEAR(model.real(colour[0], "Red"), 190 / 255.0, 1e-9);
}

TEST_P(HouseDrawings, PassTheCheckersAndKeepTheirGlobalIdsInASecondExport) {
  // Different names keep both files on disk, so that they can be open side by side for the
  // comparison.
  const Written first = exportSample(m_folder, "house.json", GetParam(), true, "first");
  const Written second = exportSample(m_folder, "house.json", GetParam(), true, "second");
  ASSERT_EQ(first.result.exitCode, 0) << first.result.out << first.result.err;
  ASSERT_EQ(second.result.exitCode, 0) << second.result.out << second.result.err;
  const WrittenModel a(first.path), b(second.path);
  for (const char* entity : {"IfcGrid", "IfcAnnotation"}) {
    // Two empty maps are equal, so without this check an export that lost all its grids or
    // annotations would pass the comparison.
    EXPECT_FALSE(globalIdsOf(a, entity).empty()) << entity;
    EXPECT_EQ(globalIdsOf(a, entity), globalIdsOf(b, entity)) << entity;
  }
  // Comparing with an empty list, not testing for emptiness, makes a failure print the text of
  // each problem.
  EXPECT_EQ(drawingGeometryProblems(first.path), std::vector<std::string>());
  expectCheckersFindNothing(first.path);
}

TEST_P(HouseDrawings, WithoutPlanDrawingsThereAreGridsWithoutWidthsAndNoAnnotations) {
  const std::unique_ptr<WrittenModel> exported = exportHouse(false);
  ASSERT_TRUE(exported);
  const WrittenModel& model = *exported;
  // Literals and fill areas are looked for as well, since they could be left in the file without
  // an annotation that uses them.
  EXPECT_TRUE(model.all("IfcAnnotation").isEmpty());
  EXPECT_TRUE(model.all("IfcTextLiteralWithExtent").isEmpty());
  EXPECT_TRUE(model.all("IfcAnnotationFillArea").isEmpty());
  EXPECT_EQ(model.all("IfcGrid").size(), 4u);
  // A width belongs to the plan drawings. Curve styles may still be there for the colour, and a
  // file that has none passes this loop.
  for (const VkDAIObjectId& style : model.all("IfcCurveStyle"))
    EXPECT_FALSE(model.isSet(style, "CurveWidth"));
}

// By vkhost's own list these are IFC2X3 Coordination View 2.0, IFC4 Reference View, IFC4 Design
// Transfer View and IFC4X3 Reference View. A new value here runs all the house tests, so
// referenceView() has to suit it.
INSTANTIATE_TEST_SUITE_P(FileVersions, HouseDrawings, ::testing::Values("4", "9", "10", "11"));

// Puts the focused sample through the checkers in each version. What the file says in detail is
// tested by FocusedSample in one version.
class FocusedDrawings : public ::testing::TestWithParam<const char*> {
 protected:
  E2eFolder m_folder;
};

TEST_P(FocusedDrawings, PassTheCheckers) {
  const Written written = exportSample(m_folder, "grids-annotations.json", GetParam(), true);
  ASSERT_EQ(written.result.exitCode, 0) << written.result.out << written.result.err;
  EXPECT_EQ(drawingGeometryProblems(written.path), std::vector<std::string>());
  expectCheckersFindNothing(written.path);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, FocusedDrawings, ::testing::Values("4", "9", "10", "11"));

// Exports the focused sample afresh before each test, in version 10 only, so the expected entities
// and values below are those of the IFC4 Design Transfer View.
class FocusedSample : public ::testing::Test {
 protected:
  void SetUp() override {
    written = exportSample(folder, "grids-annotations.json", "10", true);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the model
    // without a null check.
    ASSERT_EQ(written.result.exitCode, 0) << written.result.out << written.result.err;
    model = std::make_unique<WrittenModel>(written.path);
  }
  // Members are destroyed in reverse order, so the model goes before the folder that holds its
  // file.
  E2eFolder folder;
  Written written;
  std::unique_ptr<WrittenModel> model;
};

TEST_F(FocusedSample, ThreeDirectionsGiveUVAndWAxesAndOppositeLinesShareTheirFamily) {
  const WrittenModel& m = *model;
  const VkDAIObjectId triangular = findBy(m, "IfcGrid", "Name", "Triangular");
  ASSERT_FALSE(triangular.isNull());
  EXPECT_EQ(axisTags(m, triangular, "UAxes"), (std::vector<std::string>{"T1"}));
  EXPECT_EQ(axisTags(m, triangular, "VAxes"), (std::vector<std::string>{"T2"}));
  EXPECT_EQ(axisTags(m, triangular, "WAxes"), (std::vector<std::string>{"T3"}));
  // "C" is drawn against "A" and "B": one family, its axis against the family's sense.
  unsigned rectangular = 0;
  // The rectangular grid has the same name on each storey, so findBy would check just one of them.
  // The loop takes both, and the count after it shows that it did not pass by finding nothing.
  for (const VkDAIObjectId& grid : m.all("IfcGrid")) {
    if (m.text(grid, "Name") != "Default Grid") continue;
    ++rectangular;
    EXPECT_EQ(axisTags(m, grid, "UAxes"), (std::vector<std::string>{"A", "B", "C"}));
    std::vector<bool> senses;
    for (const VkDAIObjectId& axis : m.refs(grid, "UAxes")) senses.push_back(m.flag(axis, "SameSense"));
    // The flags stand in the order of the tags, so the false one belongs to "C".
    EXPECT_EQ(senses, (std::vector<bool>{true, true, false}));
  }
  EXPECT_EQ(rectangular, 2u);  // on both storeys
}

TEST_F(FocusedSample, GridLinesThatMakeNoAxisAreLeftOutWithAMessage) {
  // SetUp has already required exit code 0, so leaving out a grid line is reported on standard
  // output without making the export fail.
  const std::string& out = written.result.out;
  EXPECT_NE(out.find("Grid ID 5130 (X1) of grid Lone is not exported: no grid line of another direction"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Grid ID 5131 (X2) of grid Lone is not exported: no grid line runs through the centre"),
            std::string::npos)
      << out;
  // With its lines refused, the grid must be gone altogether and not remain as an IfcGrid without
  // axes.
  EXPECT_TRUE(findBy(*model, "IfcGrid", "Name", "Lone").isNull());
}

TEST_F(FocusedSample, WholeCirclesAndEllipsesAreWrittenUntrimmed) {
  const WrittenModel& m = *model;
  // Writing out the first pair's type lets the compiler work out the list's type, and the second
  // entry is converted to it.
  for (const auto& [name, entity] : {std::pair<const char*, const char*>{"Column circle:5152", "IfcCircle"},
                                     {"Pond:5153", "IfcEllipse"}}) {
    const VkDAIObjectId annotation = findBy(m, "IfcAnnotation", "Name", name);
    ASSERT_FALSE(annotation.isNull()) << name;
    // The element must be the conic itself. If it were trimmed, the entity found here would be
    // IfcTrimmedCurve, as for the arcs of the house's radial grid.
    EXPECT_EQ(m.entity(m.refs(itemsOf(m, annotation).first(), "Elements").first()), entity) << name;
  }
}

TEST_F(FocusedSample, ARegionOfTwoAreasGivesTwoAnnotationsAndEachColourItsStyle) {
  const WrittenModel& m = *model;
  // Sets count distinct values: two annotations with one GlobalId, or with one shared placement,
  // would give 1 and fail.
  std::set<std::string> guids;
  std::set<VkDAIObjectId> placements;
  for (const VkDAIObjectId& annotation : m.all("IfcAnnotation")) {
    if (m.text(annotation, "Name") != "Filled region:Two beds:5172") continue;
    guids.insert(m.text(annotation, "GlobalId"));
    placements.insert(m.ref(annotation, "ObjectPlacement"));
  }
  EXPECT_EQ(guids.size(), 2u);
  EXPECT_EQ(placements.size(), 2u);
  // One pattern in blue and in green: two styles, each hatching in its own colour.
  std::vector<double> greens;
  for (const VkDAIObjectId& style : m.all("IfcFillAreaStyle")) {
    if (m.text(style, "Name") != "Diagonal Crosshatch") continue;
    const VkDAIObjectId hatching = m.refs(style, "FillStyles").first();
    greens.push_back(m.real(m.ref(m.ref(hatching, "HatchLineAppearance"), "CurveColour"), "Green"));
  }
  // The order of the styles in the file is not part of the test, so the values are sorted: 60
  // comes first, then 150.
  std::sort(greens.begin(), greens.end());
  ASSERT_EQ(greens.size(), 2u);
  EXPECT_NEAR(greens[0], 60 / 255.0, 1e-9);
  EXPECT_NEAR(greens[1], 150 / 255.0, 1e-9);
}

TEST_F(FocusedSample, HatchLinesAreTheirSpacingApartInExportUnits) {
  const WrittenModel& m = *model;
  for (const VkDAIObjectId& hatching : m.all("IfcFillAreaStyleHatching")) {
    const VkDAIObjectId next = m.ref(hatching, "StartOfNextHatchLine");
    ASSERT_EQ(m.entity(next), "IfcVector");
    // The spacing must show in the vector's magnitude and again in its second direction ratio,
    // which is 300 and not a unit length of 1.
    EXPECT_NEAR(m.real(next, "Magnitude"), 300.0, 1e-9);
    const VkArray<double> ratios = m.reals(m.ref(next, "Orientation"), "DirectionRatios");
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_NEAR(ratios[1], 300.0, 1e-9);
  }
}

TEST_F(FocusedSample, AnUpsideDownTextIsWrittenTheRightWayUpWhereItWasDrawn) {
  const WrittenModel& m = *model;
  const VkDAIObjectId text = findBy(m, "IfcTextLiteralWithExtent", "Literal", "North");
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(m.text(text, "BoxAlignment"), "top-left");
  // Drawn at (11, 1) m turned half round: its top-left corner is now 15 mm x 3.5 mm at 1:100 further.
  const VkArray<double> location = m.reals(m.ref(m.ref(text, "Placement"), "Location"), "Coordinates");
  ASSERT_EQ(location.size(), 3u);
  // In millimetres the text is 15 x 100 = 1500 wide and 3.5 x 100 = 350 high. Turned half round it
  // ran to the left and upwards from its corner, so the corner that is top-left once it reads
  // upright lies at 11000 - 1500 = 9500 and 1000 + 350 = 1350.
  EXPECT_NEAR(location[0], 11000.0 - 1500.0, 1e-6);
  EXPECT_NEAR(location[1], 1000.0 + 350.0, 1e-6);
  // Without a reference direction the placement uses the default X axis, which is what makes the
  // text upright.
  EXPECT_FALSE(m.isSet(m.ref(text, "Placement"), "RefDirection"));
}

TEST_F(FocusedSample, TextsStandOnTheirStoreyInItsCoordinates) {
  const WrittenModel& m = *model;
  const VkDAIObjectId upper = findBy(m, "IfcTextLiteralWithExtent", "Literal", "Upper hall");
  ASSERT_FALSE(upper.isNull());
  // The note stands at 3.5 m, on Level 1's plan: in the storey's coordinates it is at 0.
  const VkArray<double> location = m.reals(m.ref(m.ref(upper, "Placement"), "Location"), "Coordinates");
  ASSERT_EQ(location.size(), 3u);
  // A height given in the model's coordinates would show here as 3500.
  EXPECT_NEAR(location[2], 0.0, 1e-6);
}

}  // namespace
