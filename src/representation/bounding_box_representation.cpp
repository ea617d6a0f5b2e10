/*
 * Measures solids and poly meshes and writes one axis-aligned IfcBoundingBox around them. The node
 * and list entry points only sort their input into solids and meshes; both end in the function
 * that unites the boxes. Measuring runs in internal units, and the united corners are scaled to
 * the file's length unit just before the size test. The result depends on the transform stack as
 * it stands at the call, so the caller's pushes must still be in place.
 */
#include "representation/bounding_box_representation.h"

#include "geometry/geometry_extents.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_profiles.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// An IfcBoundingBox has positive sizes only: geometry that is flat along an
// axis gets no box rather than an invalid one.
constexpr double kMinimumSize = 1e-10;

// The frame of the transform stack (internal units) times the caller's
// transform, which acts first.
VkGeMatrix3d measuringMatrix(const VkGeMatrix3d& extraTransform) {
  // The stack yields the origin in the file's length unit, while node boxes are in internal units,
  // hence the unscaling. The axes are directions and need none.
  VkGePoint3d origin = TransformStack::transformPoint(VkGePoint3d::kOrigin);
  getUnitRegistry().unscalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  const VkGeVector3d xAxis = TransformStack::transformVector(VkGeVector3d::kXAxis);
  const VkGeVector3d yAxis = TransformStack::transformVector(VkGeVector3d::kYAxis);
  VkGeMatrix3d frame;
  frame.setCoordSystem(origin, xAxis, yAxis, xAxis.cross(yAxis));
  return frame * extraTransform;
}

// The box of the node's box moved by its transform, then by the measuring
// matrix: the box of boxes, not of points.
VkGeExtents3d placedBox(VkGeExtents3d box, const VkGeMatrix3d& nodeTransform, const VkGeMatrix3d& measuring) {
  // Each transform encloses the previous box again, so the result can grow: a box 1 wide and deep,
  // turned 45 degrees about Z, becomes about 1.41 wide, and turning it back gives 2, not 1.
  if (!nodeTransform.isEqualTo(VkGeMatrix3d())) box.transformBy(nodeTransform);
  return box.transformBy(measuring);
}

}  // namespace

VkGeMatrix3d undoBodyMove(const VkGeMatrix3d& bodyTransform) {
  if (bodyTransform.isEqualTo(VkGeMatrix3d())) return VkGeMatrix3d();
  VkGePoint3d origin = bodyTransform.getCsOrigin();
  getUnitRegistry().unscalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  // Only the translation carries a length unit, so the rotation part is kept as it is. With 1000
  // file units to one internal unit, a move of 2000 along X becomes 2, and the inverse shifts by
  // -2.
  VkGeMatrix3d move = bodyTransform;
  move(0, 3) = origin.x;
  move(1, 3) = origin.y;
  move(2, 3) = origin.z;
  return move.inverse();
}

VkDAIObjectId createBoundingBoxRepresentationForSolidsAndMeshes(VkDAI::Model* model,
                                                                const VkArray<PlacedSolid>& solids,
                                                                const VkArray<PlacedMesh>& meshes,
                                                                const VkGeMatrix3d& extraTransform) {
  if (!exportContext()->exportsBoundingBoxes()) return VkDAIObjectId();
  if (solids.isEmpty() && meshes.isEmpty()) return VkDAIObjectId();
  const VkGeMatrix3d measuring = measuringMatrix(extraTransform);
  VkGeExtents3d box;
  // Entries with a null node add nothing; if no entry adds anything, the size test below ends the
  // call.
  for (const PlacedSolid& solid : solids)
    if (solid.node) box.addExt(placedBox(solid.node->getBoundingBox(), solid.transform, measuring));
  for (const PlacedMesh& mesh : meshes)
    if (mesh.node) box.addExt(placedBox(getPolyMeshExtents(*mesh.node), mesh.transform, measuring));

  VkGePoint3d low = box.minPoint(), high = box.maxPoint();
  const UnitRegistry& units = getUnitRegistry();
  units.scalePoint(VkHvSpecTypeId::kLength, low.x, low.y, low.z);
  units.scalePoint(VkHvSpecTypeId::kLength, high.x, high.y, high.z);
  const VkGeVector3d size = high - low;
  // Tested in the file's length unit, and one flat axis is enough: 5 by 3 by 0 gives null.
  if (size.x <= kMinimumSize || size.y <= kMinimumSize || size.z <= kMinimumSize) return VkDAIObjectId();
  // The box is anchored at its low corner, from which the three sizes run in the positive
  // directions.
  const VkDAIObjectId boundingBox =
      createIfcBoundingBox(model, getOrCreatePoint3D(model, low), size.x, size.y, size.z);
  if (boundingBox.isNull()) return VkDAIObjectId();
  return createBoundingBoxShapeRepresentation(model, findNamedInstance(L"Box"), boundingBox);
}

VkDAIObjectId createBoundingBoxRepresentationForList(VkDAI::Model* model, const VkArray<PlacedNode>& nodes,
                                                     const VkGeMatrix3d& extraTransform) {
  if (!exportContext()->exportsBoundingBoxes()) return VkDAIObjectId();
  SolidsAndMeshes split;
  for (const PlacedNode& node : nodes) {
    if (!node.node) continue;
    // Compares the exact class, so a node of a derived class is left out, as is a geometry group,
    // which is not walked here.
    if (node.node->isA() == VkHvGeometry::desc())
      split.appendSolid(node.castToGeometry());
    else if (node.node->isA() == VkHvGPolyMesh::desc())
      split.appendMesh(node.castToPolyMesh());
  }
  return createBoundingBoxRepresentationForSolidsAndMeshes(model, split.solids(), split.meshes(),
                                                           extraTransform);
}

VkDAIObjectId createBoundingBoxRepresentation(VkDAI::Model* model, const VkSmartPtr<VkHvGNode>& geometry,
                                              const VkGeMatrix3d& extraTransform) {
  if (!exportContext()->exportsBoundingBoxes() || !geometry) return VkDAIObjectId();
  const PlacedNode node{geometry, VkGeMatrix3d()};
  // Unlike the list's exact test, this one accepts derived group classes too. Anything else goes
  // through the list as a single node with an identity transform.
  if (!geometry->isKindOf(VkHvGElement::desc()))
    return createBoundingBoxRepresentationForList(model, {node}, extraTransform);
  const SolidsAndMeshes split = collectSolidsAndMeshes(node.cast<VkHvGElement>());
  return createBoundingBoxRepresentationForSolidsAndMeshes(model, split.solids(), split.meshes(),
                                                           extraTransform);
}

}  // namespace WQ_IFCEXPORT
