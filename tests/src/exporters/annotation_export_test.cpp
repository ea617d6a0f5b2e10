// Text notes, lines and filled regions as annotations: what each becomes,
// the styles they share, where they stand, and that an element refused
// leaves nothing behind.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "exporters/annotation_curve_exporter.h"
#include "exporters/text_note_exporter.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_sketch.h"
#include "hv/vk_hv_view.h"
#include "ifc/global_id.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/exporters/drawing_run.h"

using WQ_IFCEXPORT::testing::DrawingRun;

namespace {

namespace A = VkHv::TextAlignment;
// DrawingRun takes these as its file version, and the tests choose the expected entities by them.
constexpr int kIfc2x3 = 3;
constexpr int kIfc4ReferenceView = 9;
constexpr int kIfc4 = 10;

// A note of the text type given (64: Arial 2.5 mm; 65: without size) on the plan of its level.
std::string note(int id, const std::string& text, const std::string& extra = "", int level = 30,
                 int type = 64) {
  // Level 31 goes with view 51, and other levels with view 50. The default origin is added only if
  // extra does not contain the word "origin", so that the key does not stand twice in the object.
  return R"({"id": )" + std::to_string(id) + R"(, "class": "textNote", "view": )" +
         std::to_string(level == 31 ? 51 : 50) + R"(, "level": )" + std::to_string(level) + R"(, "type": )" +
         std::to_string(type) + R"(, "text": ")" + text + R"(", "width": 20, "height": 5)" +
         (extra.find("origin") == std::string::npos ? R"(, "origin": [1000, 2000, 0])" : "") + extra + "}";
}

// Both geometry and extra are raw JSON, and extra must bring its own leading comma. An extra that
// names a sketchPlane repeats the key after the default 80, so the test that does this counts on
// the later one being used.
std::string curve(int id, const std::string& geometry, const std::string& extra = "") {
  return R"({"id": )" + std::to_string(id) +
         R"(, "class": "modelCurve", "category": 20, "level": 30, "sketchPlane": 80,
             "curve": )" +
         geometry + extra + "}";
}

// Gives one closed loop of four segments, running counter-clockwise from the corner with the least
// x and y, each starting where the one before ends. For square(0, 0, 4000) the corners are (0, 0),
// (4000, 0), (4000, 4000) and (0, 4000).
std::string square(double x, double y, double side) {
  const auto p = [](double px, double py) {
    return "[" + std::to_string(px) + ", " + std::to_string(py) + ", 0]";
  };
  const auto l = [&](double x0, double y0, double x1, double y1) {
    return R"({"start": )" + p(x0, y0) + R"(, "end": )" + p(x1, y1) + "}";
  };
  return "[" + l(x, y, x + side, y) + ", " + l(x + side, y, x + side, y + side) + ", " +
         l(x + side, y + side, x, y + side) + ", " + l(x, y + side, x, y) + "]";
}

// The loops are a comma-separated list of square() results, so one region can hold several
// outlines and holes; which is which is left to the exporter.
std::string region(int id, int type, const std::string& loops) {
  return R"({"id": )" + std::to_string(id) +
         R"(, "class": "filledRegion", "view": 50, "level": 30, "type": )" + std::to_string(type) +
         R"(, "boundary": [)" + loops + "]}";
}

VkArray<double> locationOf(const DrawingRun& run, const VkDAIObjectId& placement3d) {
  return run.coordinates(run.ref(placement3d, "Location"));
}

// Text notes.

