/*
 * Gathers transformed coordinates into one flat list and 1-based corner triples into another, then
 * hands both to a shared last step that creates the point list and the face set over it. The
 * node's transform has to be pushed before the first point is appended, because each point is
 * transformed as it enters the list. Solid faces arrive as separate meshes numbered from 0, so
 * their indices are shifted; a poly mesh has a single point array and needs only the step from
 * 0-based to 1-based.
 */
#include "representation/triangulated_face_sets.h"

#include <vector>

#include "geometry/poly_mesh_points.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_topology.h"
#include "ifc/transform_stack.h"
#include "representation/face_mesh_request.h"
#include "representation/node_transform_push.h"

namespace WQ_IFCEXPORT {

namespace {

// Three numbers a point.
using PointList = std::vector<double>;
using IndexList = VkArray<VkArray<int>>;

void appendPoint(PointList& points, const VkGePoint3d& vertex) {
  const VkGePoint3d p = TransformStack::transformPoint(vertex);
  points.insert(points.end(), {p.x, p.y, p.z});
}

VkDAIObjectId faceSet(VkDAI::Model* model, const PointList& points, const IndexList& triangles,
                      std::uint32_t& triangleCount) {
  // Checked before anything is created, so an empty result leaves no unused point list in the
  // model.
  if (triangles.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId coordinates = createIfcCartesianPointList3D(model, points);
  const VkDAIObjectId set = createIfcTriangulatedFaceSet(model, coordinates, triangles);
  triangleCount = static_cast<std::uint32_t>(triangles.size());
  return set;
}

}  // namespace

VkDAIObjectId createBrepTriangulatedFaceSet(VkDAI::Model* model, const PlacedSolid& solid,
                                            std::uint32_t& triangleCount) {
  const NodeTransformPush push(solid.transform);
  PointList points;
  IndexList triangles;
  for (const VkHvFacePtr& face : solid.node->getFaces()) {
    if (!face->isActive()) continue;
    GeMesh::VkGeTrMesh mesh;
    if (meshFaceAtRunDetail(*solid.node, face.get(), mesh) != eOk) continue;
    // Read before this face's points go in: with 4 points gathered, the list holds 12 numbers,
    // base is 5, and corners 0, 1, 2 become 5, 6, 7.
    const int base = static_cast<int>(points.size() / 3) + 1;
    for (const VkGePoint3d& vertex : mesh.vertices()) appendPoint(points, vertex);
    for (const GeMesh::VkGeTr& t : mesh.triangles())
      triangles.append({t.tr[0] + base, t.tr[1] + base, t.tr[2] + base});
  }
  return faceSet(model, points, triangles, triangleCount);
}

VkDAIObjectId createPolyMeshTriangulatedFaceSet(VkDAI::Model* model, const PlacedMesh& mesh,
                                                std::uint32_t& triangleCount) {
  const NodeTransformPush push(mesh.transform);
  VkArray<VkGePoint3d> vertices;
  MeshFacets facets;
  if (!getPolyMeshPointsAndFacets(*mesh.node, vertices, facets)) return VkDAIObjectId();
  IndexList triangles;
  for (const VkArray<std::int32_t>& facet : facets) {
    // Facet 4, 7, 9, 2 gives 5, 8, 10 and 5, 10, 3; a facet of fewer than three points gives
    // nothing.
    for (std::size_t k = 2; k < facet.size(); ++k)
      triangles.append({facet[0] + 1, facet[k - 1] + 1, facet[k] + 1});
  }
  PointList points;
  for (const VkGePoint3d& vertex : vertices) appendPoint(points, vertex);
  return faceSet(model, points, triangles, triangleCount);
}

}  // namespace WQ_IFCEXPORT
