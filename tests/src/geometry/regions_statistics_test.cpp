// Filled-region loops grouped by nesting, and the statistics by which an
// instance's geometry is compared with its symbol's.

#include <gtest/gtest.h>

#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/filled_region_loops.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_statistics.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_geometry_source.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Takes the lower left corner and the side length, unlike a helper that takes two corners. The
// index (i + 1) % 4 leads the fourth side back to the first corner, which closes the loop.
VkSmartPtr<VkHvCurveLoop> square(double x0, double y0, double size) {
  const VkGePoint3d c[4] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
  VkHvCurveLoop::Curves curves;
  for (int i = 0; i < 4; ++i)
    curves.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(c[i], c[(i + 1) % 4])));
  VkSmartPtr<VkHvCurveLoop> loop;
  EXPECT_EQ(VkHvCurveLoop::makeCurveLoop(curves, loop), eOk);
  return loop;
}

TEST(FilledRegionLoopsTest, OuterLoopsLeadTheirHolesAndIslandsStartGroups) {
  // The hole spans 2 to 8 inside the outer 0 to 10, the island 4 to 6 inside the hole, and the
  // last square stands apart at x = 20. Loops at an even depth (outer, island, other) open a
  // group; the hole, one level down, joins the group of the outer.
  const auto outer = square(0, 0, 10), hole = square(2, 2, 6), island = square(4, 4, 2),
             other = square(20, 0, 1);
  const VkArray<CurveLoopArray> groups = getFilledRegionLoopGroups({hole, outer, island, other});
  ASSERT_EQ(groups.size(), 3u);
  ASSERT_EQ(groups[0].size(), 2u);
  EXPECT_EQ(groups[0][0].get(), outer.get()) << "a hole listed first still follows its boundary";
  EXPECT_EQ(groups[0][1].get(), hole.get());
  // The order of the last two groups is left open, so either one may hold the island. The loops
  // are compared by pointer: the groups hold the very objects passed in.
  const bool islandFirst = groups[1][0].get() == island.get();
  EXPECT_EQ((islandFirst ? groups[2] : groups[1])[0].get(), other.get());
  EXPECT_EQ((islandFirst ? groups[1] : groups[2]).size(), 1u);
  const VkArray<CurveLoopArray> single = getFilledRegionLoopGroups({outer});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].size(), 1u);
  EXPECT_TRUE(getFilledRegionLoopGroups({}).isEmpty()) << "a region without loops has no areas";
  EXPECT_TRUE(buildCurveLoopTree({}).isEmpty());
}

TEST(GeometryStatisticsTest, SumsWithinTheToleranceAndFiltersUncounted) {
  const auto a = boxSolid(VkGePoint3d(), 1, 1, 1);
  const auto b = boxSolid(VkGePoint3d(5, 0, 0), 1, 1, 1);
  const GeometryStatistics one = computeGeometryStatistics(VkSmartPtr<VkHvGNode>(group({a.get()})));
  EXPECT_EQ(one.solidCount, 1u);
  EXPECT_NEAR(one.solidVolume, 1.0, 1e-12);
  EXPECT_EQ(one.solidFaceCount, 6u);
  // A cube has 12 edges, each shared by two faces and counted once.
  EXPECT_EQ(one.solidEdgeCount, 12u);
  // The cube b has the same size as a but stands elsewhere, so equal statistics also show that
  // position does not count. Had the filtered cube been counted, there would be two solids.
  const GeometryStatistics filtered =
      computeGeometryStatistics(VkSmartPtr<VkHvGNode>(group({b.get(), filter({a.get()}).get()})));
  EXPECT_TRUE(one.equals(filtered)) << "nodes inside a filter count for nothing";
  GeometryStatistics close = one;
  close.solidVolume += 5e-11;
  EXPECT_TRUE(one.equals(close));
  // The difference is now 5e-11 + 1.5e-10 = 2e-10, so the volume tolerance lies between 5e-11 and
  // that.
  close.solidVolume += 1.5e-10;
  EXPECT_FALSE(one.equals(close));
  GeometryStatistics instances;
  instances.instanceCount = 2;
  EXPECT_TRUE(instances.isInstancesOnly());
  GeometryStatistics oneInstance;
  oneInstance.instanceCount = 1;
  EXPECT_TRUE(instances.equals(oneInstance)) << "instance counts are not compared";
  // A null node gives the same statistics as a default object, so there is no special case for the
  // caller.
  EXPECT_TRUE(computeGeometryStatistics(nullptr).equals(GeometryStatistics()));
}

// An instance that shows only its own symbol maps its type's body; one that
// shows other symbols beside it (its own items being instances too) does
// not, though both geometries hold instances only.
TEST(GeometryStatisticsTest, AnInstanceShowingOtherSymbolsDiffersFromItsType) {
  struct Case {
    const char* name;
    bool extraInstance;
    bool different;
  };
  for (const Case& c : {Case{"its symbol alone", false, false}, Case{"another symbol beside", true, true}}) {
    // Each case has its own run, so the elements added for one do not reach the other.
    GeometryRun run;
    auto symbol = run.hv().add<VkHvFamilySymbol>(L"chair");
    // The body is a tetrahedron. Its four triangles use each edge twice in opposite directions,
    // which makes the shell closed.
    symbol->addGeometry(VkRxObjectImpl<VkHvPlanarBrepSource>::createObject(
        VkArray<VkGePoint3d>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        VkArray<VkArray<VkArray<std::int32_t>>>{{{0, 2, 1}}, {{0, 1, 3}}, {{1, 2, 3}}, {{0, 3, 2}}}));
    // This symbol gets no geometry of its own: an instance of it beside the chair's symbol is
    // enough to make the difference.
    auto other = run.hv().add<VkHvFamilySymbol>(L"cushion");
    auto instance = run.hv().add<VkHvFamilyInstance>(L"chair 1");
    instance->setTypeId(symbol->objectId());
    if (c.extraInstance)
      instance->addGeometry(
          VkRxObjectImpl<VkHvInstanceSource>::createObject(other->objectId(), translation(0, 0, 1)));
    // This overload is given only the instance, while the one below compares geometry that the
    // caller has already built.
    EXPECT_EQ(isGeometryDifferentFromType(*instance), c.different) << c.name;
    // The geometry the dispatcher built under the same options gives the same answer.
    const VkSmartPtr<VkHvGNode> built(instance->getGeometry(makeGeometryOptions()).get());
    EXPECT_EQ(isGeometryDifferentFromType(*instance, built), c.different) << c.name;
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