TEST(TextBoxAlignment, NamesTheCornerOrSideAndTheFactorsOfTheBox) {
  // The factors tell where in the box the anchor lies: -1 is left or bottom, 1 is right or top, 0
  // is the middle. The last row passes 0 as the horizontal alignment, for which the name ends
  // after the dash and the factor is 0.
  const struct {
    int horizontal, vertical;
    const wchar_t* text;
    double h, v;
  } cases[] = {{A::kLeft, A::kTop, L"top-left", -1, 1},         {A::kCenter, A::kTop, L"top-middle", 0, 1},
               {A::kRight, A::kBottom, L"bottom-right", 1, -1}, {A::kCenter, A::kMiddle, L"center", 0, 0},
               {A::kLeft, A::kMiddle, L"middle-left", -1, 0},   {0, A::kTop, L"top-", 0, 1}};
  for (const auto& c : cases) {
    auto text = VkRxObjectImpl<VkHvTextNote>::createObject();
    text->setAlignment(c.horizontal, c.vertical);
    // No case expects 7, so a factor that the function fails to set shows up.
    double h = 7, v = 7;
    EXPECT_EQ(WQ_IFCEXPORT::getTextBoxAlignment(*text, h, v), VkString(c.text)) << VkString(c.text).toUtf8();
    EXPECT_EQ(h, c.h) << VkString(c.text).toUtf8();
    EXPECT_EQ(v, c.v) << VkString(c.text).toUtf8();
  }
}

TEST(TextNotes, AreAnnotationsWithTheirElementsGlobalIdAndOneStyleOfTheirType) {
  for (int fileVersion : {kIfc2x3, kIfc4}) {
    DrawingRun run(
        note(100, "Hall") + ", " + note(101, "Kitchen", R"(, "align": "center", "verticalAlign": "middle")"),
        fileVersion);
    run.run();
    ASSERT_EQ(run.count("IfcAnnotation"), 2u) << fileVersion;
    const VkDAIObjectId hall = run.findBy("IfcTextLiteralWithExtent", "Literal", "Hall");
    const VkDAIObjectId kitchen = run.findBy("IfcTextLiteralWithExtent", "Literal", "Kitchen");
    EXPECT_EQ(run.text(hall, "BoxAlignment"), "top-left");
    EXPECT_EQ(run.text(kitchen, "BoxAlignment"), "center");
    // The notes differ in alignment, but that belongs to each literal and not to the style, so one
    // text style serves both.
    EXPECT_EQ(run.count("IfcTextStyle"), 1u) << fileVersion;
    EXPECT_EQ(run.styleOf(hall), run.styleOf(kitchen));
    // Before IFC4 both styled items refer to one style assignment.
    EXPECT_EQ(run.count("IfcPresentationStyleAssignment"), fileVersion == kIfc2x3 ? 1u : 0u);
    // 20 mm x 5 mm on the sheet at 1:100, letters of 2.5 mm.
    const VkDAIObjectId extent = run.ref(hall, "Extent");
    EXPECT_NEAR(run.real(extent, "SizeInX"), 2000.0, 1e-9);
    EXPECT_NEAR(run.real(extent, "SizeInY"), 500.0, 1e-9);
    EXPECT_NEAR(run.measure(run.ref(run.instances("IfcTextStyle")[0], "TextFontStyle"), "FontSize"), 250.0,
                1e-9);
    // The note's own GlobalId, the same in every export.
    const VkDAIObjectId annotation = run.instances("IfcAnnotation")[0];
    // The expected value is computed from element 100 itself, which relies on the first annotation
    // in the file being that of the first note.
    EXPECT_EQ(run.text(annotation, "GlobalId"),
              std::string(WQ_IFCEXPORT::getElementGuid(
                              run.database().getObjectId(100, false).openAs<VkHvElement>().get())
                              .view()));
  }
}

TEST(TextNotes, TakeTheirViewsScaleAndADefaultSizeForATypeWithoutOne) {
  DrawingRun run(note(100, "Hall", "", 30, 65), kIfc4);
  // The scale is changed after the model is loaded and before the run, so the sizes below prove
  // that it is read from the view during the export.
  run.database().getObjectId(50, false).openAs<VkHvDBView>()->setScale(50);
  run.run();
  const VkDAIObjectId hall = run.findBy("IfcTextLiteralWithExtent", "Literal", "Hall");
  ASSERT_FALSE(hall.isNull());
  EXPECT_NEAR(run.real(run.ref(hall, "Extent"), "SizeInX"), 1000.0, 1e-9) << "20 mm at 1:50";
  EXPECT_NEAR(run.measure(run.ref(run.instances("IfcTextStyle")[0], "TextFontStyle"), "FontSize"), 125.0,
              1e-9)
      << "2.5 mm at 1:50 for a type without size";
}

