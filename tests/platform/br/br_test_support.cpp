/*
 * Builds the profile loops that the B-rep tests extrude and judges the solids that come out. The
 * loop helpers produce line segments and arcs joined end to end. expectSoundBrep walks a solid's
 * edges first, then its faces, loops and meshes; the triangles and probes gathered on the way feed
 * the ray test at the end, which runs for closed solids only. Faults are recorded as gtest
 * failures in the running test, not returned.
 */
#include "br_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"

VkSharedPtr<VkGeCurve3d> line(const VkGePoint3d& a, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b));
}

VkSharedPtr<VkGeCurve3d> arcThrough(const VkGePoint3d& a, const VkGePoint3d& mid, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(a, mid, b));
}

// The minimum corner comes first, then the maximum, x to z in each, so two boxes compare equal
// only when all six doubles have the same bits.
std::vector<std::uint64_t> bitsOf(const VkGeExtents3d& box) {
  const VkGePoint3d& lo = box.minPoint();
  const VkGePoint3d& hi = box.maxPoint();
  std::vector<std::uint64_t> bits;
  for (double v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z}) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

// The index wraps round, so the last corner joins the first: four corners give four segments, 0-1,
// 1-2, 2-3 and 3-0. Callers name each corner once; repeating the first at the end would add a
// segment of no length.
VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> points) {
  const std::vector<VkGePoint3d> corners(points);
  VkBrProfileLoop loop;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(corners[i], corners[(i + 1) % corners.size()])));
  }
  return loop;
}

