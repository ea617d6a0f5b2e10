/*
 * Checks polygon triangulation and the face meshes against geometry worked out independently, so
 * no triangle list is stored. Polygons from one table go through the general triangulator and the
 * monotone sweep, and one shared checker then judges orientation, position, total area and
 * triangle count. The later tests build small solids or open faces, mesh them under various
 * tolerances and compare the result with exact areas, distances, angles and parameter boxes. The
 * tests share helpers but no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

#include "br/vk_br_builder.h"
#include "br/vk_br_face_layout.h"
#include "br/vk_br_monotone_polygon.h"
#include "br/vk_br_polygon_triangulator.h"
#include "br_test_support.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_revolution_surfaces.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Shoelace sum over the indices in the loop: positive for a counterclockwise loop, negative for a
// clockwise one. The unit square gives terms 0, 1, 1, 0, hence 0.5 * 2 = 1.
double signedArea(const std::vector<VkGePoint2d>& p, const std::vector<int>& loop) {
  double sum = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The modulo pairs the last point with the first, which closes the loop.
    const VkGePoint2d &a = p[loop[i]], &b = p[loop[(i + 1) % loop.size()]];
    sum += a.x * b.y - b.x * a.y;
  }
  return 0.5 * sum;
}

// Even-odd test: counts the edges crossed by a ray from q towards +x, so the loop's direction does
// not matter. A point exactly on the boundary may fall either way; callers pass centroids of
// triangles.
bool insideLoop(const std::vector<VkGePoint2d>& p, const std::vector<int>& loop, const VkGePoint2d& q) {
  bool inside = false;
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const VkGePoint2d &a = p[loop[i]], &b = p[loop[j]];
    // An edge counts only when exactly one of its ends lies above q.y. A vertex shared by two
    // edges is thus not counted twice, and a horizontal edge is skipped before its zero height
    // could become the divisor.
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// One polygon as indices into a shared point list. The checker takes loops[0] as the outer
// boundary and every later loop as a hole; either direction is allowed.
struct PolygonCase {
  // Shown in failure traces, and also compared by the sweep test to pick its expectation, so
  // renaming a case can silently drop a check.
  const char* name;
  std::vector<VkGePoint2d> points;
  std::vector<std::vector<int>> loops;
};

// Half-open: range(4, 8) gives 4, 5, 6, 7.
std::vector<int> range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i < to; ++i) r.push_back(i);
  return r;
}

// Both triangulator tests run over this table, so a case added here must suit both. The sweep test
// passes only the outer loop on.
std::vector<PolygonCase> polygonCases() {
  std::vector<PolygonCase> cases;
  cases.push_back({"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {range(0, 4)}});
  // The signed area of this loop is -3, so the left-turning triangles expected later cannot simply
  // copy the direction of the input.
  cases.push_back(
      {"L shape given clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, {range(0, 6)}});
  // A comb: many reflex corners.
  PolygonCase comb{"comb", {{0, 0}, {5, 0}}, {}};
  // Walks the top from right to left, a tip at height 3 and then a valley at height 1: (5,3),
  // (4.5,1), (4,3) and so on down to (1,3), (0.5,1).
  for (int t = 4; t >= 0; --t) {
    comb.points.push_back({t + 1.0, 3});
    comb.points.push_back({t + 0.5, 1});
  }
  // Replaces the last valley (0.5,1) with the top left corner, so the loop closes down the left
  // side. Twelve points and four valleys remain.
  comb.points.back() = {0, 3};
  comb.loops = {range(0, static_cast<int>(comb.points.size()))};
  cases.push_back(comb);
  // Three neighbouring points on a side span no area, so cutting them off as a triangle would fail
  // the check for positive area.
  cases.push_back({"collinear points on the sides",
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1.5, 2}, {0, 2}, {0, 1}},
                   {range(0, 9)}});
  // The first hole runs clockwise and the second counterclockwise. The covered area must be 60 - 4
  // - 6 = 50, with at most 12 + 4 - 2 = 14 triangles.
  cases.push_back(
      {"square with two holes, one given the outer loop's way",
       {{0, 0}, {10, 0}, {10, 6}, {0, 6}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {6, 2}, {8, 2}, {8, 5}, {6, 5}},
       {range(0, 4), range(4, 8), range(8, 12)}});
  // The three holes span the same heights, so a horizontal line through one hole's corners also
  // meets the corners of the others.
  cases.push_back({"holes side by side on one line",
                   {{0, 0},
                    {9, 0},
                    {9, 3},
                    {0, 3},
                    {1, 1},
                    {1, 2},
                    {2, 2},
                    {2, 1},
                    {4, 1},
                    {4, 2},
                    {5, 2},
                    {5, 1},
                    {7, 1},
                    {7, 2},
                    {8, 2},
                    {8, 1}},
                   {range(0, 4), range(4, 8), range(8, 12), range(12, 16)}});
  return cases;
}

// The triangles turn left, lie inside the outer loop and outside the holes,
// and cover the polygon's area; ear clipping of n points and h holes gives
// n + 2h - 2 triangles, fewer only for collinear corners.
void expectCovered(const PolygonCase& c, const std::vector<std::array<int, 3>>& triangles,
                   double relativeError = 1e-12) {
  // Absolute values are used because loops may run either way; a signed sum would add some holes
  // instead of subtracting them.
  double expected = std::fabs(signedArea(c.points, c.loops[0])), points = 0;
  for (std::size_t h = 1; h < c.loops.size(); ++h) expected -= std::fabs(signedArea(c.points, c.loops[h]));
  for (const auto& loop : c.loops) points += static_cast<double>(loop.size());
  double total = 0.0;
  for (const auto& t : triangles) {
    // Requiring each area to be positive also keeps the total honest: a flipped triangle cannot
    // cancel out an overlap elsewhere.
    const double area = signedArea(c.points, {t[0], t[1], t[2]});
    EXPECT_GT(area, 0.0);
    total += area;
    // The centroid lies strictly inside a triangle that has area, which keeps this test off the
    // boundary. It samples one point only; overlaps and gaps are left to the area total.
    const VkGePoint2d centroid((c.points[t[0]].x + c.points[t[1]].x + c.points[t[2]].x) / 3,
                               (c.points[t[0]].y + c.points[t[1]].y + c.points[t[2]].y) / 3);
    EXPECT_TRUE(insideLoop(c.points, c.loops[0], centroid));
    for (std::size_t h = 1; h < c.loops.size(); ++h) EXPECT_FALSE(insideLoop(c.points, c.loops[h], centroid));
  }
  // The allowance is relative for large polygons but never below 1e-12: area 50 at the default
  // allows 5e-11.
  EXPECT_NEAR(total, expected, std::max(1e-12, expected * relativeError));
  EXPECT_LE(triangles.size(), points + 2 * (c.loops.size() - 1) - 2);
}

TEST(vkBrTriangulatePolygon, TrianglesTurnLeftStayInsideAndCoverTheArea) {
  for (const PolygonCase& c : polygonCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<int, 3>> triangles;
    ASSERT_TRUE(vkBrTriangulatePolygon(c.points, c.loops, triangles));
    expectCovered(c, triangles);
  }
}

// The sweep takes the polygons without holes that are monotone along x or
// y, and no other.
TEST(vkBrTriangulateMonotonePolygon, CoversWhatItTakesAndRefusesTheRest) {
  // A copy of the table, so the two cases added below reach only the sweep.
  std::vector<PolygonCase> cases = polygonCases();
  // Up the right side y runs 0, 1, 2, 3, 4, while x goes 0, 3, 1, 3, 0 and turns back, which rules
  // out a sweep along x.
  cases.push_back(
      {"monotone along y only", {{0, 0}, {3, 1}, {1, 2}, {3, 3}, {0, 4}, {-1, 2}}, {range(0, 6)}});
  // Both coordinates change direction more than twice around the loop, so neither axis can serve
  // for the sweep.
  cases.push_back({"a spiral",
                   {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 1}, {0, 1}},
                   {range(0, 10)}});
  int swept = 0;
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<int, 3>> triangles;
    const bool taken = vkBrTriangulateMonotonePolygon(c.points, c.loops[0], triangles);
    const std::string name = c.name;
    if (name == "a spiral") {
      EXPECT_FALSE(taken);
    } else if (name == "monotone along y only" || name == "square") {
      EXPECT_TRUE(taken);
    }
    // Only the outer loop was handed over, so for a polygon with holes the triangles would cover
    // the holes too and fail the area check.
    if (!taken || c.loops.size() > 1) continue;
    ++swept;
    expectCovered(c, triangles);
  }
  // Guards against a sweep that refuses nearly everything, which would skip the coverage checks
  // unnoticed. Besides the spiral, five cases have no holes.
  EXPECT_GE(swept, 4);
}

// A long thin band of a great radius (a wall of 0.3 m along half a circle
// of 150 km, sampled finely), with and without a hole (without one it is
// swept, with one ear-clipped): ear clipping once took the cube of the
// points' number on it, as most ear tests fail there.
TEST(vkBrTriangulatePolygon, ALongThinCurvedBandIsCoveredExactly) {
  // Gives 2 * 5001 = 10002 points. Each outer chord is about 309 long on a band only 0.98 wide,
  // and bulges about 0.024 from its arc, so the two chains stay apart.
  constexpr int kSteps = 5000;
  constexpr double r = 492126.0, width = 0.98;
  PolygonCase band{"band", {}, {}};
  for (int i = 0; i <= kSteps; ++i)
    band.points.push_back({-r * std::cos(kPi * i / kSteps), r * std::sin(kPi * i / kSteps)});
  // The inner arc runs back the other way so that both arcs form one simple loop; in the same
  // direction the joining ends would cross the band.
  for (int i = kSteps; i >= 0; --i)
    band.points.push_back(
        {-(r - width) * std::cos(kPi * i / kSteps), (r - width) * std::sin(kPi * i / kSteps)});
  band.loops = {range(0, static_cast<int>(band.points.size()))};
  PolygonCase holed = band;
  holed.name = "band with a hole";
  // Must be read before the corners are appended, since it is the index of the first of them.
  const int first = static_cast<int>(holed.points.size());
  // At the crown the band reaches from r - 0.98 to r, so this hole keeps 0.28 clear below and 0.3
  // above.
  for (const VkGePoint2d& corner : {VkGePoint2d(-0.1, r - 0.7), VkGePoint2d(0.1, r - 0.7),
                                    VkGePoint2d(0.1, r - 0.3), VkGePoint2d(-0.1, r - 0.3)})
    holed.points.push_back(corner);
  holed.loops.push_back(range(first, first + 4));
  for (const PolygonCase& c : {band, holed}) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<int, 3>> triangles;
    ASSERT_TRUE(vkBrTriangulatePolygon(c.points, c.loops, triangles));
    // The shoelace products reach about 2.4e11 while the area is about 1.5e6, so cancellation
    // costs far more digits than in the small cases; hence the wider tolerance.
    expectCovered(c, triangles, 1e-8);
  }
}

// The second loop lies wholly beyond the unit square, so no polygon with a hole exists here and
// the call must report failure.
TEST(vkBrTriangulatePolygon, HoleOutsideTheOuterLoopIsRefused) {
  const std::vector<VkGePoint2d> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 5}, {6, 5}, {6, 6}};
  std::vector<std::array<int, 3>> triangles;
  EXPECT_FALSE(vkBrTriangulatePolygon(points, {range(0, 4), range(4, 7)}, triangles));
}

// A patch of the sphere of radius 2 about the origin: longitude 0 to 90
// degrees, latitude 0 to 60 degrees, bounded by two meridians and two parallels.
VkBrBrep spherePatch() {
  const double s3 = std::sqrt(3.0);
  VkBrBrepBuilder b;
  // In order: longitude 0 and 90 on the equator, then 90 and 0 at latitude 60, where the height is
  // 2 sin 60 = sqrt(3) and the parallel's radius 2 cos 60 = 1.
  const std::int32_t a = b.addVertex({2, 0, 0}), bb = b.addVertex({0, 2, 0}), c = b.addVertex({0, 1, s3}),
                     d = b.addVertex({1, 0, s3});
  // The arc starts at ref and turns about normal by end radians, so ref must point from the centre
  // to the edge's start vertex. For the west meridian, turning from +x about -y climbs towards +z
  // and ends at d.
  const auto arc = [](const VkGePoint3d& centre, const VkGeVector3d& normal, const VkGeVector3d& ref,
                      double r, double end) {
    return std::make_unique<VkGeCircArc3d>(centre, normal, ref, r, 0.0, end);
  };
  const std::int32_t equator = b.addEdge(a, bb, arc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2, kPi / 2));
  const std::int32_t east = b.addEdge(bb, c, arc({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2, kPi / 3));
  const std::int32_t parallel = b.addEdge(d, c, arc({0, 0, s3}, {0, 0, 1}, {1, 0, 0}, 1, kPi / 2));
  const std::int32_t west = b.addEdge(a, d, arc({0, 0, 0}, {0, -1, 0}, {1, 0, 0}, 2, kPi / 3));
  const std::int32_t face = b.addFace(std::make_unique<VkGeSphere>(VkGePoint3d(0, 0, 0), 2.0));
  // Walks a, bb, c, d, counterclockwise seen from outside. The parallel was built from d to c and
  // the west meridian from a to d, so both are used reversed.
  b.addLoop(face, {{equator, false}, {east, false}, {parallel, true}, {west, true}});
  return b.build();
}

TEST(VkBrFace, CurvedFaceMeshStaysWithinTheDeflectionAndFacesOutwards) {
  const VkBrBrep patch = spherePatch();
  const VkBrFace face = patch.face(0);
  // The cast relies on spherePatch giving the face a VkGeSphere.
  const VkGeSphere& sphere = static_cast<const VkGeSphere&>(face.surface());
  double area = 0.0;
  ASSERT_EQ(face.getArea(area), eOk);
  // Exact area: radius squared times the longitude span times the difference of the sines of
  // latitude, 4 * pi/2 * sqrt(3)/2.
  EXPECT_NEAR(area, std::sqrt(3.0) * kPi, 1e-7);
  // Starting at zero makes the first pass demand a mesh that is not empty; the second then has to
  // be finer than the first.
  std::size_t previousCount = 0;
  for (double deflection : {0.05, 0.005}) {
    SCOPED_TRACE(deflection);
    GeMesh::VkGeTrMesh mesh;
    ASSERT_EQ(face.getMesh(deflection, mesh), eOk);
    EXPECT_GT(mesh.triangles().size(), previousCount);
    previousCount = mesh.triangles().size();
    for (const VkGePoint3d& p : mesh.vertices()) EXPECT_NEAR(sphere.distanceTo(p), 0.0, 1e-9);
    for (const GeMesh::VkGeTr& t : mesh.triangles()) {
      const VkGePoint3d &p = mesh.vertices()[t.tr[0]], &q = mesh.vertices()[t.tr[1]],
                        &r = mesh.vertices()[t.tr[2]];
      const VkGePoint3d centroid((p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3, (p.z + q.z + r.z) / 3);
      EXPECT_LE(sphere.distanceTo(centroid), deflection * 1.0001);
      // Works because the sphere is centred at the origin: the centroid as a vector points
      // outwards, so a positive product means the triangle's normal does too.
      EXPECT_GT((q - p).cross(r - p).dot(centroid.asVector()), 0.0) << "a triangle faces inwards";
    }
    // Flat triangles miss some of the curved area. The allowance shrinks with the deflection: 10
    // percent at 0.05, 1 percent at 0.005.
    EXPECT_NEAR(mesh.area(), area, area * 4 * deflection / 2.0);
  }
  expectSoundBrep(patch);
}

TEST(VkBrFace, TriangulationParametersBoundTheNormalTurnOfInnerEdges) {
  const VkBrBrep patch = spherePatch();
  const VkBrFace face = patch.face(0);
  wrTriangulationParams params;
  // Loose on purpose: on radius 2 a sagitta of 0.05 allows an arc of about 25.7 degrees, so the 5
  // degree normal tolerance is the one that binds.
  params.surfaceTolerance = 0.05;
  params.normalTolerance = 5.0;
  GeMesh::VkGeTrMesh mesh;
  ASSERT_EQ(face.getMesh(params, mesh), eOk);
  std::map<std::pair<int, int>, int> edgeUses;
  for (const GeMesh::VkGeTr& t : mesh.triangles()) {
    for (int k = 0; k < 3; ++k) {
      const int a = t.tr[k], b = t.tr[(k + 1) % 3];
      // Sorting the two indices gives both triangles at an edge the same key, whichever way each
      // walks it.
      ++edgeUses[{std::min(a, b), std::max(a, b)}];
    }
  }
  int inner = 0;
  for (const auto& [edge, uses] : edgeUses) {
    if (uses != 2) continue;  // boundary edges keep the boundary's sampling
    ++inner;
    // On a sphere about the origin a vertex's position vector has the direction of the normal
    // there, so no normals need to be read from the mesh.
    const VkGeVector3d na = mesh.vertices()[edge.first].asVector(),
                       nb = mesh.vertices()[edge.second].asVector();
    EXPECT_LE(na.angleTo(nb), 5.0 * kPi / 180.0 + 1e-9);
  }
  EXPECT_GT(inner, 0);
  GeMesh::VkGeTrMesh coarse;
  // With the angle limit effectively lifted, the mesh must get coarser, which shows that the
  // normal tolerance caused the refinement.
  params.normalTolerance = 360.0;
  ASSERT_EQ(face.getMesh(params, coarse), eOk);
  EXPECT_LT(coarse.triangles().size(), mesh.triangles().size());
}

// The face meshes of a huge arc wall: deflection alone would ask for
// thousands of boundary samples and tens of thousands of inner points per
// face; the grid-line budget of the triangulation options bounds them.
TEST(VkBrFace, FaceMeshesStayWithinTheGridLineBudget) {
  VkBrProfileLoop band;
  const double r = 492126.0;
  // The four curves run head to tail: outer arc, step inwards by 1, inner arc back, step outwards.
  // Each must start where the one before ended.
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({-r, 0, 0}, {0, r, 0}, {r, 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d({r, 0, 0}, {r - 1, 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({r - 1, 0, 0}, {0, r - 1, 0}, {-(r - 1), 0, 0})));
  band.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d({-(r - 1), 0, 0}, {-r, 0, 0})));
  const VkBrBrep wall = vkBrMakeExtrusion({band}, VkGeVector3d::kZAxis, 10.0);
  for (const std::uint32_t budget : {0u, 600u}) {
    wrTriangulationParams params;
    params.surfaceTolerance = 0.2;
    params.maxNumGridLines = budget;
    // A budget of 0 stands for the overload that takes only a deflection; its limit is expected to
    // be the default of freshly made parameters.
    const std::uint32_t most = budget ? budget : wrTriangulationParams().maxNumGridLines;
    for (int f = 0; f < wall.numFaces(); ++f) {
      SCOPED_TRACE("face " + std::to_string(f) + ", budget " + std::to_string(budget));
      const VkBrFace face = wall.face(f);
      GeMesh::VkGeTrMesh mesh;
      ASSERT_EQ(budget ? face.getMesh(params, mesh) : face.getMesh(0.2, mesh), eOk);
      EXPECT_LE(mesh.vertices().size(), most + 8u);  // the vertices come on top
      double area = 0.0;
      ASSERT_EQ(face.getArea(area), eOk);
      // The cap must not be met by dropping part of the face: the mesh still has to match the
      // exact area within 0.1 percent.
      EXPECT_NEAR(mesh.area(), area, area * 1e-3);
    }
  }
}

TEST(VkBrFace, EnvelopeIsTheBoundaryBoxInParameterSpace) {
  VkGeExtents2d envelope;
  // The sphere's parameters are longitude and latitude in radians, so the patch fills 0 to pi/2 by
  // 0 to pi/3.
  ASSERT_EQ(spherePatch().face(0).getEnvelope(envelope), eOk);
  EXPECT_TRUE(envelope.isEqualTo(VkGeExtents2d({0, 0}, {kPi / 2, kPi / 3}), VkGeTol(1e-9, 1e-9)));
}

// The envelope read straight from the vertices of straight-edged faces is
// the layout's box to the last bit, holes, tilted faces and negative zeros
// included.
TEST(VkBrFace, EnvelopeOfStraightEdgedFacesIsTheLayoutsBoxBitForBit) {
  // The oblique direction tilts the side faces, the second rectangle cuts a hole, and -0.0 brings
  // in a negative zero.
  const VkBrBrep slab =
      vkBrMakeExtrusion({rectangleLoop(-3.7, -0.0, 5.1, 2.9, -1.3), rectangleLoop(-1.0, 0.5, 1.1, 1.7, -1.3)},
                        VkGeVector3d(0.1, -0.2, 1.0).normal(), 2.7);
  const VkBrBrep tetra =
      vkBrMakeFromPlanarFaces(VkArray<VkGePoint3d>{{1, 2, 3}, {4, 2.5, 3}, {2, 5, 3.5}, {2, 3, 7}},
                              {VkArray<VkArray<std::int32_t>>{VkArray<std::int32_t>{0, 2, 1}},
                               VkArray<VkArray<std::int32_t>>{VkArray<std::int32_t>{0, 1, 3}},
                               VkArray<VkArray<std::int32_t>>{VkArray<std::int32_t>{1, 2, 3}},
                               VkArray<VkArray<std::int32_t>>{VkArray<std::int32_t>{2, 0, 3}}});
  // Compares bit patterns because == on doubles treats 0.0 and -0.0 as equal and would hide a lost
  // sign.
  const auto bits = [](const VkGeExtents2d& box) {
    return std::vector<std::uint64_t>{
        std::bit_cast<std::uint64_t>(box.minPoint().x), std::bit_cast<std::uint64_t>(box.minPoint().y),
        std::bit_cast<std::uint64_t>(box.maxPoint().x), std::bit_cast<std::uint64_t>(box.maxPoint().y)};
  };
  for (const VkBrBrep& solid : {slab, tetra}) {
    for (int f = 0; f < solid.numFaces(); ++f) {
      SCOPED_TRACE("face " + std::to_string(f));
      const VkBrFace face = solid.face(f);
      VkBrFaceLayout layout;
      ASSERT_TRUE(vkBrLayOutFace(face, VkBrSampling{}, layout));
      VkGeExtents2d laidOut;
      // Takes in every laid-out point, those of hole loops included, to build the box the shortcut
      // must reproduce.
      for (const VkGePoint2d& uv : layout.uv) laidOut.addPoint(uv);
      VkGeExtents2d envelope;
      ASSERT_EQ(face.getEnvelope(envelope), eOk);
      EXPECT_EQ(bits(envelope), bits(laidOut));
    }
  }
}

}  // namespace

namespace {

TEST(VkBrFace, LongestFacetEdgeIsHonouredOnPlaneFaces) {
  const VkBrBrep plate =
      vkBrMakeFromPlanarFaces(VkArray<VkGePoint3d>{{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}},
                              {VkArray<VkArray<std::int32_t>>{VkArray<std::int32_t>{0, 1, 2, 3}}});
  wrTriangulationParams params;
  // The plate is flat, so deviation gives no reason to split it; only this limit can force more
  // triangles.
  params.maxFacetEdgeLength = 1.0;
  GeMesh::VkGeTrMesh mesh;
  ASSERT_EQ(plate.face(0).getMesh(params, mesh), eOk);
  EXPECT_NEAR(mesh.area(), 60.0, 1e-9);
  for (const GeMesh::VkGeTr& t : mesh.triangles()) {
    for (int k = 0; k < 3; ++k) {
      // Checks all three sides of every triangle, so inner diagonals are held to the limit as well
      // as the boundary.
      EXPECT_LE(mesh.vertices()[t.tr[k]].distanceTo(mesh.vertices()[t.tr[(k + 1) % 3]]), 1.0 + 1e-12);
    }
  }
  GeMesh::VkGeTrMesh plain;
  ASSERT_EQ(plate.face(0).getMesh(0.0, plain), eOk);
  // Without the edge limit the same rectangle needs just two triangles, even at deflection 0,
  // since a plane has no deviation to reduce.
  EXPECT_EQ(plain.triangles().size(), 2u);
}

}  // namespace