TEST(TextNotes, WithoutTextOrTypeAreRefusedBeforeAnythingIsWritten) {
  // The second note is written out by hand because note() always gives a type.
  DrawingRun run(
      note(100, "") + R"(, {"id": 101, "class": "textNote", "view": 50, "level": 30, "text": "No type",
                                       "width": 20, "height": 5})",
      kIfc4);
  run.run();
  EXPECT_EQ(run.count("IfcAnnotation"), 0u);
  EXPECT_EQ(run.count("IfcTextLiteralWithExtent"), 0u);
  EXPECT_EQ(run.count("IfcTextStyle"), 0u);
  // Both messages must appear: the refusal of note 100 does not stop the run from reaching note
  // 101.
  EXPECT_NE(run.printed().find(L"Error exporting element ID 100: The text note has no text"),
            std::wstring::npos);
  EXPECT_NE(run.printed().find(L"Error exporting element ID 101: The text note has no text type"),
            std::wstring::npos);
}

TEST(TextNotes, StandInTheirStoreysCoordinatesAndReadUpsideDownTheRightWayUp) {
  DrawingRun run(note(100, "Up", R"(, "origin": [1000, 2000, 3000])", 31) + ", " +
                     note(101, "Turned", R"(, "rotation": 180)"),
                 kIfc4);
  run.run();
  const VkArray<double> up =
      locationOf(run, run.ref(run.findBy("IfcTextLiteralWithExtent", "Literal", "Up"), "Placement"));
  EXPECT_NEAR(up[2], 0.0, 1e-9) << "3 m above the origin is the first storey's floor";
  // Turned half round, top-left aligned: written along X, its corner moved by the box (2000 x 500).
  const VkDAIObjectId turned =
      run.ref(run.findBy("IfcTextLiteralWithExtent", "Literal", "Turned"), "Placement");
  const VkArray<double> corner = locationOf(run, turned);
  // Turned by 180 degrees about its top-left corner at (1000, 2000), the box reaches 2000 towards
  // negative x and 500 towards positive y. It covers x from -1000 to 1000 and y from 2000 to 2500,
  // so its top-left corner when read upright is (-1000, 2500).
  EXPECT_NEAR(corner[0], 1000.0 - 2000.0, 1e-9);
  EXPECT_NEAR(corner[1], 2000.0 + 500.0, 1e-9);
  // Without a RefDirection the placement keeps the default X axis, which is what makes the text
  // read the right way up.
  EXPECT_FALSE(run.isSet(turned, "RefDirection"));
}

// Lines.

TEST(AnnotationCurves, OfModelAndDetailLinesOnlyThatBelongToNoOtherSketch) {
  // These lines stand outside a database and differ only in their reference type, so the first
  // four checks depend on the type alone.
  const auto lineOfType = [](int type) {
    auto line = VkRxObjectImpl<VkHvCurveElem>::createObject();
    line->setCurve(new VkGeLineSeg3d({0, 0, 0}, {1, 0, 0}));
    line->setReferenceType(type);
    return line;
  };
  namespace T = VkHv::CurveElementType;
  EXPECT_TRUE(WQ_IFCEXPORT::isExportableAnnotationCurve(*lineOfType(T::kModelLine)));
  EXPECT_TRUE(WQ_IFCEXPORT::isExportableAnnotationCurve(*lineOfType(T::kDetailLine)));
  EXPECT_FALSE(WQ_IFCEXPORT::isExportableAnnotationCurve(*lineOfType(T::kReferenceLine)));
  EXPECT_FALSE(WQ_IFCEXPORT::isExportableAnnotationCurve(*lineOfType(T::kRoomSeparation)));
  // A line with cells but no sketch membership, and one whose sketch is no sketch.
  auto withCells = lineOfType(T::kModelLine);
  // The line is of an exportable type, so it is the group membership cell alone that excludes it.
  withCells->cellList().addCell(VkRxObjectImpl<VkHvGroupMembership, VkHvCell>::createObject());
  EXPECT_FALSE(WQ_IFCEXPORT::isExportableAnnotationCurve(*withCells));
  DrawingRun run(curve(100, R"({"start": [0, 0, 0], "end": [1000, 0, 0]})", R"(, "sketch": 80)") + ", " +
                     curve(101, R"({"start": [0, 0, 0], "end": [1000, 0, 0]})", R"(, "sketch": 102)") +
                     R"(, {"id": 102, "class": "sketch"})",
                 kIfc4);
  EXPECT_FALSE(WQ_IFCEXPORT::isExportableAnnotationCurve(
      *run.database().getObjectId(100, false).openAs<VkHvCurveElem>()));
  EXPECT_TRUE(WQ_IFCEXPORT::isExportableAnnotationCurve(
      *run.database().getObjectId(101, false).openAs<VkHvCurveElem>()));
}

