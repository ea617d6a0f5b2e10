#include "representation/polygonal_face_sets.h"

#include <cmath>
#include <vector>

#include "geometry/face_loops.h"
#include "geometry/loop_edge_walk.h"
#include "geometry/loop_measures.h"
#include "geometry/tolerant_point_map.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_topology.h"
#include "ifc/transform_stack.h"
#include "representation/face_colours.h"
#include "representation/node_transform_push.h"

namespace WQ_IFCEXPORT {

namespace {

using PointNumbers = VkArray<int>;

// Room for the corners of most loops (triangles and quadrilaterals), so a
// loop's numbers are allocated once.
constexpr unsigned kUsualLoopCorners = 4;

bool isStraight(VkGe::EntityId type) {
  return type == VkGe::kLine3d || type == VkGe::kLinearEnt3d || type == VkGe::kLineSeg3d;
}

// The solid's points, numbered from 1 in order of first appearance; points
// within the merge tolerance are one.
class PointTable {
 public:
  int numberOf(const VkGePoint3d& vertex) {
    const auto [number, isNew] = m_numbers.tryEmplace(vertex, static_cast<int>(m_points.size()) + 1);
    if (isNew) m_points.append(vertex);
    return number;
  }
  const VkArray<VkGePoint3d>& points() const { return m_points; }

 private:
  TolerantPointMap<int> m_numbers;
  VkArray<VkGePoint3d> m_points;
};

// The faces of the solid as loops of point numbers; false when an edge is
// not straight or a face has no loop.
struct FaceLoops {
  VkArray<VkArray<PointNumbers>> faces;
  VkArray<std::size_t> outer;
  bool closed = true;
};

// The loop's point numbers: each edge's end in the loop's direction; false
// for an edge that is not straight.
bool loopNumbers(const VkBrFace& face, const VkBrLoop& loop, PointTable& table, FaceLoops& out,
                 PointNumbers& numbers) {
  bool straight = true;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    if (!isStraight(step.edge.curveType())) return straight = false;
    if (step.edge.use(0).isNull() || step.edge.use(1).isNull()) out.closed = false;
    numbers.append(table.numberOf(step.point(!step.reversed())));
    return true;
  });
  return straight;
}

// The loop of the largest absolute area about the face's normal; the first of
// equals, the first loop when every area is 0. A face of one loop has nothing
// to choose from; points is a buffer the caller lends for every face.
std::size_t largestLoop(const VkBrFace& face, const VkArray<PointNumbers>& loops, const PointTable& table,
                        VkArray<VkGePoint3d>& points) {
  if (loops.size() == 1 && !loops[0].isEmpty()) return 0;
  const VkGeVector3d normal = getFaceNormalAt(face, VkGePoint2d(0.0, 0.0));
  std::size_t largest = 0;
  double largestArea = 0.0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    points.clear();
    for (const int number : loops[k]) points.append(table.points()[number - 1]);
    const double area = std::fabs(polygonAreaAroundPoint(points, normal, points.first()));
    if (area > largestArea) {
      largest = k;
      largestArea = area;
    }
  }
  return largest;
}

bool readFaceLoops(const VkArray<VkBrFace>& faces, PointTable& table, FaceLoops& out) {
  out.faces.reserve(faces.size());
  out.outer.reserve(faces.size());
  VkArray<VkGePoint3d> loopPoints;
  for (const VkBrFace& face : faces) {
    VkArray<PointNumbers> loops(static_cast<unsigned>(face.numLoops()));
    for (int i = 0; i < face.numLoops(); ++i) {
      PointNumbers numbers(kUsualLoopCorners);
      if (!loopNumbers(face, face.loop(i), table, out, numbers)) return false;
      loops.append(std::move(numbers));
    }
    if (loops.isEmpty()) return false;
    out.outer.append(largestLoop(face, loops, table, loopPoints));
    out.faces.append(std::move(loops));
  }
  return true;
}

VkDAIObjectId indexedFace(VkDAI::Model* model, const VkArray<PointNumbers>& loops, std::size_t outer) {
  if (loops.size() == 1) return createIfcIndexedPolygonalFace(model, loops[0]);
  VkArray<PointNumbers> holes;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    if (k != outer) holes.append(loops[k]);
  }
  return createIfcIndexedPolygonalFaceWithVoids(model, loops[outer], holes);
}

PointNumbers plusOne(const VertexLoop& loop) {
  PointNumbers numbers;
  for (const std::int32_t vertex : loop) numbers.append(vertex + 1);
  return numbers;
}

}  // namespace

VkDAIObjectId createPlanarFacePolygonalFaceSet(VkDAI::Model* model, const PlacedSolid& solid,
                                               const VkDAIObjectId& colourList, double opacity) {
  // The node keeps the solid alive while its faces are walked.
  VkBrBrep brep;
  solid.node->brep(brep);
  VkArray<VkBrFace> faces(static_cast<unsigned>(brep.numFaces()));
  for (int i = 0; i < brep.numFaces(); ++i) {
    const VkBrFace face = brep.face(i);
    if (!face.isPlanar()) return VkDAIObjectId();
    faces.append(face);
  }
  const NodeTransformPush push(solid.transform);
  PointTable table;
  FaceLoops loops;
  if (!readFaceLoops(faces, table, loops)) return VkDAIObjectId();
  VkArray<VkDAIObjectId> faceIds(loops.faces.size());
  for (std::size_t f = 0; f < loops.faces.size(); ++f)
    faceIds.append(indexedFace(model, loops.faces[f], loops.outer[f]));
  std::vector<double> coordinates;
  coordinates.reserve(3 * table.points().size());
  for (const VkGePoint3d& vertex : table.points()) {
    const VkGePoint3d p = TransformStack::transformPoint(vertex);
    coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  }
  if (faceIds.isEmpty() || coordinates.empty()) return VkDAIObjectId();
  return writePolygonalFaceSet(model, faceIds, coordinates, loops.closed, colourList, opacity);
}

VkArray<VkDAIObjectId> createPolygonalFaces(VkDAI::Model* model, TessellationMesh& mesh) {
  if (!processTriangleMesh(mesh, true)) {
    mesh.reset();
    processTriangleMesh(mesh, false);
  }
  VkArray<VkDAIObjectId> faces;
  for (std::int32_t polygon = 0; polygon < mesh.polygonCount(); ++polygon) {
    const VkArray<VertexLoop> holes = mesh.holeLoops(polygon);
    const PointNumbers outer = plusOne(mesh.outerLoop(polygon));
    if (holes.isEmpty()) {
      faces.append(createIfcIndexedPolygonalFace(model, outer));
      continue;
    }
    VkArray<PointNumbers> inner;
    for (const VertexLoop& hole : holes) inner.append(plusOne(hole));
    faces.append(createIfcIndexedPolygonalFaceWithVoids(model, outer, inner));
  }
  return faces;
}

VkDAIObjectId writePolygonalFaceSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces,
                                    std::span<const double> coordinates, bool closed,
                                    const VkDAIObjectId& colourList, double opacity) {
  if (faces.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId points = createIfcCartesianPointList3D(model, coordinates);
  const VkDAIObjectId set = createIfcPolygonalFaceSet(model, points, closed, faces);
  attachIndexedColourMap(model, set, static_cast<std::uint32_t>(faces.size()), colourList, opacity);
  return set;
}

}  // namespace WQ_IFCEXPORT
