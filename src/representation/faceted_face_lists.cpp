#include "representation/faceted_face_lists.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "geometry/face_loops.h"
#include "geometry/geometry_walk.h"
#include "geometry/loop_edge_walk.h"
#include "geometry/poly_mesh_points.h"
#include "geometry/tolerant_point_map.h"
#include "ifc/creators_topology.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "representation/face_loop_lists.h"
#include "representation/face_mesh_request.h"
#include "representation/node_transform_push.h"

namespace WQ_IFCEXPORT {

namespace {

// The IfcCartesianPoint of each vertex of one solid or mesh, keyed by the
// vertex as the geometry gives it.
class PointCache {
 public:
  // Room for the solid's or mesh's vertices, so that the table is not grown
  // vertex by vertex.
  PointCache(VkDAI::Model* model, std::size_t vertices) : m_writer(model), m_vertexIds(vertices) {
    m_points.reserve(vertices);
  }

  VkDAIObjectId idOf(const VkGePoint3d& point) {
    return m_points.findOrEmplace(point,
                                  [&] { return m_writer.point3D(TransformStack::transformPoint(point)); });
  }
  // The same for the point of the solid's or mesh's vertex of that index
  // (none below 0). A vertex met again (every corner of a solid is met by
  // each of its faces) keeps the point found for it first: its point is the
  // same, and the first stored point within the tolerance of it stays the
  // first however many are stored after it.
  VkDAIObjectId idOf(const VkGePoint3d& point, std::int32_t vertex) {
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= m_vertexIds.size()) return idOf(point);
    VkDAIObjectId& id = m_vertexIds[static_cast<std::size_t>(vertex)];
    if (id.isNull()) id = idOf(point);
    return id;
  }

 private:
  SnappedPointWriter m_writer;
  TolerantPointMap<VkDAIObjectId> m_points;
  std::vector<VkDAIObjectId> m_vertexIds;
};

// A point of a face's outline and the index of its vertex in the solid; -1
// for a point inside a curved edge.
struct OutlinePoint {
  VkGePoint3d point;
  std::int32_t vertex;
};

// A solid's planar faces' bounds as points.
using SolidOutlines = FaceLoopLists<OutlinePoint>;

bool isClass(const VkHvGNode* node, const VkRxClass* cls) {
  return node && node->isA() == cls;
}

// Appends the loop's points from edge end to edge end, each edge taken in
// the loop's direction; false when an edge does not border the face.
// interior is a buffer the caller lends for every edge.
bool appendLoopPoints(const VkBrFace& face, const VkBrLoop& loop, VkArray<VkGePoint3d>& interior,
                      SolidOutlines& outlines) {
  bool onFace = true;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    if (step.side < 0) return onFace = false;
    VkHvGEdge::getInteriorEdgeGePnts(step.edge, interior);
    const bool backwards = step.reversed();
    // The edge's last point is the next edge's first.
    const VkBrVertex first = step.vertex(backwards);
    outlines.appendValue({first.point(), first.index()});
    for (std::size_t i = 0; i < interior.size(); ++i)
      outlines.appendValue({interior[backwards ? interior.size() - 1 - i : i], -1});
    return true;
  });
  return onFace;
}

// The index of the face's outer loop: the last loop that lies inside none of
// the loops before it.
std::size_t outerLoopIndex(const VkBrFace& face) {
  std::size_t outer = 0;
  for (int k = 0; k < face.numLoops(); ++k) {
    bool inside = false;
    for (int j = 0; j < k && !inside; ++j) inside = isEdgeLoopInsideLoop(face.loop(k), face.loop(j));
    if (!inside) outer = static_cast<std::size_t>(k);
  }
  return outer;
}

// False when an edge does not border the face.
bool readFaceOutline(const VkBrFace& face, VkArray<VkGePoint3d>& interior, SolidOutlines& outlines) {
  const std::size_t outer = outlines.loopCount() + outerLoopIndex(face);
  for (int k = 0; k < face.numLoops(); ++k) {
    if (!appendLoopPoints(face, face.loop(k), interior, outlines)) return false;
    outlines.endLoop();
  }
  outlines.endFace(outer);
  return true;
}