TEST(AnnotationCurves, AreDashedInExportUnitsWithThePensWidthAndShareTheirStyle) {
  // One curve is straight and the other an arc through three points, to show that the style does
  // not depend on the shape.
  DrawingRun run(
      curve(100, R"({"start": [0, 0, 0], "end": [1000, 0, 0]})") + ", " +
          curve(101, R"({"start": [0, 1000, 0], "through": [500, 1500, 0], "end": [1000, 1000, 0]})"),
      kIfc2x3);
  run.run();
  ASSERT_EQ(run.count("IfcAnnotation"), 2u);
  ASSERT_EQ(run.count("IfcCurveStyle"), 1u);
  // Sharing happens at the curve style: each curve still has a styled item of its own, so there
  // are two items for one style.
  EXPECT_EQ(run.count("IfcStyledItem"), 2u);
  const VkDAIObjectId style = run.instances("IfcCurveStyle")[0];
  EXPECT_EQ(run.text(style, "Name"), "Dash");
  EXPECT_NEAR(run.measure(style, "CurveWidth"), 0.5, 1e-9);  // pen 3
  const VkDAIObjectId dash = run.refs(run.ref(style, "CurveFont"), "PatternList")[0];
  EXPECT_NEAR(run.real(dash, "VisibleSegmentLength"), 500.0, 1e-9);
  EXPECT_NEAR(run.measure(dash, "InvisibleSegmentLength"), 250.0, 1e-9);
}

TEST(AnnotationCurves, StandInTheirSketchPlaneAndAreWrittenInItsCoordinates) {
  // The line starts at (5000, 5000, 0), which is also where its plane is expected to have its
  // origin. The offset must therefore appear once, in the placement, and the curve itself must
  // start at (0, 0); otherwise the line would be moved twice.
  DrawingRun run(
      curve(100, R"({"start": [5000, 5000, 0], "end": [10000, 5000, 0]})", R"(, "sketchPlane": 81)"), kIfc4);
  run.run();
  const VkDAIObjectId annotation = run.only("IfcAnnotation");
  ASSERT_FALSE(annotation.isNull());
  // The object placement holds no coordinates itself; the axis placement under RelativePlacement
  // has the Location.
  const VkDAIObjectId placement = run.ref(run.ref(annotation, "ObjectPlacement"), "RelativePlacement");
  const VkArray<double> origin = locationOf(run, placement);
  EXPECT_NEAR(origin[0], 5000.0, 1e-9);
  EXPECT_NEAR(origin[1], 5000.0, 1e-9);
  // The path runs from the curve set through its first element, a trimmed curve, to the point
  // given as its first trim.
  const VkDAIObjectId trimmed = run.refs(run.items(annotation)[0], "Elements")[0];
  const VkArray<double> start = run.coordinates(run.refs(trimmed, "Trim1")[0]);
  EXPECT_NEAR(start[0], 0.0, 1e-9);
  EXPECT_NEAR(start[1], 0.0, 1e-9);
}

