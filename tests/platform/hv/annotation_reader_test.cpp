// Grids, line styles, text notes and filled regions as the model file gives
// them: their types, the patterns and pens they are drawn with, and the
// cells, planes and boundaries the exporters read.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_annotation_types.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_patterns.h"
#include "hv/vk_hv_pen_widths.h"
#include "hv/vk_hv_sketch.h"
#include "hv/vk_hv_view.h"
#include "hv_test_support.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
namespace P = VkHv::BuiltInParameter;
namespace A = VkHv::TextAlignment;
// Multiplying by this turns a millimetre figure of the plan into the feet the database answers in:
// a level at 3000 mm is expected at 3000 / 304.8, about 9.84 ft. The tests keep the file's own
// figures visible and convert only in the comparison.
constexpr double kMm = 1.0 / 304.8;  // feet

// A plan of annotations in millimetres: two line styles (one a sub-style
// taking its parent's pattern), a grid type, a text type, a hatched and a
// solid filled region type.
const char* kPlan = R"({"version": 1, "units": {"length": "mm", "angle": "deg"},
  "lineWeights": [0.1, 0.25, 0.5],
  "linePatterns": [{"id": 1, "name": "Dash Dot",
                    "segments": [{"kind": "dash", "length": 6}, {"kind": "space", "length": 2},
                                 {"kind": "dot"}, {"kind": "space", "length": 2}]}],
  "fillPatterns": [{"id": 2, "name": "Crosshatch",
                    "grids": [{"angle": 45, "origin": [10, 20], "spacing": 3},
                              {"angle": -45, "spacing": 3, "shift": 1.5, "dashes": [2, 1]}]},
                   {"id": 3, "name": "Solid fill"}],
  "categories": [{"id": 4, "name": "Dash Dot Lines", "parent": "LINES", "lineColor": [0, 0, 160],
                  "linePattern": 1, "lineWeight": 3},
                 {"id": 5, "name": "Thin Dash Dot", "parent": 4, "lineWeight": 1}],
  "levels": [{"id": 6, "name": "L0", "elevation": 0}, {"id": 7, "name": "L1", "elevation": 3000}],
  "views": [{"id": 8, "name": "L1 plan", "kind": "floorPlan", "level": 7, "scale": 50, "underlayLevel": 6},
            {"id": 9, "name": "3D", "kind": "3d"}],
  "families": [{"id": 10, "name": "Grid", "kind": "system", "category": "GRIDS",
                "types": [{"id": 11, "name": "Grid 2", "lineWeight": 2, "color": [255, 128, 0]}]},
               {"id": 12, "name": "Text", "kind": "system", "category": "TEXT_NOTES",
                "types": [{"id": 13, "name": "Text 2.5", "font": "Arial", "size": 2.5, "color": [0, 0, 255]}]},
               {"id": 14, "name": "Filled region", "kind": "system", "category": "DETAIL_ITEMS",
                "types": [{"id": 15, "name": "Hatch", "fillPattern": 2, "color": [10, 20, 30]},
                          {"id": 16, "name": "Plain"}]}],
  "elements": [
    {"id": 20, "class": "grid", "name": "A", "type": 11, "curve": {"start": [0, 0, 0], "end": [0, 9000, 0]}},
    {"id": 21, "class": "grid", "name": "R1", "elevations": [-100, 3100],
     "curve": {"start": [5000, 0, 0], "through": [0, 5000, 0], "end": [-5000, 0, 0]}},
    {"id": 22, "class": "sketchPlane", "name": "Wall face", "origin": [0, 0, 1000],
     "xAxis": [1, 0, 0], "yAxis": [0, 0, 1]},
    {"id": 23, "class": "modelCurve", "category": 5, "sketchPlane": 22,
     "curve": {"start": [0, 0, 1000], "end": [2000, 0, 1000]}},
    {"id": 24, "class": "modelCurve", "view": 8, "curve": {"start": [0, 0, 3000], "end": [10, 0, 3000]}},
    {"id": 25, "class": "sketch", "name": "Floor boundary"},
    {"id": 26, "class": "modelCurve", "sketch": 25, "curveType": "reference",
     "curve": {"start": [0, 0, 0], "end": [10, 0, 0]}},
    {"id": 27, "class": "textNote", "view": 8, "type": 13, "text": "Entrance", "width": 40, "height": 5,
     "origin": [100, 200, 3000], "rotation": 90, "align": "right", "verticalAlign": "bottom"},
    {"id": 28, "class": "textNote", "view": 8, "text": "Old file", "width": 10, "height": 5, "align": 1},
    {"id": 29, "class": "filledRegion", "view": 8, "type": 15,
     "boundary": [[{"start": [0, 0, 3000], "end": [4000, 0, 3000]}, {"start": [4000, 0, 3000], "end": [4000, 3000, 3000]},
                   {"start": [4000, 3000, 3000], "end": [0, 3000, 3000]}, {"start": [0, 3000, 3000], "end": [0, 0, 3000]}],
                  [{"start": [1000, 1000, 3000], "end": [1000, 2000, 3000]},
                   {"start": [1000, 2000, 3000], "through": [1500, 2500, 3000], "end": [2000, 2000, 3000]},
                   {"start": [2000, 2000, 3000], "end": [1000, 1000, 3000]}]]}
  ]})";