// The lists a solid's faces are written from, lent for every face: each
// instance is written from a copy of its list, so the lists' room serves the
// next face, and no face makes lists of its own.
struct FaceWriteLists {
  VkArray<VkDAIObjectId> loopPoints;
  VkArray<VkDAIObjectId> bounds;
};

// The IfcFace of a face's outline, appended to faces when it has a bound.
void writePlanarFace(VkDAI::Model* model, const SolidOutlines& outlines, std::size_t face, PointCache& points,
                     FaceWriteLists& lists, FaceList& faces) {
  lists.bounds.clear();
  for (std::size_t k = outlines.firstLoopOf(face); k < outlines.loopsEndOf(face); ++k) {
    const std::span<const OutlinePoint> loop = outlines.loop(k);
    if (loop.size() < 3) continue;
    lists.loopPoints.clear();
    for (const OutlinePoint& p : loop) lists.loopPoints.append(points.idOf(p.point, p.vertex));
    const VkDAIObjectId polyLoop = createIfcPolyLoop(model, lists.loopPoints);
    lists.bounds.append(k == outlines.outerOf(face) ? createIfcFaceOuterBound(model, polyLoop, true)
                                                    : createIfcFaceBound(model, polyLoop, true));
  }
  if (!lists.bounds.isEmpty()) faces.append(createIfcFace(model, lists.bounds));
}

// One triangle face per triangle of the active faces' meshes, as one list
// (appended also when empty).
void appendTriangleFaces(VkDAI::Model* model, const PlacedSolid& solid, FaceLists& faceLists) {
  const NodeTransformPush push(solid.transform);
  // Each face is meshed in turn: how many vertices come is not known ahead.
  PointCache points(model, 0);
  FaceList faces;
  for (const VkHvFacePtr& face : solid.node->getFaces()) {
    if (!face->isActive()) continue;
    GeMesh::VkGeTrMesh mesh;
    if (meshFaceAtRunDetail(*solid.node, face.get(), mesh) != eOk) continue;
    for (const GeMesh::VkGeTr& triangle : mesh.triangles()) {
      faces.append(createPolyLoopFace(
          model, {points.idOf(mesh.vertices()[triangle.tr[0]]), points.idOf(mesh.vertices()[triangle.tr[1]]),
                  points.idOf(mesh.vertices()[triangle.tr[2]])}));
    }
  }
  faceLists.append(faces);
}

// One face per facet of the mesh, as one list (appended also when empty);
// nothing when the mesh cannot be read.
void appendMeshFaces(VkDAI::Model* model, const PlacedMesh& mesh, FaceLists& faceLists) {
  const NodeTransformPush push(mesh.transform);
  VkArray<VkGePoint3d> vertices;
  MeshFacets facets;
  if (!getPolyMeshPointsAndFacets(*mesh.node, vertices, facets)) return;
  // Checked before any face is written: a mesh that fails leaves no faces
  // that nothing refers to.
  for (const VkArray<std::int32_t>& facet : facets) {
    if (facet.size() < 3) throw VkError(eDegenerateGeometry, L"a mesh facet of fewer than three points");
    for (const std::int32_t index : facet) {
      if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) throw VkError_InvalidIndex();
    }
  }
  PointCache points(model, vertices.size());
  FaceList faces;
  for (const VkArray<std::int32_t>& facet : facets) {
    VkArray<VkDAIObjectId> ids;
    for (const std::int32_t index : facet) ids.append(points.idOf(vertices[index], index));
    faces.append(createPolyLoopFace(model, ids));
  }
  faceLists.append(faces);
}

void appendSolidFaces(VkDAI::Model* model, const PlacedSolid& solid, FaceLists& faceLists) {
  if (!createPlanarFaceLoops(model, solid, faceLists)) appendTriangleFaces(model, solid, faceLists);
}

}  // namespace

