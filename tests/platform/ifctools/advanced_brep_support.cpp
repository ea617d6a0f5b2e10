/*
 * Builds the solids for the advanced B-rep tests and checks the IFC entities written from them.
 * The solids come from planar faces or from profile loops that are extruded or revolved.
 * checkAdvancedBrep walks from the B-rep through shell, faces and loops down to oriented edges,
 * reading attributes with the small typed getters. Its failures are gtest expectations, so the
 * walk goes on after one, and the counts it gathers are returned as a Census.
 */
#include "platform/ifctools/advanced_brep_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br/vk_br_make.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_nurb_curve3d.h"

namespace advanced_brep_test {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kClose = 1e-6;

VkSharedPtr<VkGeCurve3d> line(const VkGePoint3d& a, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b));
}

// An arc about the origin in the ground plane, run backwards when asked.
VkSharedPtr<VkGeCurve3d> arc(double radius, double from, double to, bool backwards = false) {
  // Angles are measured from the X axis towards Y. Reversing keeps the same points but swaps start
  // and end, which curvedWall needs for its inner arc to run from (0, 4.8) back to (4.8, 0).
  auto* curve =
      new VkGeCircArc3d(VkGePoint3d::kOrigin, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, radius, from, to);
  if (backwards) curve->reverseParam();
  return VkSharedPtr<VkGeCurve3d>(curve);
}

VkBrProfileLoop polygon(std::initializer_list<VkGePoint3d> corners) {
  const VkArray<VkGePoint3d> points(corners);
  VkBrProfileLoop loop;
  for (std::size_t i = 0; i < points.size(); ++i)
    loop.append(line(points[i], points[(i + 1) % points.size()]));
  return loop;
}

