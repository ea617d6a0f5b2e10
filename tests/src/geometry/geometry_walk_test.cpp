// The geometry walk: solids and meshes through groups, filters and nested
// instances with their transforms, at the export view's detail level; the
// single instance of a geometry, its curve nodes, and the face-mesh level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/element_geometry.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_geometry_source.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// A single triangle, enough for the walk to report one mesh entry and no solid.
VkSmartPtr<VkHvGPolyMesh> triangleMesh() {
  return VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
}

// A box item of the symbol, [0, 1]^3 moved by offset, drawn at the detail
// levels given (every level when none).
VkHvGeometrySourcePtr boxItem(const VkGeVector3d& offset, std::initializer_list<int> levels = {}) {
  const VkGePoint3d o = VkGePoint3d() + offset;
  VkArray<VkGePoint3d> points = {o, o + VkGeVector3d(1, 0, 0), o + VkGeVector3d(1, 1, 0),
                                 o + VkGeVector3d(0, 1, 0)};
  // Appends the top corners so that point i + 4 lies one unit above point i, which the face
  // indices below rely on. The loop is bounded by 4 and not by the size, which grows as it runs.
  for (unsigned i = 0; i < 4; ++i) points.append(points[i] + VkGeVector3d(0, 0, 1));
  // One loop per face, wound counterclockwise seen from outside. The bottom, 0 3 2 1, goes first
  // along Y and then along X, so its normal points down, while the top, 4 5 6 7, points up.
  // Changing the point order above means changing these indices too.
  const VkArray<VkArray<VkArray<std::int32_t>>> faces = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                                                         {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
  auto source = VkRxObjectImpl<VkHvPlanarBrepSource>::createObject(points, faces);
  for (int level : levels) source->showAt(level);
  return source;
}

VkHvGeometrySourcePtr instanceItem(const VkHvObjectId& symbol, const VkGeMatrix3d& transform) {
  return VkRxObjectImpl<VkHvInstanceSource>::createObject(symbol, transform);
}

// Filters are entered to any depth tried here, but a group below the root is not: the box at x = 5
// sits two filters deep and is found, while the one at x = 9 in a nested group is missing. The
// line node adds no entry either.
TEST(GeometryWalkTest, SolidsAndMeshesThroughFiltersInWalkOrderWithoutEnteringBareGroups) {
  GeometryRun run;
  const auto first = boxSolid(VkGePoint3d(0, 0, 0), 1, 1, 1);
  const auto filtered = boxSolid(VkGePoint3d(5, 0, 0), 1, 1, 1);
  const auto nested = boxSolid(VkGePoint3d(9, 0, 0), 1, 1, 1);
  const auto mesh = triangleMesh();
  // The boxes and the mesh are held in named pointers so that the found nodes can be compared with
  // them by address; the wrappers around them are temporaries owned by the tree.
  const auto root = group({first.get(), filter({filter({filtered.get()}).get(), mesh.get()}).get(),
                           group({nested.get()}).get(), lineNode({0, 0, 0}, {1, 0, 0}).get()});
  const SolidsAndMeshes found = collectSolidsAndMeshes({root, translation(0, 0, 2)});
  ASSERT_EQ(found.solidCount(), 2u);
  EXPECT_EQ(found.solids()[0].node.get(), first.get());
  EXPECT_EQ(found.solids()[1].node.get(), filtered.get());
  // Filters carry no transform of their own, so a solid inside them keeps the root's.
  EXPECT_TRUE(found.solids()[1].transform == translation(0, 0, 2));
  ASSERT_EQ(found.meshCount(), 1u);
  EXPECT_EQ(found.meshes()[0].node.get(), mesh.get());
  // A null root is accepted and gives an empty result.
  EXPECT_EQ(collectSolidsAndMeshes({nullptr, VkGeMatrix3d()}).solidCount(), 0u);
}

// Both nodes get the same visibility value, yet only the solid drops out. A change that applies
// one visibility check to both kinds of node would break this.
TEST(GeometryWalkTest, InvisibleSolidsAreLeftOutButMeshesAlwaysCount) {
  GeometryRun run;
  const auto hidden = boxSolid(VkGePoint3d(0, 0, 0), 1, 1, 1);
  hidden->info().setVisibility(1);
  const auto mesh = triangleMesh();
  mesh->info().setVisibility(1);
  const SolidsAndMeshes found = collectSolidsAndMeshes({group({hidden.get(), mesh.get()}), VkGeMatrix3d()});
  EXPECT_EQ(found.solidCount(), 0u);
  EXPECT_EQ(found.meshCount(), 1u);
}

TEST(GeometryWalkTest, NestedInstancesComposeRootOuterInner) {
  GeometryRun run;
  auto inner = run.hv().add<VkHvFamilySymbol>(L"inner");
  inner->addGeometry(boxItem({0, 0, 0}));
  auto outer = run.hv().add<VkHvFamilySymbol>(L"outer");
  const VkGeMatrix3d turn = VkGeMatrix3d().setToRotation(std::numbers::pi / 2, VkGeVector3d::kZAxis);
  // The turned instance is added before the symbol's own box, and the walk keeps that order:
  // entries 0 and 2 are the inner box, 1 and 3 the outer symbol's own box.
  outer->addGeometry(instanceItem(inner->objectId(), turn));
  outer->addGeometry(boxItem({3, 0, 0}));
  const auto root = group({instanceOf(outer->objectId(), translation(10, 0, 0)).get(),
                           instanceOf(outer->objectId(), translation(20, 0, 0)).get()});
  const SolidsAndMeshes found = collectSolidsAndMeshes({root, translation(0, 0, 1)});
  ASSERT_EQ(found.solidCount(), 4u) << "the symbol instanced twice gives two entries of each solid";
  // The rightmost factor acts first: a point is turned by the inner instance, moved by the outer
  // one, then lifted by the root. Since the turn does not commute with the move along X, a wrong
  // order gives another matrix.
  EXPECT_TRUE(found.solids()[0].transform == translation(0, 0, 1) * translation(10, 0, 0) * turn);
  EXPECT_TRUE(found.solids()[1].transform == translation(0, 0, 1) * translation(10, 0, 0));
  EXPECT_TRUE(found.solids()[2].transform == translation(0, 0, 1) * translation(20, 0, 0) * turn);
  // The placed box of the inner solid: turned, then moved.
  VkGeExtents3d box = found.solids()[0].node->getBoundingBox();
  // The quarter turn about Z takes x from [0, 1] to [-1, 0] and leaves y in [0, 1]. Moving by 10
  // along X and 1 along Z then gives x in [9, 10] and z in [1, 2].
  box.transformBy(found.solids()[0].transform);
  EXPECT_TRUE(box.minPoint().isEqualTo(VkGePoint3d(9, 0, 1)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(VkGePoint3d(10, 1, 2)));
}

TEST(GeometryWalkTest, ASymbolThatShowsItselfEndsTheWalkWithAnError) {
  GeometryRun run;
  auto loop = run.hv().add<VkHvFamilySymbol>(L"loop");
  loop->addGeometry(boxItem({0, 0, 0}));
  // The symbol holds an instance of itself, so following instances without a check would never
  // finish.
  loop->addGeometry(instanceItem(loop->objectId(), translation(1, 0, 0)));
  const auto root = group({instanceOf(loop->objectId(), VkGeMatrix3d()).get()});
  // Solids and curves are collected by separate calls, so each has to stop at the cycle by itself.
  for (const auto& walk : {std::function<void()>([&] {
                             collectSolidsAndMeshes({root, VkGeMatrix3d()});
                           }),
                           std::function<void()>([&] {
                             collectCurveNodes({root, VkGeMatrix3d()});
                           })}) {
    try {
      walk();
      // Reached only if the walk returns. The macro records the failure without leaving the test,
      // so the second walk is still tried.
      ADD_FAILURE() << "the walk of a symbol in itself came to an end";
    } catch (const VkError& e) {
      // The message has to name the symbol in quotes, which tells a user which family to look at.
      EXPECT_NE(std::wstring(e.description().c_str()).find(L"\"loop\""), std::wstring::npos);
    }
  }
}

TEST(GeometryWalkTest, InstancesAreWalkedAtTheDetailLevelOfTheExportView) {
  GeometryRun run;
  auto symbol = run.hv().add<VkHvFamilySymbol>(L"door");
  // Three boxes told apart by their x: 0 is shown at coarse only, 5 at medium and fine, 9 at every
  // level.
  symbol->addGeometry(boxItem({0, 0, 0}, {VkHv::DetailLevel::kCoarse}));
  symbol->addGeometry(boxItem({5, 0, 0}, {VkHv::DetailLevel::kMedium, VkHv::DetailLevel::kFine}));
  symbol->addGeometry(boxItem({9, 0, 0}));
  const auto root = group({instanceOf(symbol->objectId(), VkGeMatrix3d()).get()});
  EXPECT_EQ(makeGeometryOptions().getDetailLevel(), VkHv::DetailLevel::kFine) << "no export view";
  // With no export view the level is fine, so the boxes at 5 and 9 remain.
  EXPECT_EQ(collectSolidsAndMeshes({root, VkGeMatrix3d()}).solidCount(), 2u);
  run.useExportView(VkHv::DetailLevel::kCoarse);
  EXPECT_EQ(makeGeometryOptions().getDetailLevel(), VkHv::DetailLevel::kCoarse);
  const SolidsAndMeshes coarse = collectSolidsAndMeshes({root, VkGeMatrix3d()});
  ASSERT_EQ(coarse.solidCount(), 2u);
  // Coarse also gives two solids, so the count alone could not tell the levels apart; the
  // positions 0 and 9 show that the box at 5 was exchanged for the one at 0.
  EXPECT_NEAR(coarse.solids()[0].node->getBoundingBox().minPoint().x, 0.0, 1e-12);
  EXPECT_NEAR(coarse.solids()[1].node->getBoundingBox().minPoint().x, 9.0, 1e-12);
}

// An exporter reads the element's box off the geometry the dispatcher built
// only when that geometry is the one the box is taken from; under any other
// options the geometry may hold other items, and the box is the element's own.
TEST(ElementBoxTest, ReadOffTheHandedGeometryOnlyWhenItIsTheBoxGeometry) {
  GeometryRun run;
  auto symbol = run.hv().add<VkHvFamilySymbol>(L"door");
  symbol->addGeometry(boxItem({0, 0, 0}));
  // This box appears only in coarse geometry. Measuring the coarse case would give a maximum x of
  // 6 instead of the element's own 1, so a wrongly used geometry shows up in the comparison below.
  symbol->addGeometry(boxItem({5, 0, 0}, {VkHv::DetailLevel::kCoarse}));
  auto view = run.hv().add<VkHvDBView>(L"view");
  struct Case {
    const char* name;
    std::function<void(VkHvGeometryOptions&)> set;
    bool givesBox;
  };
  // Each row changes at most one option from the defaults. Setting the fine level explicitly still
  // qualifies because it equals the default; each of the other changes rules the geometry out.
  const Case cases[] = {
      {"defaults", [](VkHvGeometryOptions&) {}, true},
      {"fine, as the defaults", [](VkHvGeometryOptions& o) { o.setDetailLevel(VkHv::DetailLevel::kFine); },
       true},
      {"coarse", [](VkHvGeometryOptions& o) { o.setDetailLevel(VkHv::DetailLevel::kCoarse); }, false},
      {"a view", [&](VkHvGeometryOptions& o) { o.setDbView(view->objectId()); }, false},
      {"voids", [](VkHvGeometryOptions& o) { o.setVoids(true); }, false},
      {"references", [](VkHvGeometryOptions& o) { o.setComputeReferences(true); }, false},
      {"hidden objects", [](VkHvGeometryOptions& o) { o.setIncludeNonVisibleObjects(true); }, false},
  };
  const VkGeExtents3d own = symbol->getBBox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VkHvGeometryOptions options;
    c.set(options);
    EXPECT_EQ(givesElementBox(options), c.givesBox);
    // The flag travels with the geometry, so getElementBox can tell whether to measure it or to
    // fall back on the element's own box.
    const ElementGeometry handed{symbol->getGeometry(options), VkGeMatrix3d(), givesElementBox(options)};
    const VkGeExtents3d box = getElementBox(*symbol, handed);
    // Holds in every row, whichever of the two ways the box was obtained.
    EXPECT_TRUE(box.isEqualTo(own)) << box.maxPoint().x << " against " << own.maxPoint().x;
  }
  // The handed geometry is what is measured: nothing is built again.
  const auto other = boxSolid(VkGePoint3d(20, 0, 0), 1, 1, 1);
  // The handed box at x = 20 has nothing to do with the symbol, whose own box starts at 0. Getting
  // 20 back proves that the node itself was measured.
  const VkGeExtents3d read =
      getElementBox(*symbol, ElementGeometry{group({other.get()}), VkGeMatrix3d(), true});
  EXPECT_NEAR(read.minPoint().x, 20.0, 1e-12);
  // With the flag set, a null geometry gives invalid extents and not the symbol's own box, so
  // callers have to check isValidExtents.
  EXPECT_FALSE(getElementBox(*symbol, ElementGeometry{nullptr, VkGeMatrix3d(), true}).isValidExtents());
}

TEST(GeometryWalkTest, MissingSymbolsAndMissingGeometryAddNothing) {
  GeometryRun run;
  auto empty = run.hv().add<VkHvFamilySymbol>(L"symbol");
  // One instance has a null symbol id, the other a symbol without any geometry; neither stops the
  // walk.
  const auto root = group({instanceOf(VkHvObjectId(), VkGeMatrix3d()).get(),
                           instanceOf(empty->objectId(), VkGeMatrix3d()).get()});
  const SolidsAndMeshes found = collectSolidsAndMeshes({root, VkGeMatrix3d()});
  EXPECT_EQ(found.solidCount() + found.meshCount(), 0u);
  EXPECT_EQ(getElementSolidsAndMeshes(VkSmartPtr<VkHvElement>(empty)).solidCount(), 0u);
  // A null element is accepted as well and gives an empty result.
  EXPECT_EQ(getElementSolidsAndMeshes(nullptr).meshCount(), 0u);
}

TEST(GeometryWalkTest, ElementGeometryIsWalkedFromTheIdentity) {
  GeometryRun run;
  auto symbol = run.hv().add<VkHvFamilySymbol>(L"table");
  symbol->addGeometry(boxItem({0, 0, 0}));
  auto element = run.hv().add<VkHvElement>(L"table 1");
  element->addGeometry(instanceItem(symbol->objectId(), translation(1, 2, 3)));
  element->addGeometry(boxItem({7, 0, 0}));
  const SolidsAndMeshes found = getElementSolidsAndMeshes(element);
  ASSERT_EQ(found.solidCount(), 2u);
  // The walk of an element starts at the identity, so the instance's own transform comes out
  // unchanged, and the direct box, whose offset is in its points, has the identity.
  EXPECT_TRUE(found.solids()[0].transform == translation(1, 2, 3));
  EXPECT_TRUE(found.solids()[1].transform == VkGeMatrix3d::kIdentity);
}

// The search looks through filters and tolerates solids beside the instance. A second instance, a
// mesh or a curve makes the answer null, as does a root with no instance or a null root.
TEST(SingleInstanceTest, OneInstanceBesideMeasurableSolidsOnly) {
  GeometryRun run;
  // The null symbol id does not matter here: the search returns the node without needing its
  // geometry.
  const auto instance = instanceOf(VkHvObjectId(), VkGeMatrix3d());
  const auto solid = boxSolid(VkGePoint3d(), 1, 1, 1);
  EXPECT_EQ(findSingleGeometryInstance(group({solid.get(), filter({instance.get()}).get()})).get(),
            instance.get());
  const auto second = instanceOf(VkHvObjectId(), translation(1, 0, 0));
  EXPECT_FALSE(findSingleGeometryInstance(group({instance.get(), second.get()})));
  EXPECT_FALSE(findSingleGeometryInstance(group({instance.get(), triangleMesh().get()})));
  EXPECT_FALSE(findSingleGeometryInstance(group({instance.get(), lineNode({0, 0, 0}, {1, 0, 0}).get()})));
  EXPECT_FALSE(findSingleGeometryInstance(group({solid.get()})));
  EXPECT_FALSE(findSingleGeometryInstance(nullptr));
}

// Unlike the walk for solids and meshes, this one enters nested groups, so the curve in the inner
// group is found. The solid beside them adds nothing.
TEST(CurveNodesTest, CurvesOfNestedGroupsAndInstancesAsStored) {
  GeometryRun run;
  auto symbol = run.hv().add<VkHvFamilySymbol>(L"swing");
  symbol->addGeometry(VkRxObjectImpl<VkHvCurveSource>::createObject(
      VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(VkGePoint3d(0, 0, 0), VkGePoint3d(0, 3, 0)))));
  const auto direct = lineNode({0, 0, 0}, {1, 0, 0});
  const auto inGroup = lineNode({0, 0, 0}, {2, 0, 0});
  const auto root = group({direct.get(), group({inGroup.get()}).get(), boxSolid(VkGePoint3d(), 1, 1, 1).get(),
                           instanceOf(symbol->objectId(), translation(50, 0, 0)).get()});
  const VkArray<VkHvGCurvePtr> curves = collectCurveNodes({root, VkGeMatrix3d()});
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_EQ(curves[0].get(), direct.get());
  EXPECT_EQ(curves[1].get(), inGroup.get());
  // The instance's move by 50 along X is not applied: the end stays (0, 3, 0) and is not (50, 3,
  // 0). Code that uses these curves can't take them as placed.
  EXPECT_TRUE(curves[2]->getEndPoint(1).isEqualTo(VkGePoint3d(0, 3, 0))) << "in the symbol's coordinates";
}

