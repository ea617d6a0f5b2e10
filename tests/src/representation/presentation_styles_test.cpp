// Styles of representation items: the material's surface style bound by an
// IfcStyledItem, curve styles, the colour list and colour map of tessellated
// face sets, and the fixed category lists of the material search.

#include <gtest/gtest.h>

#include "hv/vk_hv_database.h"
#include "ifc/category_state.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_topology.h"
#include "materials/material_lookups.h"
#include "materials/surface_styles.h"
#include "representation/face_colours.h"
#include "representation/faceted_face_lists.h"
#include "representation/styled_items.h"
#include "representation/triangulated_face_sets.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/tessellation_fixtures.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// A run of a given file version with the materials and items the style tests need. Each object has
// its own model, so the instance counts of one case do not include those of another.
class StyleRun {
 public:
  explicit StyleRun(int fileVersion) : m_run(fileVersion) {}

  GeometryRun& run() { return m_run; }
  IfcTestModel& ifc() { return m_run.ifc(); }
  VkDAI::Model* model() { return m_run.model(); }
  // The transparency is a percentage: 0 is opaque, and 40 leaves an opacity of 0.6.
  VkHvObjectId material(const VkString& name, const VkHvCmColor& color = {200, 100, 50},
                        int transparency = 0) {
    return addMaterial(m_run.hv(), name, color, transparency);
  }
  // An IfcFacetedBrep of a tetrahedron: an item that takes a surface style.
  VkDAIObjectId brep() {
    // Each call writes a new brep, so two calls give two items that can be styled separately. The
    // mesh may go out of scope afterwards, as only the id of the written entity is returned.
    const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets());
    const FaceLists faces = createFaceSets(model(), {VkSmartPtr<VkHvGNode>(mesh.get()), VkGeMatrix3d()});
    return createIfcFacetedBrep(model(), createIfcClosedShell(model(), faces[0]));
  }
  // The link is read from the item's side: the styled item names its item, and the item's inverse
  // attribute lists the styled items that do so.
  VkArray<VkDAIObjectId> styledItemsOf(const VkDAIObjectId& item) { return ifc().refs(item, kStyledByItem); }

 private:
  GeometryRun m_run;
};

TEST(StyledItemTest, FromIfc4OnEveryItemGetsItsOwnStyledItemNamingTheMaterialsOneSurfaceStyle) {
  for (const int fileVersion : {9, 10, 11}) {
    StyleRun run(fileVersion);
    const VkHvObjectId concrete = run.material(L"Concrete");
    const VkDAIObjectId first = run.brep(), second = run.brep();
    // Two items share one material. The styled item belongs to the item and is made twice; the
    // surface style belongs to the material and is made once.
    assignStyledItem(run.model(), false, first, concrete);
    assignStyledItem(run.model(), false, second, concrete);
    ASSERT_EQ(run.styledItemsOf(first).size(), 1u) << fileVersion;
    ASSERT_EQ(run.styledItemsOf(second).size(), 1u) << fileVersion;
    const VkArray<VkDAIObjectId> firstStyles = run.ifc().refs(run.styledItemsOf(first)[0], kStyles);
    ASSERT_EQ(firstStyles.size(), 1u);
    EXPECT_EQ(run.ifc().entityName(firstStyles[0]), "IfcSurfaceStyle");
    // Equal ids, not equal contents: both styled items point at the same instance.
    EXPECT_EQ(run.ifc().refs(run.styledItemsOf(second)[0], kStyles), firstStyles);
    EXPECT_EQ(instancesOf(*run.ifc().model(), "IfcSurfaceStyle").size(), 1u);
  }
}

