// Areas, volumes and boxes of faces and B-reps.
//
// A plane face's area is the boundary integral (u dv - v du) / 2 over its
// exact curves in plane coordinates; a curved face's area integrates
// |Su x Sv| over its triangles in (u, v). A closed solid's volume is, by the
// divergence theorem, a third of the integral of P . n over its faces: on a
// plane face (n . origin) times the area, on a curved face the same kind of
// integral over (u, v).

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "br/vk_br_brep.h"
#include "br/vk_br_face_mesher.h"
#include "ge/vk_ge_plane.h"

namespace {

// Mesh fineness for measuring curved faces, relative to the face's size. The
// quadrature on each triangle is of degree 5, so the measures do not need a
// fine mesh; the boxes of faces that can bulge are off by at most this.
constexpr double kMeasureDeflection = 1e-3;

// The five-point Gauss-Legendre rule on [-1, 1].
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                   0.9061798459386640};
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};

// The seven-point rule of degree 5 on a triangle (barycentric points, weights summing to 1).
struct TrianglePoint {
  double a, b, c, w;
};
constexpr double kA1 = 0.0597158717897698, kB1 = 0.4701420641051151, kW1 = 0.1323941527885062;
constexpr double kA2 = 0.7974269853530873, kB2 = 0.1012865073234563, kW2 = 0.1259391805448271;
constexpr TrianglePoint kTriangleRule[7] = {{1.0 / 3, 1.0 / 3, 1.0 / 3, 0.225},
                                            {kA1, kB1, kB1, kW1},
                                            {kB1, kA1, kB1, kW1},
                                            {kB1, kB1, kA1, kW1},
                                            {kA2, kB2, kB2, kW2},
                                            {kB2, kA2, kB2, kW2},
                                            {kB2, kB2, kA2, kW2}};

// The signed area enclosed by the face's loops in the plane's coordinates
// (positive when they run counter-clockwise about the plane's normal). The
// straight spans are read from the solid's records (every volume and area
// the exporter writes walks them); curved ones through their handles.
double planeBoundaryArea(const VkBrSolid& solid, const VkBrFace& face, const VkGePlanarEnt& plane) {
  VkGePoint3d origin;
  VkGeVector3d a1, a2;
  plane.get(origin, a1, a2);
  double sum = 0.0;
  VkArray<VkGeVector3d> d;
  const VkBrFaceRec& record = solid.faces.at(face.index());
  for (std::int32_t l = 0; l < record.numLoops; ++l) {
    const VkBrLoopRec& loop = solid.loops[record.firstLoop + l];
    for (std::int32_t e = 0; e < loop.numEdges; ++e) {
      const VkBrLoopEdgeRec& use = solid.loopEdges[loop.firstEdge + e];
      const VkBrEdgeRec& edge = solid.edges[use.edge];
      if (!edge.curve) {
        // Exact for a straight span: (u0 v1 - u1 v0) / 2.
        const VkGeVector3d r0 = solid.vertices[use.reversed ? edge.end : edge.start].point - origin,
                           r1 = solid.vertices[use.reversed ? edge.start : edge.end].point - origin;
        sum += 0.5 * (r0.dot(a1) * r1.dot(a2) - r1.dot(a1) * r0.dot(a2));
        continue;
      }
      const VkSharedPtr<VkGeCurve3d> curve = face.loop(l).edgeAt(e).getOrientedCurve();
      VkArray<VkGePoint3d> unusedPoints;
      VkArray<double> params;
      curve->appendSamplePoints(nullptr, 0.0, unusedPoints, &params);
      for (unsigned i = 0; i + 1 < params.size(); ++i) {
        const double half = 0.5 * (params[i + 1] - params[i]), mid = 0.5 * (params[i + 1] + params[i]);
        for (int g = 0; g < 5; ++g) {
          const VkGeVector3d r = curve->evalPoint(mid + half * kGaussNodes[g], 1, d) - origin;
          const double u = r.dot(a1), v = r.dot(a2), du = d[0].dot(a1), dv = d[0].dot(a2);
          sum += kGaussWeights[g] * half * 0.5 * (u * dv - v * du);
        }
      }
    }
  }
  return sum;
}

