/*
 * Gets placement matrices in two ways. One reads the matrix the IFC library has resolved for a
 * placement, and relative matrices are quotients of two of these. The other rebuilds a matrix from
 * the attributes of local placements and multiplies it up through the parents. In both, an
 * unusable id gives the identity, which looks the same as a placement at the origin, so a caller
 * that must tell them apart has to check the id first. The conversion to internal units is one
 * last step on the finished matrix.
 */
#include "placement/placement_matrices.h"

#include "dai/vk_ifc_file.h"
#include "dai/vk_ifc_resolved.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/placement_attributes.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

bool isLive(const VkDAIObjectId& id) {
  return !id.isNull() && openInstance(id) != nullptr;
}

// The source array runs column by column, so row 1 of column 3, the origin's Y, comes from m[3 * 4
// + 1] = m[13]. The bottom row is not copied and stays that of the identity.
VkGeMatrix3d resolvedMatrix(const VkDAIObjectId& placement) {
  const VkIfcFilePtr file = getIfcFile();
  const VkRxObjectPtr object = file ? file->get(placement) : VkRxObjectPtr();
  const auto resolved = VkIfc::VkIfcResolvedObject::cast(object.get());
  VkGeMatrix3d matrix;
  if (!resolved || resolved->kind() != VkIfc::VkIfcResolvedObject::kPlacement) return matrix;
  const VkIfc::VkIfcResolvedObject::Matrix& m = resolved->matrix();
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) matrix(row, column) = m[column * 4 + row];
  }
  return matrix;
}

// Works on its own copy, so the caller's matrix stays as it was. With a length scale of 0.3048, an
// origin x of 3.048 becomes 10.
VkGeMatrix3d withOriginDividedByLengthScale(VkGeMatrix3d matrix) {
  double x = matrix(0, 3), y = matrix(1, 3), z = matrix(2, 3);
  getUnitRegistry().unscalePoint(VkHvSpecTypeId::kLength, x, y, z);
  matrix(0, 3) = x;
  matrix(1, 3) = y;
  matrix(2, 3) = z;
  return matrix;
}

// A unit vector or, for a vector of no length, the fallback.
VkGeVector3d unitOr(const VkGeVector3d& vector, const VkGeVector3d& fallback) {
  return vector.isZeroLength() ? fallback : vector.normal();
}

}  // namespace

VkGeMatrix3d coordinateSystemMatrix(const VkGePoint3d& origin, VkGeVector3d zAxis, VkGeVector3d xAxis) {
  zAxis = unitOr(zAxis, VkGeVector3d::kZAxis);
  xAxis = unitOr(xAxis, VkGeVector3d::kXAxis);
  // Takes from X its part along Z. For Z (0, 0, 1) and X (0.6, 0, 0.8) this leaves (0.6, 0, 0),
  // which becomes (1, 0, 0), and Y is then (0, 1, 0).
  VkGeVector3d projected = xAxis - zAxis * xAxis.dot(zAxis);
  // Nothing is left when X runs along Z. World X is tried next (zAxis.x is its dot product with
  // Z), but it vanishes too when Z is itself world X, hence the second fallback.
  if (projected.isZeroLength()) {
    projected = VkGeVector3d::kXAxis - zAxis * zAxis.x;
    if (projected.isZeroLength()) projected = zAxis.perpVector();
  }
  xAxis = projected.normal();
  const VkGeVector3d yAxis = zAxis.cross(xAxis).normal();
  return VkGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, zAxis);
}

VkGeMatrix3d getTransformedWorldCoordinateSystem() {
  // The images of the origin and the three axes fix the whole mapping. The result is a snapshot: a
  // later push or pop does not change it.
  return VkGeMatrix3d().setCoordSystem(TransformStack::transformPoint(VkGePoint3d::kOrigin),
                                       TransformStack::transformVector(VkGeVector3d::kXAxis),
                                       TransformStack::transformVector(VkGeVector3d::kYAxis),
                                       TransformStack::transformVector(VkGeVector3d::kZAxis));
}

VkGeMatrix3d getComputedPlacementMatrix(const VkDAIObjectId& placement) {
  return isLive(placement) ? resolvedMatrix(placement) : VkGeMatrix3d();
}

VkGeMatrix3d getPlacementMatrixInModelUnits(const VkDAIObjectId& placement) {
  return withOriginDividedByLengthScale(getComputedPlacementMatrix(placement));
}

VkGeMatrix3d getPlacementMatrixRelativeTo(const VkDAIObjectId& placement, const VkDAIObjectId& reference) {
  if (!isLive(placement) || !isLive(reference)) return VkGeMatrix3d();
  // Goes from the placement to the world and from there into the reference. Unturned placements at
  // x = 12 and x = 10 give x = 2.
  return resolvedMatrix(reference).inverse() * resolvedMatrix(placement);
}

VkGeMatrix3d getPlacementInstanceMatrix(const VkDAIObjectId& placement) {
  // The kind checks come before the attribute reads, which need an instance of that kind. The
  // parent plays no part here.
  if (!isInstanceKindOf(placement, VkIfc::kIfcLocalPlacement)) return VkGeMatrix3d();
  const VkDAIObjectId relative = getRelativePlacement(placement);
  if (!isInstanceKindOf(relative, VkIfc::kIfcAxis2Placement3D)) return VkGeMatrix3d();
  const VkIfcInstancePtr axes = openInstance(relative);
  const VkDAIObjectId axis = readIdAttribute(*axes, VkIfc::kAxis);
  const VkDAIObjectId refDirection = readIdAttribute(*axes, VkIfc::kRefDirection);
  return coordinateSystemMatrix(
      getIfcPointCoordinates(readIdAttribute(*axes, VkIfc::kLocation)),
      axis.isNull() ? VkGeVector3d::kZAxis : getIfcDirectionRatios(axis),
      refDirection.isNull() ? VkGeVector3d::kXAxis : getIfcDirectionRatios(refDirection));
}

VkGeMatrix3d getAbsolutePlacementMatrix(const VkDAIObjectId& placement) {
  if (!isInstanceKindOf(placement, VkIfc::kIfcLocalPlacement)) return VkGeMatrix3d();
  VkGeMatrix3d matrix = getPlacementInstanceMatrix(placement);
  const VkDAIObjectId site = getSiteInstance();
  // Without a site this id is null, which no parent in the loop equals, so the walk ends at the
  // root.
  const VkDAIObjectId sitePlacement = site.isNull() ? VkDAIObjectId() : getObjectPlacement(site);
  for (VkDAIObjectId parent = getPlacementRelTo(placement); !parent.isNull() && !(parent == sitePlacement);
       parent = getPlacementRelTo(parent)) {
    // The parent goes on the left because it applies last: a child at x = 2 under a parent at x =
    // 10 ends at x = 12.
    matrix = getPlacementInstanceMatrix(parent) * matrix;
  }
  return matrix;
}

VkGeMatrix3d toModelUnitsMatrix(const VkGeMatrix3d& matrix) {
  return withOriginDividedByLengthScale(matrix);
}

}  // namespace WQ_IFCEXPORT