// An item may carry one styled item only: a second style goes into the
// styles of the one it has, and the same style is not listed twice.
TEST(StyledItemTest, AnItemStyledAgainKeepsOneStyledItem) {
  struct Case {
    int fileVersion;
    const char* styleEntity;
  };
  // The entity listed in the styled item depends on the schema: before IFC4 a style assignment
  // wraps the style, later the style stands there itself.
  for (const Case& c : {Case{4, "IfcPresentationStyleAssignment"}, Case{10, "IfcSurfaceStyle"}}) {
    StyleRun run(c.fileVersion);
    const VkHvObjectId concrete = run.material(L"Concrete"), glass = run.material(L"Glass");
    const VkDAIObjectId item = run.brep();
    // The first call makes the styled item, the second finds it and adds to its styles, and the
    // third repeats a style it already has.
    assignStyledItem(run.model(), false, item, concrete);
    assignStyledItem(run.model(), false, item, glass);
    assignStyledItem(run.model(), false, item, glass);
    ASSERT_EQ(run.styledItemsOf(item).size(), 1u) << c.fileVersion;
    EXPECT_EQ(instancesOf(*run.ifc().model(), "IfcStyledItem").size(), 1u);
    const VkArray<VkDAIObjectId> styles = run.ifc().refs(run.styledItemsOf(item)[0], kStyles);
    ASSERT_GE(styles.size(), 2u) << c.fileVersion;
    for (const VkDAIObjectId& style : styles) EXPECT_EQ(run.ifc().entityName(style), c.styleEntity);
    EXPECT_NE(styles[0], styles[1]);
  }
}

TEST(StyledItemTest, BeforeIfc4TheSurfaceStyleGoesThroughAStyleAssignment) {
  StyleRun run(4);
  const VkDAIObjectId item = run.brep();
  const VkHvObjectId concrete = run.material(L"Concrete");
  assignStyledItem(run.model(), false, item, concrete);
  // The chain before IFC4 has one link more: item, styled item, style assignment, surface style.
  // Both the styled item and the assignment keep their targets in an attribute named Styles, hence
  // the same key twice.
  const VkArray<VkDAIObjectId> styles = run.ifc().refs(run.styledItemsOf(item)[0], kStyles);
  ASSERT_EQ(styles.size(), 1u);
  ASSERT_EQ(run.ifc().entityName(styles[0]), "IfcPresentationStyleAssignment");
  const VkArray<VkDAIObjectId> assigned = run.ifc().refs(styles[0], kStyles);
  ASSERT_EQ(assigned.size(), 1u);
  // Asking again for the material's style gives back the instance already written, which is what
  // makes comparing ids possible here.
  EXPECT_EQ(assigned[0], exportSurfaceStyle(run.model(), concrete));
}

TEST(StyledItemTest, ANullMaterialTakesTheRunsLastMaterial) {
  StyleRun run(10);
  const VkHvObjectId concrete = run.material(L"Concrete");
  const VkDAIObjectId item = run.brep();
  // The last material is state outside the StyleRun and would outlive it. It is set just for the
  // one call and cleared before the first assertion, because a failing ASSERT returns at once and
  // would leave it set for later tests.
  setLastMaterialId(concrete);
  assignStyledItem(run.model(), false, item, VkHvObjectId());
  setLastMaterialId(VkHvObjectId());
  ASSERT_EQ(run.styledItemsOf(item).size(), 1u);
  EXPECT_EQ(run.ifc().refs(run.styledItemsOf(item)[0], kStyles)[0],
            exportSurfaceStyle(run.model(), concrete));
}

TEST(StyledItemTest, NothingIsStyledWhenTheCallOrTheItemRulesItOut) {
  struct Case {
    const char* name;
    int fileVersion;
    bool noStyles;
    bool nullItem;
    bool pointItem;
    bool withMaterial;
  };
  // Each row takes away one condition that styling needs and leaves the others in place, so a row
  // that writes something points at the check that is missing.
  const Case cases[] = {
      {"no styles asked", 10, true, false, false, true},
      {"null item", 10, false, true, false, true},
      {"IFC2X2", 2, false, false, false, true},
      {"item of a kind without surface style", 10, false, false, true, true},
      {"no material and no last material", 10, false, false, false, false},
  };
  for (const Case& c : cases) {
    StyleRun run(c.fileVersion);
    const VkHvObjectId material = c.withMaterial ? run.material(L"Concrete") : VkHvObjectId();
    // The point is a valid item of the model but of a kind that takes no surface style; the brep
    // is one that does, so in the rows using it something else has to stop the call.
    const VkDAIObjectId item = c.nullItem    ? VkDAIObjectId()
                               : c.pointItem ? run.ifc().point(1, 2, 3)
                                             : run.brep();
    // Counted after the material and the item are made, so that only what assignStyledItem writes
    // can change it.
    const unsigned before = run.ifc().instanceCount();
    assignStyledItem(run.model(), c.noStyles, item, material);
    EXPECT_EQ(run.ifc().instanceCount(), before) << c.name;
  }
}