// One database is read from kPlan and shared by every test of the fixture. The tests only look at
// it: one that changed an element would change what the tests after it see, and their order would
// begin to matter.
class HvAnnotations : public ::testing::Test {
 protected:
  // Runs once before the first test of the fixture, so db is set before at() or styleOf() use it.
  static void SetUpTestSuite() { db = hvtest::readText(kPlan); }
  // Gives up the reference while the program still runs. Left to the destruction of statics, it
  // would go at a moment whose order against other source files' statics is unspecified.
  static void TearDownTestSuite() { db = nullptr; }
  template <class T>
  static VkSmartPtr<T> at(VkHvHandle handle) {
    // The ids written in kPlan serve as handles, so at<VkHvGrid>(20) opens the element with "id":
    // 20. The class is the caller's claim, and the tests that doubt it check the pointer first.
    return db->getObjectId(handle, false).openAs<T>();
  }
  static int integerParam(VkHvHandle handle, P::Enum param) {
    // None of the expected values is -1, so a parameter that could not be read also shows in the
    // caller's comparison.
    int value = -1;
    EXPECT_EQ(at<VkHvElement>(handle)->getParam(param, value), eOk);
    return value;
  }
  // The style is taken from the geometry the element draws, not looked up by its category. A test
  // using it thus covers the whole way from the file's category to what an exporter would draw
  // with.
  static VkSmartPtr<VkHvGStyleElem> styleOf(VkHvHandle element) {
    const auto geometry = at<VkHvElement>(element)->getGeometry(VkHvGeometryOptions());
    return geometry->getGStyleId().openAs<VkHvGStyleElem>();
  }
  static VkHvDatabasePtr db;
};
VkHvDatabasePtr HvAnnotations::db;

// Grid 20 has a type and a straight curve but no elevations. Grid 21 has elevations and a curve
// with a "through" point, which makes it an arc.
TEST_F(HvAnnotations, GridsKeepTheirTypeCurveAndLevelRange) {
  const auto grid = at<VkHvGrid>(20);
  ASSERT_TRUE(grid->getTypeID().openAs<VkHvGridAttributes>());
  EXPECT_EQ(integerParam(11, P::kGridLineWeight), 2);
  // Colours are packed with red in the lowest byte, then green, then blue. The type's [255, 128,
  // 0] becomes 255 + 128 * 256 = 33023; the shift binds tighter than the bar, so no parentheses
  // are needed.
  EXPECT_EQ(integerParam(11, P::kGridLineColor), 255 | 128 << 8);
  EXPECT_EQ(grid->getCurve()->isA(), VkHvGLine::desc());
  EXPECT_FALSE(grid->getLevelInterval().isBoundedBelow());  // no elevations: every level
  const auto arc = at<VkHvGrid>(21);
  ASSERT_EQ(arc->getCurve()->isA(), VkHvGArc::desc());
  // The file gives no centre, so it has to follow from the three points: (5000, 0), (0, 5000) and
  // (-5000, 0) are all 5000 from the origin.
  EXPECT_TRUE(VkHvGArc::cast(arc->getCurve().get())->getCenter().isEqualTo(VkGePoint3d(0, 0, 0)));
  EXPECT_NEAR(arc->getLevelInterval().upperBound(), 3100 * kMm, 1e-12);
}