// planeBoundaryArea measured once per face of the solid.
double keptPlaneBoundaryArea(const VkBrSolid& solid, const VkBrFace& face, const VkGePlanarEnt& plane) {
  std::vector<double>& kept = solid.planeAreas;
  if (kept.empty()) kept.assign(solid.faces.size(), std::numeric_limits<double>::quiet_NaN());
  double& area = kept.at(face.index());
  if (std::isnan(area)) area = planeBoundaryArea(solid, face, plane);
  return area;
}

// A box grown point by point to the last bit as VkGeExtents3d::addPoint
// grows one (the first point sets both corners, a tie keeps the corner's
// own value, so the sign of a zero too), but in place: a face's box takes
// the ends of every edge, and a call per point cost more than the point's
// comparisons.
class GrowingBox {
 public:
  void add(const VkGePoint3d& p) {
    if (!(m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z)) {
      m_min = m_max = p;
      return;
    }
    m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
    m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
  }
  void add(const VkGeExtents3d& other) {
    if (!other.isValidExtents()) return;
    add(other.minPoint());
    add(other.maxPoint());
  }
  VkGeExtents3d box() const { return VkGeExtents3d(m_min, m_max); }

 private:
  VkGePoint3d m_min = VkGeExtents3d::kInvalid.minPoint();
  VkGePoint3d m_max = VkGeExtents3d::kInvalid.maxPoint();
};

double faceSize(const VkBrFace& face) {
  const VkGeExtents3d box = face.getExtents();
  return box.isValidExtents() ? box.minPoint().distanceTo(box.maxPoint()) : 0.0;
}

// Integrates f(S, Su x Sv) over the face's region in (u, v); false when the
// face cannot be triangulated.
template <class Integrand>
bool integrateOverFace(const VkBrFace& face, Integrand f, double& result) {
  VkBrMeshControl control;
  control.deflection = kMeasureDeflection * faceSize(face);
  VkBrFaceTriangulation mesh;
  if (!vkBrTriangulateFace(face, control, mesh)) return false;
  const VkGeSurface& surface = face.surface();
  VkArray<VkGeVector3d> d;
  VkGeVector3d unitNormal;
  result = 0.0;
  for (const auto& t : mesh.triangles) {
    const VkGePoint2d &p = mesh.uv[t[0]], &q = mesh.uv[t[1]], &r = mesh.uv[t[2]];
    const double areaUv = 0.5 * std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    double sum = 0.0;
    for (const TrianglePoint& g : kTriangleRule) {
      const VkGePoint2d uv(g.a * p.x + g.b * q.x + g.c * r.x, g.a * p.y + g.b * q.y + g.c * r.y);
      const VkGePoint3d s = surface.evalPoint(uv, 1, d, unitNormal);
      sum += g.w * f(s, d[0].cross(d[1]));
    }
    result += sum * areaUv;
  }
  return true;
}

// The volume of a closed solid by the divergence theorem over its faces.
VkResult measureVolume(const VkBrBrep& brep, const VkBrSolid& solid, double& volume) {
  double sum = 0.0;
  for (int i = 0; i < brep.numFaces(); ++i) {
    const VkBrFace f = brep.face(i);
    if (f.isPlanar()) {
      const auto& plane = static_cast<const VkGePlanarEnt&>(f.surface());
      // Signed by the loops' sense about the plane's normal, which the face's
      // reversal already reflects: n . origin times the area about n.
      sum += plane.normal().dot(plane.pointOnPlane().asVector()) * keptPlaneBoundaryArea(solid, f, plane);
      continue;
    }
    double flux = 0.0;
    if (!integrateOverFace(
            f, [](const VkGePoint3d& p, const VkGeVector3d& n) { return p.asVector().dot(n); }, flux)) {
      return eDegenerateGeometry;
    }
    sum += f.isReversed() ? -flux : flux;
  }
  volume = sum / 3.0;
  return eOk;
}

}  // namespace

