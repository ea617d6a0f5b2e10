// The body builder and its fallback chain: which representation an
// element's solids and meshes become in each schema, what the extrusion
// record learns, and the surface-model restart.

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_material.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "representation/body_representations.h"
#include "representation/solid_representation.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/representation/body_test_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using Names = std::vector<std::string>;

ElementExportRecord build(BodyTestRun& run, const VkArray<PlacedNode>& nodes, bool tryExtrusion = true,
                          const ExtrusionDataPtr& extrusion = nullptr,
                          const VkHvObjectId& materialOverride = VkHvObjectId()) {
  return createBodyRepresentation(run.model(), nullptr, materialOverride, nodes,
                                  BodyExportOptions(tryExtrusion, 0), extrusion, nullptr, VkString());
}

TEST(BodyBuilder, NoNodesGiveADefaultRecordAndPushNothing) {
  BodyTestRun run;
  const unsigned before = run.ifc().instanceCount();
  const ElementExportRecord record = build(run, {}, true, makeExtrusionCreationData());
  EXPECT_TRUE(record.getRepresentationId().isNull());
  EXPECT_EQ(record.getKindCode(), kNoRepresentation);
  EXPECT_EQ(run.ifc().instanceCount(), before);
  EXPECT_TRUE(TransformStack::isEmpty());
}

struct ExtrusionCase {
  const char* name;
  VkArray<VkBrProfileLoop> loops;
  double depth, height, width, area, outerPerimeter, innerPerimeter;
};

class ExtrusionBody : public ::testing::TestWithParam<ExtrusionCase> {};