// The nesting is faces, loops, corner indices into boxPoints, where 0 to 3 go round the bottom and
// 4 to 7 lie above them. Seen from outside each face runs counter-clockwise, so {0, 3, 2, 1} faces
// down and {4, 5, 6, 7} up; a new face must keep to that.
VkArray<VkArray<VkArray<std::int32_t>>> boxFaces(bool withTop) {
  VkArray<VkArray<VkArray<std::int32_t>>> faces{
      {{0, 3, 2, 1}}, {{0, 1, 5, 4}}, {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
  if (withTop) faces.append({{4, 5, 6, 7}});
  return faces;
}

VkArray<VkGePoint3d> boxPoints(double x, double y, double z) {
  return {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
}

// The point an oriented edge starts (or ends) at, following its orientation.
VkDAIObjectId orientedEnd(const VkDAIObjectId& orientedEdge, bool atStart) {
  const VkDAIObjectId edge = ref(orientedEdge, "EdgeElement");
  const bool forwards = truth(orientedEdge, "Orientation");
  // A reversed edge swaps its ends: the start of a use with Orientation false is EdgeEnd.
  // Comparing the two flags covers the four cases.
  return ref(edge, atStart == forwards ? "EdgeStart" : "EdgeEnd");
}

VkGePoint3d pointOf(const VkDAIObjectId& cartesianPoint) {
  const VkArray<double> c = reals(cartesianPoint, "Coordinates");
  return {c[0], c[1], c.size() > 2 ? c[2] : 0.0};
}

VkGeVector3d directionOf(const VkDAIObjectId& direction) {
  const VkArray<double> r = reals(direction, "DirectionRatios");
  return {r[0], r[1], r[2]};
}

// Kinds other than polyline and circle are counted in the census without a check of their ends.
void expectOnGeometry(const VkDAIObjectId& edge, Census& census) {
  const VkDAIObjectId geometry = ref(edge, "EdgeGeometry");
  const std::string kind = entityOf(geometry);
  ++census.curves[kind];
  const VkGePoint3d start = vertexPoint(ref(edge, "EdgeStart")), end = vertexPoint(ref(edge, "EdgeEnd"));
  if (kind == "IfcPolyline") {
    const VkArray<VkDAIObjectId> points = refs(geometry, "Points");
    EXPECT_LT(pointOf(points.first()).distanceTo(start), kClose);
    EXPECT_LT(pointOf(points.last()).distanceTo(end), kClose);
  } else if (kind == "IfcCircle") {
    const VkDAIObjectId position = ref(geometry, "Position");
    const VkGePoint3d centre = pointOf(ref(position, "Location"));
    const VkGeVector3d axis = directionOf(ref(position, "Axis"));
    const VkGeVector3d x = directionOf(ref(position, "RefDirection")), y = axis.cross(x);
    for (const VkGePoint3d& p : {start, end}) {
      EXPECT_NEAR(p.distanceTo(centre), real(geometry, "Radius"), kClose);
      EXPECT_NEAR((p - centre).dot(axis), 0.0, kClose);
    }
    // Read as angles in [0, 2 pi), the arc runs upwards without wrapping.
    const auto angle = [&](const VkGePoint3d& p) {
      const double a = std::atan2((p - centre).dot(y), (p - centre).dot(x));
      return a < 0.0 ? a + 2 * kPi : a;
    };
    // An arc from 270 to 90 degrees would fail, since 270 is not below 90. An end at exactly 360
    // degrees reads as 0 and fails too.
    EXPECT_LT(angle(start), angle(end)) << "edge #" << edge.getHandle() << " wraps through the angle 0";
  }
}

// The Newell normal of the loop's corners.
VkGeVector3d loopNormal(const VkArray<VkGePoint3d>& corners) {
  VkGeVector3d n;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const VkGePoint3d& a = corners[i];
    const VkGePoint3d& b = corners[(i + 1) % corners.size()];
    // Summed over the edges this gives a vector along the normal, twice the area long, even where
    // some corners lie on one line. The unit square in the ground plane, taken counter-clockwise,
    // gives (0, 0, 2).
    n = n + VkGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

}  // namespace

VkBrBrep box(double x, double y, double z) {
  return vkBrMakeFromPlanarFaces(boxPoints(x, y, z), boxFaces(true));
}

VkBrBrep openBox() {
  return vkBrMakeFromPlanarFaces(boxPoints(1, 1, 1), boxFaces(false));
}

VkBrBrep curvedWall() {
  // The outer arc ends at (0, 5), a line steps in to 4.8, the inner arc returns and a line steps
  // out again, so each piece starts where the last ended. The wall is 0.2 thick and 3 high.
  const VkBrProfileLoop plan{arc(5.0, 0.0, kPi / 2), line({0, 5, 0}, {0, 4.8, 0}),
                             arc(4.8, 0.0, kPi / 2, true), line({4.8, 0, 0}, {5, 0, 0})};
  return vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{plan}, VkGeVector3d::kZAxis, 3.0);
}

VkBrBrep frustumSector() {
  // Turned a quarter about Z, the side at x = 1 sweeps a cylinder and the slope from x = 2 to 1.5
  // a cone; the two level sides sweep plane ring sectors.
  return vkBrMakeRevolution(VkArray<VkBrProfileLoop>{polygon({{1, 0, 0}, {2, 0, 0}, {1.5, 0, 1}, {1, 0, 1}})},
                            VkGePoint3d::kOrigin, VkGeVector3d::kZAxis, kPi / 2);
}

VkBrBrep halfTorus() {
  // The circle of radius 0.5 stands upright in the XZ plane at x = 2, clear of the axis, so the
  // tube reaches from radius 1.5 to 2.5.
  const VkBrProfileLoop circle{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({2, 0, 0}, {0, 1, 0}, 0.5))};
  return vkBrMakeRevolution(VkArray<VkBrProfileLoop>{circle}, VkGePoint3d::kOrigin, VkGeVector3d::kZAxis,
                            kPi);
}

namespace {
VkSharedPtr<VkGeCurve3d> segment(const VkGePoint3d& a, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b));
}
VkSharedPtr<VkGeCurve3d> quadratic(const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
  // Three equal knots at each end make the curve start at a and end at c; b only pulls it.
  return VkSharedPtr<VkGeCurve3d>(new VkGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {a, b, c}));
}
}  // namespace

VkBrBrep splineVault() {
  const VkBrProfileLoop profile{segment({2, 0, 0}, {3, 0, 0}), quadratic({3, 0, 0}, {3.5, 0, 1}, {2.5, 0, 2}),
                                segment({2.5, 0, 2}, {2, 0, 2}), segment({2, 0, 2}, {2, 0, 0})};
  return vkBrMakeRevolution(VkArray<VkBrProfileLoop>{profile}, VkGePoint3d::kOrigin, VkGeVector3d::kZAxis,
                            kPi / 2);
}

VkBrBrep splineBarrel() {
  // The curve closes the profile back to the origin. Its highest point is at parameter 0.5, where
  // z = 3 / 2 = 1.5, half the height of the middle control point.
  const VkBrProfileLoop profile{segment({0, 0, 0}, {4, 0, 0}), quadratic({4, 0, 0}, {2, 0, 3}, {0, 0, 0})};
  return vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{profile}, VkGeVector3d::kYAxis, 5.0);
}