VkResult VkBrFace::getArea(double& area) const {
  if (isPlanar()) {
    area = std::fabs(keptPlaneBoundaryArea(solid(), *this, static_cast<const VkGePlanarEnt&>(surface())));
    return eOk;
  }
  double sum = 0.0;
  if (!integrateOverFace(
          *this, [](const VkGePoint3d&, const VkGeVector3d& n) { return n.length(); }, sum)) {
    return eDegenerateGeometry;
  }
  area = sum;
  return eOk;
}

VkGeExtents3d VkBrFace::getExtents() const {
  // Read from the records: the exporter asks for the box of every solid.
  const VkBrSolid& s = solid();
  const VkBrFaceRec& face = s.faces.at(m_index);
  GrowingBox growing;
  for (std::int32_t l = face.firstLoop; l < face.firstLoop + face.numLoops; ++l) {
    const VkBrLoopRec& boundary = s.loops[l];
    // The vertices of the edge before: a loop's neighbouring edges share
    // one, and a point already in the box changes nothing when added again.
    std::int32_t before[2] = {-1, -1};
    for (std::int32_t u = boundary.firstEdge; u < boundary.firstEdge + boundary.numEdges; ++u) {
      const VkBrEdgeRec& edge = s.edges[s.loopEdges[u].edge];
      if (edge.curve) {
        growing.add(edge.curve->getExtents());
        continue;
      }
      for (const std::int32_t vertex : {edge.start, edge.end}) {
        if (vertex != before[0] && vertex != before[1]) growing.add(s.vertices[vertex].point);
      }
      before[0] = edge.start;
      before[1] = edge.end;
    }
  }
  VkGeExtents3d box = growing.box();
  // A face on a plane, cylinder or cone takes its extremes on its boundary
  // (along each straight line of the surface a coordinate is linear); other
  // curved faces may bulge beyond it: their fine mesh lies on them.
  const VkGe::EntityId kind = surfaceType();
  if (!isPlanar() && kind != VkGe::kCylinder && kind != VkGe::kCone && box.isValidExtents()) {
    VkBrMeshControl control;
    control.deflection = kMeasureDeflection * box.minPoint().distanceTo(box.maxPoint());
    VkBrFaceTriangulation mesh;
    if (vkBrTriangulateFace(*this, control, mesh)) {
      for (const VkGePoint3d& p : mesh.points) box.addPoint(p);
    }
  }
  return box;
}

VkResult VkBrBrep::getVolume(double& volume) const {
  if (isNull() || !isClosed()) return eNotApplicable;
  std::optional<VkBrSolid::Volume>& kept = m_solid->volume;
  if (!kept) {
    double measured = 0.0;
    const VkResult result = measureVolume(*this, *m_solid, measured);
    kept = VkBrSolid::Volume{result, measured};
  }
  if (kept->result == eOk) volume = kept->value;
  return kept->result;
}

VkResult VkBrBrep::getSurfaceArea(double& area) const {
  double sum = 0.0;
  for (int i = 0; i < numFaces(); ++i) {
    double faceArea = 0.0;
    const VkResult result = face(i).getArea(faceArea);
    if (result != eOk) return result;
    sum += faceArea;
  }
  area = sum;
  return eOk;
}

VkGeExtents3d VkBrBrep::getExtents() const {
  if (isNull()) return VkGeExtents3d();
  std::optional<VkGeExtents3d>& kept = m_solid->extents;
  if (!kept) {
    VkGeExtents3d box;
    for (int i = 0; i < numFaces(); ++i) box.addExt(face(i).getExtents());
    kept = box;
  }
  return *kept;
}