// Runs counter-clockwise seen from +z when x0 < x1 and y0 < y1.
VkBrProfileLoop rectangleLoop(double x0, double y0, double x1, double y1, double z) {
  return polygonLoop({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

namespace {

struct Triangle {
  VkGePoint3d a, b, c;
};

// Moeller-Trumbore: does the ray from origin along dir cross the triangle (beyond a small distance)?
bool rayHits(const VkGePoint3d& origin, const VkGeVector3d& dir, const Triangle& t) {
  const VkGeVector3d e1 = t.b - t.a, e2 = t.c - t.a, p = dir.cross(e2);
  const double det = e1.dot(p);
  // A determinant near zero means that the ray runs parallel to the triangle's plane or the
  // triangle has no area; dividing by it would give meaningless coordinates.
  if (std::fabs(det) < 1e-18) return false;
  const VkGeVector3d s = origin - t.a;
  // u and v are the hit's weights along the two edges from a; the hit lies inside when neither is
  // negative and their sum is at most 1.
  const double u = s.dot(p) / det;
  if (u < 0.0 || u > 1.0) return false;
  const VkGeVector3d q = s.cross(e1);
  const double v = dir.dot(q) / det;
  if (v < 0.0 || u + v > 1.0) return false;
  // The hit's position along dir; what lies behind the origin or practically at it does not count.
  return e2.dot(q) / det > 1e-12;
}

}  // namespace

// An ASSERT that fails here ends this function only, and the calling test goes on.
void expectSoundBrep(const VkBrBrep& brep) {
  ASSERT_FALSE(brep.isNull());
  for (int e = 0; e < brep.numEdges(); ++e) {
    const VkBrEdge edge = brep.edge(e);
    const VkBrLoopEdge first = edge.use(0), second = edge.use(1);
    ASSERT_FALSE(first.isNull()) << "edge " << e << " is used by no loop";
    EXPECT_TRUE(first.edge() == edge);
    // An edge on the border of an open shell has one use; where there are two, neighbouring faces
    // must run along the edge in opposite directions.
    if (!second.isNull()) {
      EXPECT_NE(first.isReversed(), second.isReversed()) << "edge " << e;
      EXPECT_TRUE(first.partner() == second && second.partner() == first);
      // When both uses belong to one face, sideOf can name only one of them, and side 0 is
      // expected.
      EXPECT_EQ(edge.sideOf(second.face()), first.face() == second.face() ? 0 : 1);
    }
    EXPECT_EQ(edge.sideOf(first.face()), 0);
    VkGePoint3d start, end;
    const VkSharedPtr<VkGeCurve3d> curve = edge.getCurve();
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(edge.startVertex().point(), VkGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(end.isEqualTo(edge.endVertex().point(), VkGeTol(1e-9, 1e-9)));
  }
  std::vector<Triangle> surface;
  std::vector<std::pair<VkGePoint3d, VkGeVector3d>> probes;
  const VkGeExtents3d box = brep.getExtents();
  // The box's diagonal sets the scale for the mesh deflection and the ray offset, so the checks
  // suit small and large solids alike.
  const double size = box.minPoint().distanceTo(box.maxPoint());
  for (int f = 0; f < brep.numFaces(); ++f) {
    SCOPED_TRACE(testing::Message() << "face " << f);
    const VkBrFace face = brep.face(f);
    for (int l = 0; l < face.numLoops(); ++l) {
      const VkBrLoop loop = face.loop(l);
      EXPECT_EQ(loop.isOuter(), l == 0);
      for (int i = 0; i < loop.numEdges(); ++i) {
        const VkBrLoopEdge use = loop.edgeAt(i);
        EXPECT_TRUE(use.loop() == loop && use.face() == face);
        EXPECT_TRUE(use.endVertex() == use.next().startVertex())
            << "loop " << l << " does not close at " << i;
        EXPECT_TRUE(use.next().prev() == use);
        EXPECT_TRUE(use.edge().use(use.side()) == use);
      }
    }
    double area = 0.0;
    ASSERT_EQ(face.getArea(area), eOk);
    GeMesh::VkGeTrMesh mesh;
    ASSERT_EQ(face.getMesh(size * 1e-4, mesh), eOk);
    // Chords cut off at most the deflection times the length of the boundary.
    double perimeter = 0.0;
    for (int l = 0; l < face.numLoops(); ++l) {
      for (int i = 0; i < face.loop(l).numEdges(); ++i) perimeter += face.loop(l).edgeAt(i).edge().length();
    }
    // For the 3 m² base of a 10 x 0.3 x 3 wall the diagonal is about 10.44 and the perimeter 20.6,
    // so the mesh may miss by 0.003 + 0.0215.
    EXPECT_NEAR(mesh.area(), area, area * 1e-3 + perimeter * size * 1e-4);
    double largest = -1.0;
    for (const GeMesh::VkGeTr& t : mesh.triangles()) {
      const Triangle tri{mesh.vertices()[t.tr[0]], mesh.vertices()[t.tr[1]], mesh.vertices()[t.tr[2]]};
      surface.push_back(tri);
      const VkGeVector3d n = (tri.b - tri.a).cross(tri.c - tri.a);
      const VkGePoint3d centroid((tri.a.x + tri.b.x + tri.c.x) / 3, (tri.a.y + tri.b.y + tri.c.y) / 3,
                                 (tri.a.z + tri.b.z + tri.c.z) / 3);
      // Each triangle turns the way of the face's outward normal.
      EXPECT_GT(n.dot(face.normalAt(face.surface().paramOf(centroid))), 0.0);
      // Keeps the face's largest triangle as its probe, well away from slivers. Any length beats
      // the initial -1, so the first triangle adds the entry and larger ones overwrite it.
      if (n.length() > largest) {
        largest = n.length();
        if (probes.size() == static_cast<std::size_t>(f)) probes.emplace_back();
        probes[f] = {centroid, n.normal()};
      }
    }
  }
  // An open shell has no inside, so counting crossings would tell nothing.
  if (!brep.isClosed()) return;
  for (std::size_t f = 0; f < probes.size(); ++f) {
    // A slightly skewed ray misses edges and vertices that lie exactly in line.
    const VkGeVector3d dir = (probes[f].second + VkGeVector3d(1.3e-4, 2.1e-4, 0.7e-4)).normal();
    // Starting just off the face keeps its own triangle from being counted. From outside a box the
    // ray then meets nothing; with the normal turned inwards it would start inside and cross once,
    // an odd number.
    const VkGePoint3d start = probes[f].first + probes[f].second * (size * 1e-7);
    int crossings = 0;
    for (const Triangle& t : surface) crossings += rayHits(start, dir, t) ? 1 : 0;
    EXPECT_EQ(crossings % 2, 0) << "face " << f << " faces inwards";
  }
}

double volumeOf(const VkBrBrep& brep) {
  // A measure that fails and leaves this untouched yields -1, which no real volume equals.
  double volume = -1.0;
  EXPECT_EQ(brep.getVolume(volume), eOk);
  return volume;
}