TEST_F(HvAnnotations, LineWeightsAndPatternsAreInternalLengths) {
  // The pens are reached in steps: the database's manager object holds the id of an element, the
  // element holds the table, and the table holds the pens used for drafting.
  const auto info =
      VkHvPenWidthTableInfo::cast(db->getAppInfo(VkHv::ManagerType::kPenWidthTableInfo, false).get());
  ASSERT_TRUE(info);
  const VkHvPenInfoForScale& pens =
      info->getPenWidthTableElemId().openAs<VkHvPenWidthTableElem>()->getPenWidthTable()->getDraftPenInfo();
  // Pens are numbered from 1 in the order of "lineWeights", so pen 2 of [0.1, 0.25, 0.5] is 0.25
  // mm wide.
  EXPECT_NEAR(pens.getPen(2), 0.25 * kMm, 1e-15);
  // Numbers just outside the three pens, 0 below and 4 above, answer with a zero width.
  EXPECT_EQ(pens.getPen(0), 0.0);
  EXPECT_EQ(pens.getPen(4), 0.0);
  const auto& segments = at<VkHvLinePatternElem>(1)->getLinePattern()->getSegs();
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[0].type, VkHvLinePatternSegment::kDash);
  EXPECT_NEAR(segments[0].value, 6 * kMm, 1e-15);
  // Only the type is checked here, as the file gives a dot no length.
  EXPECT_EQ(segments[2].type, VkHvLinePatternSegment::kDot);
  EXPECT_EQ(segments[3].type, VkHvLinePatternSegment::kSpace);
  const auto& grids = at<VkHvFillPatternElem>(2)->getFillPattern()->getFillGrids();
  ASSERT_EQ(grids.size(), 2u);
  // The file declares its angles in degrees; the pattern keeps them in radians, so 45 is read as
  // pi / 4.
  EXPECT_NEAR(grids[0].getAngle(), std::numbers::pi / 4, 1e-12);
  EXPECT_NEAR(grids[0].getOrigin().y, 20 * kMm, 1e-15);
  EXPECT_NEAR(grids[1].getDeltasItem(0), 1.5 * kMm, 1e-15);  // along the lines
  EXPECT_NEAR(grids[1].getDeltasItem(1), 3 * kMm, 1e-15);    // between them
  // The two entries of "dashes" become two segments. The first grid has no dashes, and its list
  // stays empty.
  EXPECT_EQ(grids[1].getSegments().size(), 2u);
  EXPECT_TRUE(grids[0].getSegments().isEmpty());
  // A fill pattern listed without grids still becomes an element holding a pattern, one with no
  // grids in it.
  EXPECT_TRUE(at<VkHvFillPatternElem>(3)->getFillPattern()->getFillGrids().isEmpty());
}

// Curve 23 is in category 5, which gives only a weight of its own. Its pattern and colour are
// missing there and come from category 4, the parent, while the parent's weight of 3 must not
// replace the 1 that category 5 states.
TEST_F(HvAnnotations, ALineIsDrawnInTheStyleOfItsCategoryWhichTakesWhatItLacksFromItsParent) {
  const auto style = styleOf(23);
  ASSERT_TRUE(style);
  // The style belongs to the sub-category itself, even though two of its three values come from
  // the parent.
  EXPECT_EQ(style->getGStyleCategoryId().getHandle(), 5);
  EXPECT_EQ(style->getPenNumber(), 1);
  EXPECT_EQ(style->getLinePatternId().getHandle(), 1);
  EXPECT_EQ(style->getGStyleColor(), VkHvCmColor(0, 0, 160));
  // A line of the plain Lines category: solid, pen 1.
  const auto plain = styleOf(24);
  ASSERT_TRUE(plain);
  // A solid line is expressed by a null pattern id, so whoever reads the style must test the id
  // before opening it.
  EXPECT_TRUE(plain->getLinePatternId().isNull());
  EXPECT_EQ(plain->getPenNumber(), 1);
}