// A prism becomes one extruded area solid, and the record learns its
// measurements; a perimeter of 0 is not written.
TEST_P(ExtrusionBody, MeasuresThePrismIntoTheExtrusionRecord) {
  const ExtrusionCase& c = GetParam();
  BodyTestRun run(8);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setPossibleExtrusionAxes(4);
  const VkHvGeometryPtr solid = extrudedSolid(c.loops, VkGeVector3d::kZAxis, c.depth);
  const ElementExportRecord record = build(run, {placed(solid.get())}, true, extrusion);

  EXPECT_EQ(record.getKindCode(), kSweptSolidKind);
  EXPECT_EQ(run.type(record.getRepresentationId()), "SweptSolid");
  EXPECT_EQ(run.itemEntities(record.getRepresentationId()), Names{"IfcExtrudedAreaSolid"});
  EXPECT_EQ(record.styledItems().size(), 1u);
  EXPECT_NEAR(extrusion->getSlope(), M_PI / 2, 1e-9);
  EXPECT_NEAR(extrusion->getScaledLength(), c.depth, 1e-9);
  EXPECT_TRUE(extrusion->getExtrusionDirection().isEqualTo(VkGeVector3d::kZAxis));
  EXPECT_NEAR(extrusion->getScaledHeight(), c.height, 1e-9);
  EXPECT_NEAR(extrusion->getScaledWidth(), c.width, 1e-9);
  EXPECT_NEAR(extrusion->getScaledArea(), c.area, 1e-6);
  EXPECT_NEAR(extrusion->getScaledOuterPerimeter(), c.outerPerimeter, 1e-9);
  EXPECT_NEAR(extrusion->getScaledInnerPerimeter(), c.innerPerimeter, 1e-9);
  EXPECT_TRUE(TransformStack::isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Prisms, ExtrusionBody,
    ::testing::Values(
        ExtrusionCase{"Box", {rectangleLoop(0, 0, 2, 3)}, 4, 2, 3, 6, 10, 0},
        ExtrusionCase{
            "HollowSquare", {rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 3, 3)}, 1, 4, 4, 12, 16, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A prism and a tetrahedron in IFC2X3 at the highest detail, where no sweep
// is tried: with SolidModel they share one body, the extrusion first;
// without it the fallback chain writes both as faceted B-reps.
TEST(BodyBuilder, SolidModelDecidesWhetherExtrusionsAndFacetedSolidsShareABody) {
  struct Case {
    bool solidModel;
    const char* type;
    Names items;
  };
  for (const Case& c : {Case{true, "SolidModel", {"IfcExtrudedAreaSolid", "IfcFacetedBrep"}},
                        Case{false, "Brep", {"IfcFacetedBrep", "IfcFacetedBrep"}}}) {
    SCOPED_TRACE(c.type);
    BodyTestRun run(3, 5);
    run.setSolidModel(c.solidModel);
    const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1), tetrahedron = tetrahedronSolid();
    const ElementExportRecord record = build(run, {placed(box.get()), placed(tetrahedron.get())});
    EXPECT_EQ(record.getKindCode(), kBrepKind);
    EXPECT_EQ(run.type(record.getRepresentationId()), c.type);
    EXPECT_EQ(run.itemEntities(record.getRepresentationId()), c.items);
  }
}

// What a solid that is no prism becomes, by FileVersion.
TEST(BodyBuilder, ASolidThatIsNoPrismFollowsTheSchemasFallback) {
  struct Case {
    int fileVersion;
    int kind;
    const char* type;
    const char* item;
  };
  for (const Case& c : {Case{3, kBrepKind, "Brep", "IfcFacetedBrep"},
                        Case{8, kTessellationKind, "Tessellation", "IfcPolygonalFaceSet"},
                        Case{9, kTessellationKind, "Tessellation", "IfcPolygonalFaceSet"},
                        Case{10, kAdvancedBrepKind, "AdvancedBrep", "IfcAdvancedBrep"}}) {
    SCOPED_TRACE(c.fileVersion);
    BodyTestRun run(c.fileVersion);
    const VkHvGeometryPtr tetrahedron = tetrahedronSolid();
    const ElementExportRecord record = build(run, {placed(tetrahedron.get(), translation(5, 0, 0))});
    EXPECT_EQ(record.getKindCode(), c.kind);
    EXPECT_EQ(run.type(record.getRepresentationId()), c.type);
    EXPECT_EQ(run.itemEntities(record.getRepresentationId()), Names{c.item});
    EXPECT_TRUE(TransformStack::isEmpty());
  }
}

// A closed mesh passes the closed-shell test; an open one turns the whole
// element into one surface model and drops the extrusion of the prism.
TEST(BodyBuilder, AnOpenMeshMakesTheWholeElementOneSurfaceModel) {
  BodyTestRun run(3, 5);
  run.setSolidModel(true);
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
  const auto closed = tetrahedronMesh(), open = triangleMesh();

  const ElementExportRecord closedRecord = build(run, {placed(closed.get())});
  EXPECT_EQ(run.type(closedRecord.getRepresentationId()), "Brep");

  const ElementExportRecord record = build(run, {placed(box.get()), placed(open.get())});
  EXPECT_EQ(record.getKindCode(), kBrepKind);
  EXPECT_EQ(run.identifier(record.getRepresentationId()), "Body");
  EXPECT_EQ(run.type(record.getRepresentationId()), "SurfaceModel");
  // Both nodes share the null material: one surface model of two face sets.
  const VkArray<VkDAIObjectId> items = run.ifc().refs(record.getRepresentationId(), VkIfc::kItems);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(run.entity(items[0]), "IfcFaceBasedSurfaceModel");
  EXPECT_EQ(run.ifc().count(items[0], VkIfc::kFbsmFaces), 2);
}

// Surface models are grouped by material, the smaller id first.
TEST(BodyBuilder, SurfaceModelsComeOnePerMaterialInIdOrder) {
  BodyTestRun run(3, 5);
  const auto first = run.hv().add<VkHvMaterialElem>(L"First");
  const auto second = run.hv().add<VkHvMaterialElem>(L"Second");
  const auto a = triangleMesh(second->objectId()), b = triangleMesh(first->objectId());
  const auto c = triangleMesh(second->objectId());
  const VkArray<PlacedNode> nodes{placed(a.get()), placed(b.get()), placed(c.get(), translation(0, 0, 1))};
  const ElementExportRecord record = build(run, nodes);
  const VkArray<VkDAIObjectId> items = run.ifc().refs(record.getRepresentationId(), VkIfc::kItems);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(run.ifc().count(items[0], VkIfc::kFbsmFaces), 1);
  EXPECT_EQ(run.ifc().count(items[1], VkIfc::kFbsmFaces), 2);
  EXPECT_EQ(record.getMaterialIds().size(), 2u);
}

// A solid without volume ends the faceted B-reps: the face lists become a
// surface model that also holds the builder's extrusion.
TEST(SolidRepresentation, ASolidWithoutVolumeGivesASurfaceModel) {
  BodyTestRun run(3, 5);
  const auto extrusion = build(run, {placed(boxSolid(VkGePoint3d(), 1, 1, 1).get())});
  const VkDAIObjectId extrusionItem = run.ifc().refs(extrusion.getRepresentationId(), VkIfc::kItems)[0];
  const auto open = triangleMesh();
  const VkHvGeometryPtr flat = facetedSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}}, {{0, 2, 1}}});
  const VkArray<PlacedNode> nodes{placed(flat.get()), placed(open.get())};
  VkArray<RemainingGeometryEntry> entries{{0, nullptr}, {1, nullptr}};
  VkArray<VkDAIObjectId> items{extrusionItem};
  const ElementExportRecord record =
      createSolidRepresentation(run.model(), nodes, entries, items, nullptr, VkHvObjectId(),
                                run.ifc().context(), BodyExportOptions(true, 0), ElementExportRecord());
  EXPECT_EQ(run.type(record.getRepresentationId()), "SurfaceModel");
  EXPECT_EQ(run.itemEntities(record.getRepresentationId()),
            (Names{"IfcExtrudedAreaSolid", "IfcFaceBasedSurfaceModel"}));
}