bool createPlanarFaceLoops(VkDAI::Model* model, const PlacedSolid& solid, FaceLists& faceLists) {
  // The node keeps the solid alive while its faces are walked.
  VkBrBrep brep;
  solid.node->brep(brep);
  const auto faceCount = static_cast<std::size_t>(brep.numFaces());
  SolidOutlines outlines;
  // A straight edge gives one point, most faces have one loop of four.
  outlines.reserve(faceCount, 4);
  VkArray<VkGePoint3d> interior;
  for (std::size_t i = 0; i < faceCount; ++i) {
    const VkBrFace face = brep.face(static_cast<int>(i));
    if (!face.isPlanar() || !readFaceOutline(face, interior, outlines)) return false;
  }
  const NodeTransformPush push(solid.transform);
  PointCache points(model, static_cast<std::size_t>(brep.numVertices()));
  FaceWriteLists lists;
  // Room for the usual four corners of one loop, and for one bound.
  lists.loopPoints.reserve(4);
  lists.bounds.reserve(1);
  // Room for a face per face of the solid, which most faces give.
  FaceList list(static_cast<FaceList::size_type>(faceCount));
  for (std::size_t f = 0; f < faceCount; ++f) writePlanarFace(model, outlines, f, points, lists, list);
  if (!list.isEmpty()) faceLists.append(list);
  return true;
}

bool meshBrepFaces(VkDAI::Model* model, FaceLists& faceLists, const PlacedNode& node) {
  if (!node.node || !node.node->isKindOf(VkHvGeometry::desc())) return false;
  appendSolidFaces(model, node.castToGeometry(), faceLists);
  return true;
}

FaceLists createFaceSets(VkDAI::Model* model, const PlacedNode& node) {
  FaceLists faceLists;
  for (const PlacedNode& part : faceSetParts(node)) {
    if (isClass(part.node.get(), VkHvGeometry::desc()))
      appendSolidFaces(model, part.castToGeometry(), faceLists);
    else if (isClass(part.node.get(), VkHvGPolyMesh::desc()))
      appendMeshFaces(model, part.castToPolyMesh(), faceLists);
  }
  return faceLists;
}

VkArray<PlacedNode> faceSetParts(const PlacedNode& node) {
  if (!isClass(node.node.get(), VkHvGElement::desc())) return {node};
  const SolidsAndMeshes found = collectSolidsAndMeshes(node.cast<VkHvGElement>());
  VkArray<PlacedNode> parts;
  for (const PlacedSolid& solid : found.solids()) parts.append(solid.asNode());
  for (const PlacedMesh& mesh : found.meshes()) parts.append(mesh.asNode());
  return parts;
}

bool isPolyMeshClosed(const VkHvGPolyMesh* mesh) {
  VkArray<VkGePoint3d> points;
  MeshFacets facets;
  if (!mesh || !getPolyMeshPointsAndFacets(*mesh, points, facets) || facets.size() < 4) return false;
  // Each vertex's directed edges still waiting for their reverse edge.
  std::map<std::int32_t, VkArray<std::int32_t>> open;
  int unmatched = 0;
  for (const VkArray<std::int32_t>& facet : facets) {
    if (facet.size() < 3) throw VkError_InvalidIndex();
    // Every side of the facet: with only its first three points a facet of
    // more than three would pair a diagonal, and a closed mesh of such
    // facets would count as open.
    for (std::size_t k = 0; k < facet.size(); ++k) {
      const std::int32_t a = facet[k], b = facet[(k + 1) % facet.size()];
      if (open[b].remove(a)) {
        --unmatched;
      } else if (open[a].contains(b)) {
        return false;
      } else {
        open[a].append(b);
        ++unmatched;
      }
    }
  }
  return unmatched == 0;
}

VkDAIObjectId createPolyLoopFace(VkDAI::Model* model, VkArray<VkDAIObjectId> points) {
  const VkDAIObjectId loop = createIfcPolyLoop(model, points);
  return createIfcFace(model, {createIfcFaceOuterBound(model, loop, true)});
}

}  // namespace WQ_IFCEXPORT