// The three curves differ in what they hang on: 23 on a sketch plane, 24 in a view, 26 in a
// sketch.
TEST_F(HvAnnotations, CurvesKnowTheirPlaneTheirUseAndTheirSketch) {
  const auto wallFace = at<VkHvCurveElem>(23);
  // Neither this curve nor 24 states a "curveType". The one with a view becomes a detail line, the
  // one without a model line; 26 states "reference" and gets that.
  EXPECT_EQ(wallFace->getReferenceType(), VkHv::CurveElementType::kModelLine);
  EXPECT_EQ(wallFace->getHeaderCategoryId().getHandle(), 5);
  VkSmartPtr<VkHvPlane> plane;
  ASSERT_EQ(wallFace->getSketchPlaneId().openAs<VkHvSketchPlane>()->getGeomPlane(plane), eOk);
  // The normal is derived as xAxis cross yAxis: (1, 0, 0) x (0, 0, 1) = (0, -1, 0). Swapping the
  // axes in the file would turn the plane round.
  EXPECT_TRUE(plane->getNormal().isEqualTo(VkGeVector3d(0, -1, 0)));
  EXPECT_NEAR(plane->getOrigin().z, 1000 * kMm, 1e-12);
  // Belonging to a sketch is recorded as a cell on the curve, so a curve outside any sketch has
  // none.
  EXPECT_TRUE(wallFace->getCellList().getCells().isEmpty());
  const auto detail = at<VkHvCurveElem>(24);
  EXPECT_EQ(detail->getReferenceType(), VkHv::CurveElementType::kDetailLine);
  // Without a "category" the curve falls back to the built-in Lines.
  EXPECT_EQ(detail->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kLines);
  EXPECT_TRUE(detail->getSketchPlaneId().isNull());
  const auto sketched = at<VkHvCurveElem>(26);
  EXPECT_EQ(sketched->getReferenceType(), VkHv::CurveElementType::kReferenceLine);
  // The search goes by exact class, so a cell of a derived class would not be found. The cell's
  // group id must then lead to the sketch.
  const auto membership = sketched->getCellList().firstOfExactClass<VkHvSketchMembership>();
  ASSERT_TRUE(membership);
  EXPECT_TRUE(membership->getGroupId().openAs<VkHvSketch>());
}

// Note 27 fills in every field the reader takes for its placing, while note 28 leaves out type,
// origin and rotation, to show what stands in for them.
TEST_F(HvAnnotations, TextNotesStandAtTheirAlignmentPointWithTheirTypesFont) {
  const auto note = at<VkHvTextNote>(27);
  EXPECT_EQ(note->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kTextNotes);
  EXPECT_EQ(note->getText(), VkString(L"Entrance"));
  EXPECT_NEAR(note->getWidth(), 40 * kMm, 1e-15);
  EXPECT_TRUE(note->getOrigin().isEqualTo(VkGePoint3d(100 * kMm, 200 * kMm, 3000 * kMm)));
  // A rotation of 90 degrees turns the writing direction from X to Y, and the up direction turns
  // with it, from Y to -X.
  EXPECT_TRUE(note->getBaseDirection().isEqualTo(VkGeVector3d(0, 1, 0)));
  EXPECT_TRUE(note->getUpDirection().isEqualTo(VkGeVector3d(-1, 0, 0)));
  EXPECT_EQ(note->getHorzAlign(), A::kRight);
  EXPECT_EQ(note->getVertAlign(), A::kBottom);
  const auto type = note->getAttrId().openAs<VkHvTextElementAttributes>();
  ASSERT_TRUE(type);
  VkString font;
  double size = 0;
  // Font, size and colour are kept on the type as parameters and not on the note, so they are read
  // through the note's attribute id.
  EXPECT_EQ(type->getParam(P::kTextFont, font), eOk);
  EXPECT_EQ(font, VkString(L"Arial"));
  EXPECT_EQ(type->getParam(P::kTextSize, size), eOk);
  EXPECT_NEAR(size, 2.5 * kMm, 1e-15);
  // Blue is the highest of the three colour bytes: [0, 0, 255] becomes 255 * 65536 = 16711680.
  EXPECT_EQ(integerParam(13, P::kTextColor), 255 << 16);
  // A note of a file that numbered its alignment, without a type: centred, top, along X.
  const auto old = at<VkHvTextNote>(28);
  EXPECT_EQ(old->getHorzAlign(), A::kCenter);
  EXPECT_EQ(old->getVertAlign(), A::kTop);
  EXPECT_TRUE(old->getBaseDirection().isEqualTo(VkGeVector3d::kXAxis));
  EXPECT_TRUE(old->getAttrId().isNull());
}

