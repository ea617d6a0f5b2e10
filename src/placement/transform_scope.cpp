/*
 * Keeps one push on the transform stack paired with one pop, and uses that push to move an
 * extrusion body to a corner of its box. The move has two halves that must cancel out.
 * pushExtrusionBoxPlacement shifts the geometry written afterwards, and updateExtrusionPlacement
 * then shifts the record's placement the opposite way, so the body stays where it was in space.
 * The offset from the first call goes into the second, together with the same box, so that both
 * reach the same decision on whether there is a move.
 */
#include "placement/transform_scope.h"

#include "hv/vk_hv_type_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/placement_attributes.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/placement_matrices.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kOnOrigin = 1e-8;
// Compared with squared lengths, so a move of up to 1e-5 counts as none.
constexpr double kNoMove = 1e-10;

bool isLive(const VkDAIObjectId& id) {
  return !id.isNull() && openInstance(id) != nullptr;
}

// A valid box that does not lie on the origin.
bool isUsableBox(const VkGeExtents3d& box) {
  if (!box.isValidExtents()) return false;
  // One coordinate off zero in either corner is enough: a box from (0, 0, 0) to (1, 1, 1) is
  // usable through its upper corner.
  for (const VkGePoint3d& p : {box.minPoint(), box.maxPoint()}) {
    for (const double c : {p.x, p.y, p.z}) {
      if (c < -kOnOrigin || c > kOnOrigin) return true;
    }
  }
  return false;
}

// The point carried from a placement's coordinates into its parent's by
// the placement's own axis placement.
VkGePoint3d intoParent(const VkDAIObjectId& axisPlacement, const VkGePoint3d& point) {
  // The axis placement must be live, which the caller checks. Without directions the step is a
  // plain shift: location (5, 0, 0) carries (1, 2, 0) to (6, 2, 0).
  const VkIfcInstancePtr axes = openInstance(axisPlacement);
  const VkDAIObjectId refDirection = readIdAttribute(*axes, VkIfc::kRefDirection);
  const VkDAIObjectId axis = readIdAttribute(*axes, VkIfc::kAxis);
  const VkGePoint3d origin = getIfcPointCoordinates(readIdAttribute(*axes, VkIfc::kLocation));
  if (refDirection.isNull() && axis.isNull()) return point + origin.asVector();
  const VkGeVector3d x = refDirection.isNull() ? VkGeVector3d::kXAxis : getIfcDirectionRatios(refDirection);
  const VkGeVector3d z = axis.isNull() ? VkGeVector3d::kZAxis : getIfcDirectionRatios(axis);
  VkGePoint3d carried = point;
  carried.transformBy(VkGeMatrix3d().setCoordSystem(origin, x, z.cross(x), z));
  return carried;
}

}  // namespace

TransformScope::~TransformScope() {
  // The pop takes whatever is on top, so scopes have to end in the reverse order of their pushes.
  if (m_pushed) TransformStack::pop();
}

void TransformScope::pushCoordinateSystem(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                                          const VkGeVector3d& yAxis) {
  if (m_pushed) return;
  // A tilted system keeps its own Z axis.
  VkGeVector3d zAxis = xAxis.cross(yAxis);
  zAxis = zAxis.isZeroLength() ? VkGeVector3d::kZAxis : zAxis.normal();
  TransformStack::push(VkGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, zAxis));
  // Set after the push, so that a push that throws is not followed by a pop.
  m_pushed = true;
}

void TransformScope::pushMatrix(const VkGeMatrix3d& matrix) {
  // The matrix's Z axis is not passed on but worked out again from X and Y.
  pushCoordinateSystem(matrix.getCsOrigin(), matrix.getCsXAxis(), matrix.getCsYAxis());
}

VkGeMatrix3d TransformScope::pushExtrusionBoxPlacement(VkDAI::Model*, const VkGeExtents3d& box,
                                                       const ExtrusionDataPtr& extrusionData,
                                                       VkGeVector3d& offset) {
  // Cleared before the early returns, because updateExtrusionPlacement takes a zero offset as no
  // move.
  offset = VkGeVector3d();
  if (!extrusionData || !isLive(extrusionData->getLocalPlacement()) || !isUsableBox(box))
    return VkGeMatrix3d();
  const bool vertical = extrusionData->allowsVerticalOffset();
  // The corner is scaled before the transform because the world matrix works in export units. It
  // ends up as the corner's place in the current placement.
  VkGePoint3d corner = box.minPoint();
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, corner.x, corner.y, corner.z);
  const VkGeMatrix3d world = getTransformedWorldCoordinateSystem();
  corner.transformBy(world);
  if (!vertical) corner.z = 0.0;

  // The way back: the placement's origin is taken into model units, and the offset leads from the
  // corner to it. With an identity world and a scale of 1, a corner at (2, 3, 1) gives the offset
  // (-2, -3, -1) and a returned translation of (2, 3, 1). Without a vertical offset both z values
  // are 0.
  VkGePoint3d placementOrigin = VkGePoint3d::kOrigin;
  placementOrigin.transformBy(world.inverse());
  getUnitRegistry().unscalePoint(VkHvSpecTypeId::kLength, placementOrigin.x, placementOrigin.y,
                                 placementOrigin.z);
  offset = placementOrigin - box.minPoint();
  if (!vertical) offset.z = 0.0;
  if (offset.lengthSqrd() <= kNoMove) return VkGeMatrix3d();

  pushCoordinateSystem(VkGePoint3d::kOrigin + offset, VkGeVector3d::kXAxis, VkGeVector3d::kYAxis);
  // A record's own placement will have its location replaced, and that location is measured in the
  // parent's coordinates, so the corner is carried there. Otherwise the new placement hangs under
  // the present one and the corner already fits.
  if (extrusionData->hasLocalPlacement()) {
    const VkDAIObjectId relative = getRelativePlacement(extrusionData->getLocalPlacement());
    if (isLive(relative)) corner = intoParent(relative, corner);
  }
  return VkGeMatrix3d().setToTranslation(corner.asVector());
}

void TransformScope::updateExtrusionPlacement(VkDAI::Model* model, const VkGeExtents3d& box,
                                              const ExtrusionDataPtr& extrusionData,
                                              const VkGePoint3d& newOrigin, const VkGeVector3d& offset) {
  if (!extrusionData) return;
  const VkDAIObjectId placement = extrusionData->getLocalPlacement();
  if (!isLive(placement)) return;
  const bool moved = isUsableBox(box) && offset.lengthSqrd() > kNoMove;
  // A placement that is not the record's own is left unedited, since the element stands on it. The
  // record gets a new one instead, even without a move.
  if (!extrusionData->hasLocalPlacement()) {
    extrusionData->setLocalPlacement(
        moved ? createLocalPlacementAt(model, placement, &newOrigin, nullptr, nullptr)
              : cloneLocalPlacement(model, placement));
    return;
  }
  if (!moved) return;
  const VkDAIObjectId relative = getRelativePlacement(placement);
  if (!isLive(relative)) {
    setRelativePlacement(placement, createPlacement3DStrict(model, &newOrigin, nullptr, nullptr));
    return;
  }
  // Axis and RefDirection stay, so the turn is kept. The reference is pointed at another point
  // instead of changing the old point's coordinates, which other instances may share.
  const VkResult result =
      openInstance(relative)->putAttr(VkIfc::kLocation, getOrCreatePoint3D(model, newOrigin));
  if (result != eOk) throw VkError(result);
}

}  // namespace WQ_IFCEXPORT