TEST(FaceMeshLevelTest, FromTheLevelOfDetail) {
  // Levels 1 to 3 rise in steps of 0.1, while levels 0 and 5 both give 0.4, so the value does not
  // simply grow with the level.
  const std::pair<int, double> cases[] = {{0, 0.4}, {1, 0.1}, {2, 0.2}, {3, 0.3}, {5, 0.4}};
  for (const auto& [level, deflection] : cases) {
    // The function takes no argument and reads the level from the export context, which
    // constructing a run sets anew for each row.
    GeometryRun run(8, level);
    EXPECT_DOUBLE_EQ(getFaceMeshLevelOfDetail(), deflection) << level;
  }
}

TEST(PlacedGeometryNodeTest, CastsAndEquality) {
  const auto solid = boxSolid(VkGePoint3d(), 1, 1, 1);
  // No run is created, since casting and comparing need no export context.
  const PlacedNode node{VkSmartPtr<VkHvGNode>(solid), translation(1, 0, 0)};
  const PlacedSolid asSolid = node.castToGeometry();
  EXPECT_EQ(asSolid.node.get(), solid.get());
  EXPECT_TRUE(asSolid == node);
  // Equality covers the transform too: the same node placed elsewhere is a different entry.
  EXPECT_FALSE(asSolid == (PlacedNode{node.node, translation(2, 0, 0)}));
  // A null node casts to a null result, whereas a node of the wrong kind throws.
  EXPECT_FALSE(PlacedNode{}.castToPolyMesh().node);
  EXPECT_THROW(node.castToPolyMesh(), VkError_NotThatKindOfClass);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