// Whether the solids have a volume decides the faceted schema's body
// wherever the solid without one stands, and only there: the tessellated
// schemas write it like any other solid. The tetrahedron is no prism, so
// that both solids reach the fallback chain.
TEST(SolidRepresentation, ASolidWithoutVolumeDecidesTheFacetedBodyWhereverItStands) {
  struct Case {
    int fileVersion;
    bool flatFirst;
    bool withFlat;
    const char* type;
    std::size_t items;  // one surface model holds both solids' faces
  };
  for (const Case& c : {Case{3, false, false, "Brep", 2}, Case{3, false, true, "SurfaceModel", 1},
                        Case{3, true, true, "SurfaceModel", 1}, Case{9, false, true, "Tessellation", 2},
                        Case{9, true, true, "Tessellation", 2}}) {
    SCOPED_TRACE(::testing::Message() << c.fileVersion << (c.flatFirst ? " flat first" : " flat last"));
    BodyTestRun run(c.fileVersion, 5);
    const VkHvGeometryPtr tetrahedron = tetrahedronSolid();
    const VkHvGeometryPtr other =
        c.withFlat ? facetedSolid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}}, {{0, 2, 1}}})
                   : tetrahedronSolid();
    VkArray<PlacedNode> nodes{placed(tetrahedron.get()), placed(other.get(), translation(5, 0, 0))};
    if (c.flatFirst) nodes = {nodes[1], nodes[0]};
    const ElementExportRecord record = build(run, nodes);
    EXPECT_EQ(run.type(record.getRepresentationId()), c.type);
    EXPECT_EQ(run.itemEntities(record.getRepresentationId()).size(), c.items);
  }
}

TEST(SolidRepresentation, AnEntryOutsideTheNodesIsRefused) {
  BodyTestRun run(3, 5);
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
  VkArray<RemainingGeometryEntry> entries{{1, nullptr}};
  VkArray<VkDAIObjectId> items;
  EXPECT_THROW(
      createSolidRepresentation(run.model(), {placed(box.get())}, entries, items, nullptr, VkHvObjectId(),
                                run.ifc().context(), BodyExportOptions(true, 0), ElementExportRecord()),
      VkError_InvalidIndex);
}