TEST(AnnotationCurves, WholeCirclesAreWrittenUntrimmedAndTwoCurvesAreRefusedBeforeAnythingIsWritten) {
  DrawingRun run(curve(100, R"({"center": [0, 0, 0], "radius": 400})") + ", " +
                     curve(101, R"({"start": [0, 0, 0], "end": [1000, 0, 0]})",
                           R"(, "geometry": [{"kind": "curve", "start": [0, 0, 0], "end": [0, 1000, 0]}])"),
                 kIfc4);
  run.run();
  ASSERT_EQ(run.count("IfcAnnotation"), 1u);
  // A full circle has no two ends to trim between, so the basis curve stands in the set directly.
  EXPECT_EQ(run.entityName(run.refs(run.items(run.only("IfcAnnotation"))[0], "Elements")[0]), "IfcCircle");
  EXPECT_EQ(run.count("IfcGeometricCurveSet"), 1u) << "the refused line leaves no curve set";
  EXPECT_NE(
      run.printed().find(L"Error exporting element ID 101: The line element does not give exactly one curve"),
      std::wstring::npos);
}

// Filled regions.

TEST(FilledRegions, GiveOneAnnotationPerAreaWithItsHolesAndAGlobalIdOfItsOwn) {
  // The second square lies within the first and is a hole in it; the third starts at x = 6000,
  // beyond the first one's edge at 4000, and is an area of its own. Three loops therefore give two
  // annotations.
  DrawingRun run(
      region(100, 67, square(0, 0, 4000) + ", " + square(1000, 1000, 1000) + ", " + square(6000, 0, 1000)),
      kIfc4);
  run.run();
  const VkArray<VkDAIObjectId> annotations = run.instances("IfcAnnotation");
  ASSERT_EQ(annotations.size(), 2u);
  // The annotations are expected in the order of the outer loops, so the first is the area with
  // the hole.
  const VkDAIObjectId first = run.items(annotations[0])[0], second = run.items(annotations[1])[0];
  EXPECT_EQ(run.refs(first, "InnerBoundaries").size(), 1u);
  EXPECT_FALSE(run.isSet(second, "InnerBoundaries"));
  // Both annotations come from element 100, so they cannot both carry an identifier taken from the
  // element alone.
  EXPECT_NE(run.text(annotations[0], "GlobalId"), run.text(annotations[1], "GlobalId"));
  // Placements are not shared either, so moving one area in the file leaves the other where it is.
  EXPECT_NE(run.ref(annotations[0], "ObjectPlacement"), run.ref(annotations[1], "ObjectPlacement"));
}

TEST(FilledRegions, ShareAStylePerPatternAndColourAndHatchByTheirPatternsGrids) {
  DrawingRun run(region(100, 67, square(0, 0, 1000)) + ", " + region(101, 70, square(2000, 0, 1000)) + ", " +
                     region(102, 68, square(4000, 0, 1000)) + ", " + region(103, 69, square(6000, 0, 1000)),
                 kIfc4);
  run.run();
  ASSERT_EQ(run.count("IfcAnnotation"), 4u);
  // Blue twice shares one style; green has its own; grey is a solid fill.
  std::set<VkDAIObjectId> styles;
  for (const VkDAIObjectId& annotation : run.instances("IfcAnnotation"))
    styles.insert(run.styleOf(run.items(annotation)[0]));
  // Three distinct styles are reached from the four items and the file holds three, so no style is
  // written that nothing uses.
  EXPECT_EQ(styles.size(), 3u);
  EXPECT_EQ(run.count("IfcFillAreaStyle"), 3u);
  const VkDAIObjectId solid = run.findBy("IfcFillAreaStyle", "Name", "Solid");
  // A solid fill is the colour alone, with no hatching beside it.
  ASSERT_EQ(run.refs(solid, "FillStyles").size(), 1u);
  EXPECT_EQ(run.entityName(run.refs(solid, "FillStyles")[0]), "IfcColourRgb");
  // The second grid: lines 500 mm apart, each moved 100 mm along, dashed 20 and 10 (the lone 5 dropped).
  const VkDAIObjectId hatch = run.findBy("IfcFillAreaStyle", "Name", "Hatch");
  const VkArray<VkDAIObjectId> hatchings = run.refs(hatch, "FillStyles");
  // Each grid of the pattern gives one hatching, in the pattern's order, so index 1 is the second
  // grid; the name of its line style counts from 1 and ends in ":2".
  ASSERT_EQ(hatchings.size(), 2u);
  const VkDAIObjectId lines = run.ref(hatchings[1], "HatchLineAppearance");
  EXPECT_EQ(run.text(lines, "Name"), "Hatch:2");
  const VkArray<VkDAIObjectId> dashes = run.refs(run.ref(lines, "CurveFont"), "PatternList");
  // A pattern entry holds one dash and one gap. 20 and 10 make such a pair, while the 5 has no
  // partner, so a single entry is left.
  ASSERT_EQ(dashes.size(), 1u);
  EXPECT_NEAR(run.real(dashes[0], "VisibleSegmentLength"), 20.0, 1e-9);
  const VkDAIObjectId next = run.ref(hatchings[1], "StartOfNextHatchLine");
  ASSERT_EQ(run.entityName(next), "IfcVector");
  // The step to the next line is 100 along and 500 across, so its length is the root of 260000,
  // about 509.9. The ratios keep the unscaled 100 and 500, since a direction in IFC gives only an
  // orientation and the magnitude carries the length.
  EXPECT_NEAR(run.real(next, "Magnitude"), std::hypot(100.0, 500.0), 1e-9);
  const VkArray<double> ratios = run.reals(run.ref(next, "Orientation"), "DirectionRatios");
  ASSERT_EQ(ratios.size(), 2u);
  EXPECT_NEAR(ratios[0], 100.0, 1e-9);
  EXPECT_NEAR(ratios[1], 500.0, 1e-9);
  EXPECT_NEAR(run.real(hatchings[1], "HatchLineAngle"), -45.0, 1e-9);
}