// The outer loop has four lines, the inner one two lines and an arc. Drawing gives one node for
// each curve, 4 + 3 = 7, and none for the fill, which has to be taken from the region's type.
TEST_F(HvAnnotations, FilledRegionsKeepTheirLoopsInOnePlaneAndDrawThem) {
  const auto region = at<VkHvFilledRegion>(29);
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
  ASSERT_EQ(region->getBoundaries(loops), eOk);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[1]->numCurves(), 3u);
  VkSmartPtr<VkHvPlane> plane;
  // The file states no plane for the region; the loop gives it from its own curves, which all lie
  // at a height of 3000 mm.
  ASSERT_EQ(loops[0]->getPlane(plane), eOk);
  EXPECT_NEAR(plane->getOrigin().z, 3000 * kMm, 1e-12);
  // What it draws: the seven curves of its loops.
  EXPECT_EQ(region->getGeometry(VkHvGeometryOptions())->nodes().size(), 7u);
  const auto hatch = region->getAttrId().openAs<VkHvFilledRegionAttributes>();
  ASSERT_TRUE(hatch);
  EXPECT_EQ(hatch->getFillPatternElemId().getHandle(), 2);
  // The single "color" of the type is read back as the background pattern colour.
  EXPECT_EQ(hatch->getBackgroundPatternColor(), VkHvCmColor(10, 20, 30));
  const auto plain = at<VkHvFilledRegionAttributes>(16);
  EXPECT_TRUE(plain->getFillPatternElemId().isNull());
  // A type without a colour answers "none", which is told apart from a real colour such as black.
  EXPECT_TRUE(plain->getBackgroundPatternColor().isNone());
}

TEST_F(HvAnnotations, PlanViewsHaveAScaleAndAnUnderlay) {
  const auto plan = at<VkHvDBViewPlan>(8);
  EXPECT_EQ(plan->getScale(), 50);
  EXPECT_EQ(plan->getIdUnderlayLevel().getHandle(), 6);
  const auto view3d = at<VkHvDBView>(9);
  // View 9 gives no scale and reads as 1:100.
  EXPECT_EQ(view3d->getScale(), 100);
}

// The model names no weights, so the pens come from the reader's own table, found by the same
// route as a given one.
TEST(HvAnnotationDatabase, AModelWithoutLineWeightsHasTheUsualPens) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"}})");
  const auto info =
      VkHvPenWidthTableInfo::cast(db->getAppInfo(VkHv::ManagerType::kPenWidthTableInfo, false).get());
  ASSERT_TRUE(info);
  const VkHvPenInfoForScale& pens =
      info->getPenWidthTableElemId().openAs<VkHvPenWidthTableElem>()->getPenWidthTable()->getDraftPenInfo();
  // A built-in table has 16 pens, from 0.1 mm to 7 mm, held in feet like those a file lists.
  EXPECT_EQ(pens.numPens(), 16);
  EXPECT_NEAR(pens.getPen(1), 0.1 * kMm, 1e-15);
  EXPECT_NEAR(pens.getPen(16), 7 * kMm, 1e-15);
}

// The objects are created directly and not read from a file, so nothing has set their plane or
// loops. Both getters report this by their status, which a caller has to check before it uses the
// result.
TEST(HvAnnotationDatabase, PlanesAndBoundariesAreAbsentUntilGiven) {
  auto plane = VkRxObjectImpl<VkHvSketchPlane>::createObject();
  VkSmartPtr<VkHvPlane> geometry;
  EXPECT_EQ(plane->getGeomPlane(geometry), eNotApplicable);
  auto region = VkRxObjectImpl<VkHvFilledRegion>::createObject();
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
  EXPECT_EQ(region->getBoundaries(loops), eNotApplicable);
}

}  // namespace