TEST(CurveStyleTest, TheCurveStyleIsBoundDirectlyFromIfc4OnAndNotAtAllInTheReferenceView) {
  struct Case {
    int fileVersion;
    const char* styleEntity;  // null: nothing made
  };
  // Version 9 gets no curve style, although the tests above expect a surface style there: the
  // limit concerns curves only.
  const Case cases[] = {
      {4, "IfcPresentationStyleAssignment"}, {10, "IfcCurveStyle"}, {11, "IfcCurveStyle"}, {9, nullptr}};
  for (const Case& c : cases) {
    StyleRun run(c.fileVersion);
    // A point is accepted here, while assignStyledItem turns it down, so the two calls do not
    // share one rule on which items may be styled.
    const VkDAIObjectId item = run.ifc().point(0, 0, 0);
    const VkDAIObjectId colour = createIfcColourRgb(run.model(), VkString(), 1, 0, 0);
    // The colour is made before the count, so in the case without a style the number must stay
    // exactly the same.
    const unsigned before = run.ifc().instanceCount();
    const VkDAIObjectId styled = assignCurveStyle(run.model(), item, std::nullopt, colour);
    if (!c.styleEntity) {
      EXPECT_TRUE(styled.isNull());
      EXPECT_EQ(run.ifc().instanceCount(), before);
      continue;
    }
    ASSERT_FALSE(styled.isNull()) << c.fileVersion;
    // The returned id is that of the styled item, not of the style; the style is reached through
    // its styles.
    EXPECT_EQ(run.ifc().ref(styled, kItem), item);
    const VkArray<VkDAIObjectId> styles = run.ifc().refs(styled, kStyles);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(run.ifc().entityName(styles[0]), c.styleEntity) << c.fileVersion;
  }
  StyleRun run(10);
  // A null item gives a null result even when a width is given.
  EXPECT_TRUE(assignCurveStyle(run.model(), VkDAIObjectId(), 1.0, VkDAIObjectId()).isNull());
}

TEST(CurveStyleTest, TheWidthIsWrittenUnchangedOnlyWhenGiven) {
  StyleRun run(10);
  run.run().setLengthScale(1000.0);
  const VkDAIObjectId colour = createIfcColourRgb(run.model(), VkString(), 0, 0, 1);
  // Each call styles a new point. On one shared point the second style would join the first in the
  // same styled item, and taking entry 0 would return the first style twice.
  const auto styleOf = [&](std::optional<double> width) {
    const VkDAIObjectId styled = assignCurveStyle(run.model(), run.ifc().point(0, 0, 0), width, colour);
    return run.ifc().refs(styled, kStyles)[0];
  };
  const VkDAIObjectId without = styleOf(std::nullopt), with = styleOf(2.0);
  // A width that was not given stays unset in the file instead of becoming zero, which a positive
  // length measure does not allow.
  EXPECT_FALSE(run.ifc().isSet(without, kCurveWidth));
  ASSERT_TRUE(run.ifc().isSet(with, kCurveWidth));
  const VkRxValue width = run.ifc().attr(with, kCurveWidth);
  // The curve width is a choice between several types in IFC, so the value has to carry the name
  // of its type; a bare number would make this pointer null.
  const auto* typed = width.as<VkDAI::TypedValue>();
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->typeName(), "IfcPositiveLengthMeasure");
  EXPECT_EQ(run.ifc().ref(with, kCurveColour), colour);
}

TEST(CurveStyleTest, ACurveStyledAgainKeepsItsOneStyledItem) {
  for (const int fileVersion : {4, 10}) {
    StyleRun run(fileVersion);
    const VkDAIObjectId item = run.ifc().point(0, 0, 0);
    const VkDAIObjectId red = createIfcColourRgb(run.model(), VkString(), 1, 0, 0);
    const VkDAIObjectId blue = createIfcColourRgb(run.model(), VkString(), 0, 0, 1);
    const VkDAIObjectId first = assignCurveStyle(run.model(), item, std::nullopt, red);
    // The second call returns the id of the styled item made by the first, with the new style
    // added to it, so ids held by a caller stay valid.
    EXPECT_EQ(assignCurveStyle(run.model(), item, 1.0, blue), first) << fileVersion;
    EXPECT_EQ(run.styledItemsOf(item).size(), 1u);
    EXPECT_EQ(run.ifc().refs(first, kStyles).size(), 2u) << fileVersion;
  }
}