// The builder's items alone, when no entry is left, make a solid model.
TEST(SolidRepresentation, NoEntriesLeaveTheBuildersItemsAsASolidModel) {
  BodyTestRun run(3, 5);
  const auto extrusion = build(run, {placed(boxSolid(VkGePoint3d(), 1, 1, 1).get())});
  VkArray<RemainingGeometryEntry> entries;
  VkArray<VkDAIObjectId> items = run.ifc().refs(extrusion.getRepresentationId(), VkIfc::kItems);
  const ElementExportRecord record =
      createSolidRepresentation(run.model(), {}, entries, items, nullptr, VkHvObjectId(), run.ifc().context(),
                                BodyExportOptions(true, 0), ElementExportRecord());
  EXPECT_EQ(record.getKindCode(), kBrepKind);
  EXPECT_EQ(run.type(record.getRepresentationId()), "SolidModel");
}

// Without extrusions tried, a prism is written by the fallback chain.
TEST(BodyBuilder, APrismIsFacetedWhenExtrusionsAreNotTried) {
  BodyTestRun run(3, 5);
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1);
  const ElementExportRecord record = build(run, {placed(box.get())}, false);
  EXPECT_EQ(run.itemEntities(record.getRepresentationId()), Names{"IfcFacetedBrep"});
}