VkIfcInstancePtr open(const VkDAIObjectId& id) {
  return VkIfcInstancePtr(id.openObject());
}

std::string entityOf(const VkDAIObjectId& id) {
  return open(id)->getInstanceType()->name().str();
}

// If getValue writes nothing, the default-constructed id is returned; the other getters likewise
// fall back to empty, 0.0 or false.
VkDAIObjectId ref(const VkDAIObjectId& id, const char* attribute) {
  VkDAIObjectId value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkArray<VkDAIObjectId> refs(const VkDAIObjectId& id, const char* attribute) {
  VkArray<VkDAIObjectId> value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

double real(const VkDAIObjectId& id, const char* attribute) {
  double value = 0.0;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

bool truth(const VkDAIObjectId& id, const char* attribute) {
  bool value = false;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkArray<double> reals(const VkDAIObjectId& id, const char* attribute) {
  VkArray<double> value;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkGePoint3d vertexPoint(const VkDAIObjectId& vertex) {
  return pointOf(ref(vertex, "VertexGeometry"));
}

Census checkAdvancedBrep(const VkDAIObjectId& brep) {
  Census census;
  EXPECT_EQ(entityOf(brep), "IfcAdvancedBrep");
  const VkDAIObjectId shell = ref(brep, "Outer");
  EXPECT_EQ(entityOf(shell), "IfcClosedShell");
  std::map<VkDAIObjectId, int> forwardUses, backwardUses;
  std::map<VkDAIObjectId, bool> vertices;
  for (const VkDAIObjectId& face : refs(shell, "CfsFaces")) {
    ++census.faces;
    EXPECT_EQ(entityOf(face), "IfcAdvancedFace");
    const VkArray<VkDAIObjectId> bounds = refs(face, "Bounds");
    for (std::size_t b = 0; b < bounds.size(); ++b) {
      EXPECT_EQ(entityOf(bounds[b]), b == 0 ? "IfcFaceOuterBound" : "IfcFaceBound");
      EXPECT_TRUE(truth(bounds[b], "Orientation"));
      const VkDAIObjectId loop = ref(bounds[b], "Bound");
      EXPECT_EQ(entityOf(loop), "IfcEdgeLoop");
      const VkArray<VkDAIObjectId> edges = refs(loop, "EdgeList");
      VkArray<VkGePoint3d> corners;
      for (std::size_t e = 0; e < edges.size(); ++e) {
        EXPECT_EQ(orientedEnd(edges[e], false), orientedEnd(edges[(e + 1) % edges.size()], true))
            << "loop #" << loop.getHandle() << " breaks after edge " << e;
        const VkDAIObjectId edge = ref(edges[e], "EdgeElement");
        // Uses are counted per edge and direction, since neighbouring faces of a closed shell run
        // along their common edge in opposite directions.
        ++(truth(edges[e], "Orientation") ? forwardUses : backwardUses)[edge];
        vertices[ref(edge, "EdgeStart")] = vertices[ref(edge, "EdgeEnd")] = true;
        corners.append(vertexPoint(orientedEnd(edges[e], true)));
      }
      const VkDAIObjectId surface = ref(face, "FaceSurface");
      // A loop of fewer than three corners (a circle of two halves) has no
      // sense that its corners alone could show.
      if (b == 0 && entityOf(surface) == "IfcPlane" && corners.size() >= 3) {
        const VkGeVector3d planeNormal = directionOf(ref(ref(surface, "Position"), "Axis"));
        // SameSense false means the face's normal is opposite to the plane's, so the product is
        // flipped before it is compared.
        const double sense = truth(face, "SameSense") ? 1.0 : -1.0;
        EXPECT_GT(loopNormal(corners).dot(planeNormal) * sense, 0.0)
            << "face #" << face.getHandle() << " runs clockwise about its normal";
      }
    }
    ++census.surfaces[entityOf(ref(face, "FaceSurface"))];
  }
  for (const auto& [edge, count] : forwardUses) {
    EXPECT_EQ(count, 1) << "edge #" << edge.getHandle();
    // operator[] adds a zero for an edge with no backward use, so a gap in the shell beside that
    // edge fails here.
    EXPECT_EQ(backwardUses[edge], 1) << "edge #" << edge.getHandle();
    expectOnGeometry(edge, census);
  }
  census.edges = static_cast<int>(forwardUses.size());
  census.vertices = static_cast<int>(vertices.size());
  return census;
}

}  // namespace advanced_brep_test
