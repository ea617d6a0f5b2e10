#include "representation/faceted_face_lists.h"

#include <map>

#include "geometry/face_loops.h"
#include "geometry/geometry_walk.h"
#include "geometry/loop_edge_walk.h"
#include "geometry/poly_mesh_points.h"
#include "geometry/tolerant_point_map.h"
#include "ifc/creators_topology.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "representation/face_mesh_request.h"
#include "representation/node_transform_push.h"

namespace WQ_IFCEXPORT {

namespace {

// The IfcCartesianPoint of each vertex of one solid or mesh, keyed by the
// vertex as the geometry gives it.
class PointCache {
 public:
  explicit PointCache(VkDAI::Model* model) : m_model(model) {}

  VkDAIObjectId idOf(const VkGePoint3d& vertex) {
    if (const VkDAIObjectId* known = m_points.find(vertex)) return *known;
    return m_points.tryEmplace(vertex, getOrCreatePoint3D(m_model, TransformStack::transformPoint(vertex)))
        .first;
  }

 private:
  VkDAI::Model* m_model;
  TolerantPointMap<VkDAIObjectId> m_points;
};

bool isClass(const VkHvGNode* node, const VkRxClass* cls) {
  return node && node->isA() == cls;
}

// The loop's points from edge end to edge end, each edge taken in the
// loop's direction; false when an edge does not border the face.
bool loopPoints(const VkBrFace& face, const VkBrLoop& loop, VkArray<VkGePoint3d>& points) {
  bool onFace = true;
  VkArray<VkGePoint3d> interior;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    if (step.side < 0) return onFace = false;
    VkHvGEdge::getInteriorEdgeGePnts(step.edge, interior);
    const bool backwards = step.reversed();
    // The edge's last point is the next edge's first.
    points.append(step.point(backwards));
    for (std::size_t i = 0; i < interior.size(); ++i)
      points.append(interior[backwards ? interior.size() - 1 - i : i]);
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

// A planar face's bounds as points, read in full before any instance is
// written, so that a face that cannot be read leaves nothing behind.
struct FaceOutline {
  VkArray<VkArray<VkGePoint3d>> loops;
  std::size_t outer = 0;
};

// False when an edge does not border the face.
bool readFaceOutline(const VkBrFace& face, FaceOutline& outline) {
  outline.outer = outerLoopIndex(face);
  outline.loops.reserve(static_cast<unsigned>(face.numLoops()));
  for (int k = 0; k < face.numLoops(); ++k) {
    // A straight edge gives one point: room for those is made once.
    VkArray<VkGePoint3d> points(static_cast<unsigned>(face.loop(k).numEdges()));
    if (!loopPoints(face, face.loop(k), points)) return false;
    outline.loops.append(std::move(points));
  }
  return true;
}

// The IfcFace of a face outline, appended to faces when it has a bound.
void writePlanarFace(VkDAI::Model* model, const FaceOutline& outline, PointCache& points, FaceList& faces) {
  // Each list is sized up front: a loop's points would otherwise grow it
  // three times over for the usual four corners.
  VkArray<VkDAIObjectId> bounds(outline.loops.size());
  for (std::size_t k = 0; k < outline.loops.size(); ++k) {
    if (outline.loops[k].size() < 3) continue;
    VkArray<VkDAIObjectId> ids(outline.loops[k].size());
    for (const VkGePoint3d& p : outline.loops[k]) ids.append(points.idOf(p));
    const VkDAIObjectId polyLoop = createIfcPolyLoop(model, ids);
    bounds.append(k == outline.outer ? createIfcFaceOuterBound(model, polyLoop, true)
                                     : createIfcFaceBound(model, polyLoop, true));
  }
  if (!bounds.isEmpty()) faces.append(createIfcFace(model, bounds));
}

// One triangle face per triangle of the active faces' meshes, as one list
// (appended also when empty).
void appendTriangleFaces(VkDAI::Model* model, const PlacedSolid& solid, FaceLists& faceLists) {
  const NodeTransformPush push(solid.transform);
  PointCache points(model);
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
  PointCache points(model);
  FaceList faces;
  for (const VkArray<std::int32_t>& facet : facets) {
    VkArray<VkDAIObjectId> ids;
    for (const std::int32_t index : facet) ids.append(points.idOf(vertices[index]));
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
  VkArray<FaceOutline> outlines(static_cast<unsigned>(brep.numFaces()));
  for (int i = 0; i < brep.numFaces(); ++i) {
    const VkBrFace face = brep.face(i);
    FaceOutline outline;
    if (!face.isPlanar() || !readFaceOutline(face, outline)) return false;
    outlines.append(std::move(outline));
  }
  const NodeTransformPush push(solid.transform);
  PointCache points(model);
  FaceList list;
  for (const FaceOutline& outline : outlines) writePlanarFace(model, outline, points, list);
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