// The override is every item's material, recorded under the material's name.
TEST(BodyBuilder, TheMaterialOverrideNamesAndRecordsEveryItem) {
  BodyTestRun run(3, 5);
  const auto material = run.hv().add<VkHvMaterialElem>(L"Oak");
  const VkHvGeometryPtr box = boxSolid(VkGePoint3d(), 1, 1, 1), tetrahedron = tetrahedronSolid();
  run.setSolidModel(true);
  const ElementExportRecord record =
      build(run, {placed(box.get()), placed(tetrahedron.get())}, true, nullptr, material->objectId());
  EXPECT_EQ(record.getMaterialIds(), std::set<VkHvObjectId>{material->objectId()});
  ASSERT_EQ(record.styledItems().size(), 2u);
  for (const StyledItemEntry& entry : record.styledItems()) EXPECT_EQ(std::get<0>(entry), VkString(L"Oak"));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing

namespace WQ_IFCEXPORT::testing {
namespace {

// A quarter turn of a trapezoid about Y: its ends are the only planar faces
// of equal area and its sides are cones, so it is no prism along Y, as a
// ring of a rectangle would be.
VkHvGeometryPtr quarterRing() {
  return revolvedSolid({polygonLoop({{2, 0, 0}, {3, 0, 0}, {3.2, 1, 0}, {1.8, 1, 0}})}, VkGePoint3d(),
                       VkGeVector3d::kYAxis, M_PI / 2);
}

// A solid swept along an arc is written by schema: as a curve sweep where
// the schema has one, beside an extrusion as one solid model; before IFC4
// the analysis hands the sweep's faces to the fallback chain.
TEST(BodyBuilder, ASweepAlongAnArcBySchema) {
  struct Case {
    const char* name;
    int fileVersion;
    bool withPrism;
    int kind;
    const char* type;
    Names items;
    // The swept faces are recorded once as the sweep (without an item of
    // their own) and once as the faceted B-rep made of them.
    unsigned recorded;
  };
  const Case cases[] = {
      {"curve sweep",
       10,
       false,
       kAdvancedSweptSolidKind,
       "AdvancedSweptSolid",
       {"IfcSurfaceCurveSweptAreaSolid"},
       1},
      {"with a prism",
       10,
       true,
       kSolidModelOfSweepsKind,
       "SolidModel",
       {"IfcExtrudedAreaSolid", "IfcSurfaceCurveSweptAreaSolid"},
       2},
      {"swept faces", 3, false, kBrepKind, "Brep", {"IfcFacetedBrep"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BodyTestRun run(c.fileVersion);
    run.setSolidModel(true);
    const VkHvGeometryPtr ring = quarterRing(), box = boxSolid(VkGePoint3d(10, 0, 0), 1, 1, 1);
    VkArray<PlacedNode> nodes;
    if (c.withPrism) nodes.append(placed(box.get()));
    nodes.append(placed(ring.get()));
    const ElementExportRecord record = build(run, nodes);
    EXPECT_EQ(record.getKindCode(), c.kind);
    EXPECT_EQ(run.type(record.getRepresentationId()), c.type);
    EXPECT_EQ(run.itemEntities(record.getRepresentationId()), c.items);
    EXPECT_EQ(record.styledItems().size(), c.recorded);
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing

namespace WQ_IFCEXPORT::testing {
namespace {

// The body moves to the corner of its box when the extrusion record has a
// placement (not for a coarse IFC2X3 extrusion, whose sweep analysis alone
// runs); a sweep left to the fallback chain keeps the body in place.
TEST(BodyBuilder, TheBodyMovesToItsBoxCornerUnlessASweepIsLeftToTheFallback) {
  enum Shape { kPrism, kTetrahedron, kSweep };
  struct Case {
    const char* name;
    Shape shape;
    int levelOfDetail;
    VkGePoint3d origin;
  };
  const Case cases[] = {{"prism", kPrism, 5, VkGePoint3d(5, 6, 0)},
                        {"coarse prism", kPrism, 2, VkGePoint3d()},
                        {"faceted", kTetrahedron, 2, VkGePoint3d(5, 6, 0)},
                        {"sweep", kSweep, 2, VkGePoint3d()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BodyTestRun run(3, c.levelOfDetail);
    const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
    extrusion->setLocalPlacement(run.ifc().localPlacement());
    extrusion->setPossibleExtrusionAxes(4);
    const VkHvGeometryPtr solid =
        c.shape == kSweep
            ? revolvedSolid({rectangleLoop(7, 6, 8, 7)}, VkGePoint3d(5, 6, 0), VkGeVector3d::kYAxis, M_PI / 2)
        : c.shape == kPrism ? boxSolid(VkGePoint3d(5, 6, 0), 1, 1, 1)
                            : tetrahedronSolid();
    const VkGeMatrix3d transform = c.shape == kTetrahedron ? translation(5, 6, 0) : VkGeMatrix3d();
    const ElementExportRecord record = build(run, {placed(solid.get(), transform)}, true, extrusion);
    ASSERT_FALSE(record.getRepresentationId().isNull());
    const VkGePoint3d origin = record.getTransform().getCsOrigin();
    EXPECT_TRUE(origin.isEqualTo(c.origin))
        << origin.x << " " << origin.y << " " << origin.z << " " << run.type(record.getRepresentationId());
    EXPECT_TRUE(TransformStack::isEmpty());
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing

namespace WQ_IFCEXPORT::testing {
namespace {

// A group is split into its solids, so a prism inside it is found; the
// solids and meshes of a walk are built in that order.
TEST(BodyBuilder, TheWrappersBuildTheNodesTheyStandFor) {
  BodyTestRun run(3, 5);
  const auto geometry = group({boxSolid(VkGePoint3d(), 1, 1, 1).get()});
  const ElementExportRecord byStyle = createBodyRepresentationByStyle(
      run.model(), nullptr, VkHvObjectId(), placed(geometry.get()), BodyExportOptions(true, 0), nullptr);
  EXPECT_EQ(run.type(byStyle.getRepresentationId()), "SweptSolid");

  const VkHvGeometryPtr tetrahedron = tetrahedronSolid();
  const auto mesh = tetrahedronMesh();
  const ElementExportRecord walked = createBodyRepresentationFromSolidsAndMeshes(
      run.model(), nullptr, VkHvObjectId(), {PlacedSolid{tetrahedron, VkGeMatrix3d()}},
      {PlacedMesh{mesh, translation(3, 0, 0)}}, BodyExportOptions(true, 0), nullptr);
  EXPECT_EQ(run.itemEntities(walked.getRepresentationId()), (Names{"IfcFacetedBrep", "IfcFacetedBrep"}));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