TEST(FilledRegions, AreWrittenByIndexedCurvesInTheReferenceViewAndByRepeatFactorsBeforeIfc4) {
  DrawingRun referenceView(region(100, 67, square(0, 0, 1000)), kIfc4ReferenceView);
  referenceView.run();
  const VkDAIObjectId area = referenceView.items(referenceView.only("IfcAnnotation"))[0];
  EXPECT_EQ(referenceView.entityName(referenceView.ref(area, "OuterBoundary")), "IfcIndexedPolyCurve");
  // Checked as well because a refused element would only be printed as an error and would not stop
  // the run.
  EXPECT_EQ(referenceView.printed().find(L"Error"), std::wstring::npos);

  DrawingRun ifc2x3(region(100, 67, square(0, 0, 1000)), kIfc2x3);
  ifc2x3.run();
  const VkDAIObjectId hatching = ifc2x3.instances("IfcFillAreaStyleHatching")[0];
  const VkDAIObjectId factor = ifc2x3.ref(hatching, "StartOfNextHatchLine");
  // IFC2x3 does not allow a vector as the start of the next hatch line, so it is wrapped in a
  // repeat factor; from IFC4 the vector stands there directly.
  ASSERT_EQ(ifc2x3.entityName(factor), "IfcOneDirectionRepeatFactor");
  EXPECT_EQ(ifc2x3.entityName(ifc2x3.ref(factor, "RepeatFactor")), "IfcVector");
}

TEST(Annotations, AreNotWrittenWithoutPlanDrawingsOrWhenExcluded) {
  // One element of each kind, so that a single run covers all three exporters.
  const std::string all = note(100, "Hall") + ", " +
                          curve(101, R"({"start": [0, 0, 0], "end": [1000, 0, 0]})") + ", " +
                          region(102, 67, square(0, 0, 1000));
  // The last argument switches plan drawings off; the other runs leave it at its default.
  DrawingRun without(all, kIfc4, false);
  without.run();
  EXPECT_EQ(without.count("IfcAnnotation"), 0u);
  DrawingRun excluded(all, kIfc4);
  // Options can be changed between construction and run(), which is when they take effect.
  excluded.options().m_ExcludeList = {L"IfcAnnotation"};
  excluded.run();
  EXPECT_EQ(excluded.count("IfcAnnotation"), 0u);
  // The exclusion must come before the style is made, or the file would keep a text style without
  // a user.
  EXPECT_EQ(excluded.count("IfcTextStyle"), 0u);
}

}  // namespace