TEST(ColourListTest, TheColourBytesBecomeRatiosOfOneColour) {
  StyleRun run(10);
  const VkDAIObjectId list = createColourRgbListFromColor(run.model(), VkHvCmColor(255, 0, 128));
  VkArray<VkArray<double>> colours;
  run.ifc().attr(list, kColourList).getValue(colours);
  // The list holds one row of red, green and blue, each byte divided by 255: 255 gives 1.0, 0
  // gives 0.0 and 128 about 0.502.
  EXPECT_EQ(colours, (VkArray<VkArray<double>>{{1.0, 0.0, 128 / 255.0}}));
}

TEST(ColourListTest, TheGeometrysMaterialGivesTheColourAndItsTransparencyTheOpacity) {
  struct Case {
    int transparency;
    double opacity;
  };
  // The opacity is one minus the transparency as a fraction: 0 gives 1.0, and 40 gives 1 - 0.4 =
  // 0.6.
  for (const Case& c : {Case{0, 1.0}, Case{40, 0.6}}) {
    StyleRun run(10);
    const auto element = run.run().hv().add<VkHvElement>(L"wall");
    const VkHvObjectId glass = run.material(L"Glass", {0, 51, 255}, c.transparency);
    const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets(), glass);
    // No real opacity is negative, so a value still at -1 would show that the call did not set it.
    double opacity = -1.0;
    const VkDAIObjectId list = createGeometryColourList(
        run.model(), element.get(), {VkSmartPtr<VkHvGNode>(mesh.get()), VkGeMatrix3d()}, opacity);
    ASSERT_FALSE(list.isNull());
    EXPECT_DOUBLE_EQ(opacity, c.opacity);
    VkArray<VkArray<double>> colours;
    run.ifc().attr(list, kColourList).getValue(colours);
    // The bytes 0, 51 and 255 become 0.0, 51 / 255 = 0.2 and 1.0.
    EXPECT_EQ(colours, (VkArray<VkArray<double>>{{0.0, 0.2, 1.0}}));
  }
}

TEST(ColourListTest, ANodesOwnMaterialColoursItAlsoWithoutAnElement) {
  StyleRun run(10);
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets(), run.material(L"Red", {255, 0, 0}));
  double opacity = -1.0;
  // The element may be null when the node has a material of its own, as nothing else needs to be
  // searched then. The material has no transparency, so the opacity is 1.
  EXPECT_FALSE(createGeometryColourList(run.model(), nullptr,
                                        {VkSmartPtr<VkHvGNode>(mesh.get()), VkGeMatrix3d()}, opacity)
                   .isNull());
  EXPECT_EQ(opacity, 1.0);
}

TEST(ColourListTest, NoMaterialOrNoColourGivesNoList) {
  StyleRun run(10);
  const auto element = run.run().hv().add<VkHvElement>(L"wall");
  // A default-constructed colour holds no colour, so this material is found but has nothing to put
  // in a list.
  const VkHvObjectId colourless = run.material(L"Colourless", VkHvCmColor());
  for (const VkHvObjectId& material : {VkHvObjectId(), colourless}) {
    const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets(), material);
    double opacity = -1.0;
    const unsigned before = run.ifc().instanceCount();
    EXPECT_TRUE(createGeometryColourList(run.model(), element.get(),
                                         {VkSmartPtr<VkHvGNode>(mesh.get()), VkGeMatrix3d()}, opacity)
                    .isNull());
    // Without a list the opacity is left as the caller set it, so it may be read only after
    // checking that the returned id is not null.
    EXPECT_EQ(opacity, -1.0);
    EXPECT_EQ(run.ifc().instanceCount(), before);
  }
}

