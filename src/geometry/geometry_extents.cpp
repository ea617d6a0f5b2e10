/*
 * Unites boxes into one axis-aligned box, starting from empty extents and skipping whatever yields
 * no valid box, so an empty result means that nothing could be measured.
 */
#include "geometry/geometry_extents.h"

#include "geometry/poly_mesh_points.h"

namespace WQ_IFCEXPORT {

namespace {

// The node's own box: a group's geometry box or a solid's bounding box.
VkGeExtents3d nodeBox(const VkHvGNode& node) {
  if (node.isA() == VkHvGElement::desc()) return static_cast<const VkHvGElement&>(node).getGeomBBox();
  if (node.isA() == VkHvGeometry::desc()) return static_cast<const VkHvGeometry&>(node).getBoundingBox();
  return VkGeExtents3d::kInvalid;
}

}  // namespace

VkGeExtents3d getGeometryItemsExtents(const VkArray<PlacedNode>& items) {
  VkGeExtents3d result = VkGeExtents3d::kInvalid;
  for (const PlacedNode& item : items) {
    if (!item.node) continue;
    VkGeExtents3d box = nodeBox(*item.node);
    // The check comes before the transform: the 1e20 and -1e20 of empty extents are no real
    // corners and must not reach the union.
    if (!box.isValidExtents()) continue;
    result.addExt(box.transformBy(item.transform));
  }
  return result;
}

VkGeExtents3d getBrepMeshExtents(const VkSmartPtr<VkHvGeometry>& solid) {
  VkGeExtents3d result;
  if (!solid) return result;
  for (const VkHvFacePtr& face : solid->getFaces()) {
    GeMesh::VkGeTrMesh mesh;
    // A face that cannot be meshed is left out while the others still count, so one failure does
    // not empty the result.
    if (solid->getFaceMesh(face.get(), 0.1, mesh) != eOk) continue;
    const VkGeExtents3d box = mesh.getExtents();
    if (box.isValidExtents()) result.addExt(box);
  }
  return result;
}

VkGeExtents3d getPolyMeshExtents(const VkHvGPolyMesh& mesh) {
  VkGeExtents3d result;
  VkArray<VkGePoint3d> points;
  MeshFacets facets;
  if (getPolyMeshPointsAndFacets(mesh, points, facets)) result.addPoints(points);
  return result;
}

}  // namespace WQ_IFCEXPORT
