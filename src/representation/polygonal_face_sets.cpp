#include "representation/polygonal_face_sets.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "geometry/face_loops.h"
#include "geometry/loop_edge_walk.h"
#include "geometry/loop_measures.h"
#include "geometry/tolerant_point_map.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_topology.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "representation/face_colours.h"
#include "representation/face_loop_lists.h"
#include "representation/node_transform_push.h"

namespace WQ_IFCEXPORT {

namespace {

using PointNumbers = VkArray<int>;

// Room for the corners of most faces (triangles and quadrilaterals): the
// numbers of a solid's loops are mostly allocated once.
constexpr std::size_t kUsualLoopCorners = 4;

bool isStraight(VkGe::EntityId type) {
  return type == VkGe::kLine3d || type == VkGe::kLinearEnt3d || type == VkGe::kLineSeg3d;
}

// The solid's points, numbered from 1 in order of first appearance; points
// within the merge tolerance are one. The map's storing order is the
// numbering: the points need no list of their own.
class PointTable {
 public:
  // Room for the solid's vertices, so that the table is not grown point by
  // point.
  explicit PointTable(std::size_t vertices) : m_vertexNumbers(vertices, 0) { m_numbers.reserve(vertices); }
  // The number of the vertex's point. A vertex met again (every corner of a
  // solid is met by each of its faces) keeps the number found for it first:
  // its point is the same, and the first stored point within the tolerance
  // of it stays the first however many are stored after it.
  int numberOf(const VkBrVertex& vertex) {
    const auto index = static_cast<std::size_t>(vertex.index());
    if (index >= m_vertexNumbers.size()) return numberOfPoint(vertex.point());
    int& number = m_vertexNumbers[index];
    if (number == 0) number = numberOfPoint(vertex.point());
    return number;
  }
  std::size_t size() const { return m_numbers.size(); }
  const VkGePoint3d& point(int number) const {
    return m_numbers.pointAt(static_cast<std::size_t>(number) - 1);
  }

 private:
  int numberOfPoint(const VkGePoint3d& point) {
    return m_numbers.tryEmplace(point, static_cast<int>(m_numbers.size()) + 1).first;
  }

  TolerantPointMap<int> m_numbers;
  // Per vertex of the solid, the number of its point; 0 until it is met.
  std::vector<int> m_vertexNumbers;
};

// The faces of the solid as loops of point numbers, and whether every edge
// borders two faces.
struct FaceLoops : FaceLoopLists<int> {
  bool closed = true;

  PointNumbers loopNumbers(std::size_t index) const {
    PointNumbers numbers;
    copyLoop(index, numbers);
    return numbers;
  }
  // Into an array the caller may lend for every loop: the face is written
  // from a copy of the numbers, so the array's room serves the next loop.
  void copyLoop(std::size_t index, PointNumbers& numbers) const {
    const std::span<const int> loopSpan = loop(index);
    numbers.clear().reserve(static_cast<PointNumbers::size_type>(loopSpan.size()));
    for (const int number : loopSpan) numbers.append(number);
  }
};

// Appends the loop's point numbers: each edge's end in the loop's
// direction; false for an edge that is not straight.
bool appendLoopNumbers(const VkBrFace& face, const VkBrLoop& loop, PointTable& table, FaceLoops& out) {
  bool straight = true;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    if (!isStraight(step.edge.curveType())) return straight = false;
    if (step.edge.use(0).isNull() || step.edge.use(1).isNull()) out.closed = false;
    out.appendValue(table.numberOf(step.vertex(!step.reversed())));
    return true;
  });
  return straight;
}

// Of the face's loops from first on, the one of the largest absolute area
// about the face's normal; the first of equals, the first loop when every
// area is 0. A face of one loop has nothing to choose from; a loop without
// points throws VkError_InvalidIndex. points is a buffer the caller lends
// for every face.
std::size_t largestLoop(const VkBrFace& face, const FaceLoops& loops, std::size_t first,
                        const PointTable& table, std::vector<VkGePoint3d>& points) {
  const std::size_t end = loops.loopCount();
  if (end - first == 1 && !loops.loop(first).empty()) return first;
  const VkGeVector3d normal = getFaceNormalAt(face, VkGePoint2d(0.0, 0.0));
  std::size_t largest = first;
  double largestArea = 0.0;
  for (std::size_t k = first; k < end; ++k) {
    points.clear();
    for (const int number : loops.loop(k)) points.push_back(table.point(number));
    if (points.empty()) throw VkError_InvalidIndex();
    const double area = std::fabs(polygonAreaAroundPoint(points, normal, points.front()));
    if (area > largestArea) {
      largest = k;
      largestArea = area;
    }
  }
  return largest;
}

bool readFaceLoops(const std::vector<VkBrFace>& faces, PointTable& table, FaceLoops& out) {
  out.reserve(faces.size(), kUsualLoopCorners);
  std::vector<VkGePoint3d> loopPoints;
  for (const VkBrFace& face : faces) {
    const std::size_t first = out.loopCount();
    for (int i = 0; i < face.numLoops(); ++i) {
      if (!appendLoopNumbers(face, face.loop(i), table, out)) return false;
      out.endLoop();
    }
    if (face.numLoops() == 0) return false;
    out.endFace(largestLoop(face, out, first, table, loopPoints));
  }
  return true;
}

// numbers is a buffer the caller lends for the faces of one loop.
VkDAIObjectId indexedFace(VkDAI::Model* model, const FaceLoops& loops, std::size_t face,
                          PointNumbers& numbers) {
  const std::size_t first = loops.firstLoopOf(face), end = loops.loopsEndOf(face);
  if (end - first == 1) {
    loops.copyLoop(first, numbers);
    return createIfcIndexedPolygonalFace(model, numbers);
  }
  const std::size_t outer = loops.outerOf(face);
  VkArray<PointNumbers> holes(static_cast<unsigned>(end - first - 1));
  for (std::size_t k = first; k < end; ++k) {
    if (k != outer) holes.append(loops.loopNumbers(k));
  }
  return createIfcIndexedPolygonalFaceWithVoids(model, loops.loopNumbers(outer), holes);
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
  std::vector<VkBrFace> faces;
  faces.reserve(static_cast<std::size_t>(brep.numFaces()));
  for (int i = 0; i < brep.numFaces(); ++i) {
    const VkBrFace face = brep.face(i);
    if (!face.isPlanar()) return VkDAIObjectId();
    faces.push_back(face);
  }
  const NodeTransformPush push(solid.transform);
  PointTable table(static_cast<std::size_t>(brep.numVertices()));
  FaceLoops loops;
  if (!readFaceLoops(faces, table, loops)) return VkDAIObjectId();
  VkArray<VkDAIObjectId> faceIds(static_cast<unsigned>(faces.size()));
  PointNumbers numbers(kUsualLoopCorners);
  for (std::size_t f = 0; f < faces.size(); ++f) faceIds.append(indexedFace(model, loops, f, numbers));
  std::vector<double> coordinates;
  coordinates.reserve(3 * table.size());
  for (int number = 1; number <= static_cast<int>(table.size()); ++number) {
    const VkGePoint3d p = TransformStack::transformPoint(table.point(number));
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