TEST(ColourMapTest, EveryFaceOfTheSetPointsAtTheListsOneColour) {
  StyleRun run(10);
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  std::uint32_t triangles = 0;
  // The call also reports how many triangles it wrote, 4 for the tetrahedron; the colour map needs
  // that number for its indices.
  const VkDAIObjectId set = createPolyMeshTriangulatedFaceSet(run.model(), {mesh, VkGeMatrix3d()}, triangles);
  const VkDAIObjectId list = createColourRgbListFromColor(run.model(), VkHvCmColor(1, 2, 3));
  attachIndexedColourMap(run.model(), set, triangles, list, 0.25);
  // This has to stop the test on failure, because the next line takes the first instance without
  // looking whether there is one.
  ASSERT_EQ(instancesOf(*run.ifc().model(), "IfcIndexedColourMap").size(), 1u);
  const VkDAIObjectId map = run.ifc().model()->getEntityExtent_("IfcIndexedColourMap")->getInstanceSet()[0];
  EXPECT_EQ(run.ifc().ref(map, kMappedTo), set);
  EXPECT_EQ(run.ifc().ref(map, kColours), list);
  EXPECT_DOUBLE_EQ(run.ifc().real(map, kOpacity), 0.25);
  // One index per triangle, counted from 1 as IFC lists are. The list has a single colour, so each
  // of the four indices is 1.
  EXPECT_EQ(intList(run.ifc(), map, kColourIndex), (VkArray<int>{1, 1, 1, 1}));
}

// IFC asks for at least one colour index, so a set without faces gets no
// map; without a set or a colour list there is nothing to map.
TEST(ColourMapTest, NoMapWithoutFacesSetOrColours) {
  StyleRun run(10);
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  std::uint32_t triangles = 0;
  const VkDAIObjectId set = createPolyMeshTriangulatedFaceSet(run.model(), {mesh, VkGeMatrix3d()}, triangles);
  const VkDAIObjectId list = createColourRgbListFromColor(run.model(), VkHvCmColor(1, 2, 3));
  // Each of the three calls lacks one thing, in turn the faces, the set and the colour list, while
  // the other two are valid.
  attachIndexedColourMap(run.model(), set, 0, list, 1.0);
  attachIndexedColourMap(run.model(), VkDAIObjectId(), 4, list, 1.0);
  attachIndexedColourMap(run.model(), set, 4, VkDAIObjectId(), 1.0);
  EXPECT_EQ(instancesOf(*run.ifc().model(), "IfcIndexedColourMap").size(), 0u);
}

TEST(MaterialLookupTest, TheCategoryListsHoldTheirBuiltInCategoriesOnly) {
  HvTestModel hv;
  const auto id = [&](VkHvHandle handle) { return hv.db()->getObjectId(handle, true); };
  struct Case {
    VkHvHandle handle;
    bool a, b, c, d;
  };
  // The lists overlap: -2008124 is in A and C, -2008122 in A and D. The sign matters, as -2000011
  // is in B but 2000011 in none, and -2000000 shows that a negative handle alone is not enough.
  const Case cases[] = {
      {-2009000, true, false, false, false},  {-2008124, true, false, true, false},
      {-2000011, false, true, false, false},  {-2009662, false, true, false, false},
      {-2008000, false, false, true, false},  {-2008160, false, false, true, false},
      {-2008044, false, false, false, true},  {-2008122, true, false, false, true},
      {-2008099, false, false, false, true},  {2000011, false, false, false, false},
      {-2000000, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCategoryInListA(id(c.handle)), c.a) << c.handle;
    EXPECT_EQ(isCategoryInListB(id(c.handle)), c.b) << c.handle;
    EXPECT_EQ(isCategoryInListC(id(c.handle)), c.c) << c.handle;
    EXPECT_EQ(isCategoryInListD(id(c.handle)), c.d) << c.handle;
  }
  // A null id is answered with false, so callers need not test for it first.
  EXPECT_FALSE(isCategoryInListA(VkHvObjectId()));
}

TEST(MaterialLookupTest, AGroupsMaterialIsTheFirstFoundAmongItsSolidsAndMeshes) {
  GeometryRun run;
  const VkHvObjectId stone = addMaterial(run.hv(), L"Stone", {9, 9, 9});
  const auto bare = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  const auto clad = polyMesh(tetrahedronPoints(), tetrahedronFacets(), stone);
  // The mesh without a material comes first, so the search has to go on past it instead of
  // returning the null id of the first mesh.
  const auto root = group({bare.get(), clad.get()});
  EXPECT_EQ(getGeometryContainerMaterialId(VkHvGNodePtr(root.get())), stone);
  // When no member has a material the result is a null id, not an error.
  const auto none = group({bare.get()});
  EXPECT_TRUE(getGeometryContainerMaterialId(VkHvGNodePtr(none.get())).isNull());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
