#include "geometry/curve_loop_profiles.h"

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/curve_loop_polyline.h"
#include "geometry/export_length.h"
#include "geometry/plane_matrices.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/entity_factory.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;

// A curve closed on itself (a whole circle or ellipse): what the curve nodes
// of VkHvCurveLoop::getCurves mark unbounded, read off the loop's own curve
// without the copies that getCurves makes of every curve.
bool isWholeClosedCurve(const VkGeCurve3d& curve) {
  return curve.isClosed();
}

VkDAI::Enum areaProfileType(VkDAI::Model* model) {
  VkDAI::Enum type = createEnumValue(model, "IfcProfileTypeEnum");
  type.setTextValue("AREA");
  return type;
}

bool isParallelWithin(const VkGeVector3d& a, const VkGeVector3d& b) {
  return std::fabs(std::fabs(a.dot(b)) - 1.0) <= kZero;
}

bool isReferenceView() {
  const ExportContext* context = exportContext();
  return context && context->isIfc4ReferenceView();
}

// The loop as a closed 2D outline in the plane: an IfcPolyline, or in the
// IFC4 Reference View, whose shared polyline writer writes nothing, the
// view's IfcIndexedPolyCurve, closed by coming back to its first point.
// Without the outline every extruded body of the view (spaces, walls) would
// be lost.
VkDAIObjectId profileOutline(VkDAI::Model* model, const VkHvCurveLoop& loop, const VkGeMatrix3d& matrix,
                             const VkGeVector3d& direction) {
  if (!isReferenceView()) return createIfcPolylineFromCurveLoop(model, loop, matrix, direction);
  // A loop of straight edges gives a point per edge and its first one again.
  VkArray<VkGePoint2d> points(loop.numCurves() + 1);
  VkArray<VkGePoint3d> samples;
  for (const VkSharedPtr<VkGeCurve3d>& curve : loop.curves())
    appendCurvePoints2D(*curve, matrix, direction, samples, points);
  if (points.size() < 2) return VkDAIObjectId();
  const bool closed = !loop.getIsOpen();
  if (closed) points.removeLast();
  std::vector<double> coordinates;
  coordinates.reserve(2 * points.size() + 2);
  const double tolerance = pointSnapTolerance();
  for (const VkGePoint2d& point : points)
    coordinates.insert(coordinates.end(),
                       {snapToInteger(point.x, tolerance), snapToInteger(point.y, tolerance)});
  if (closed) coordinates.insert(coordinates.end(), {coordinates[0], coordinates[1]});
  return createIfcIndexedPolyCurve(model, createIfcCartesianPointList2D(model, coordinates), false);
}

// The arbitrary profile: outer loop counter-clockwise about the plane's
// normal, holes clockwise, each a closed 2D outline in the plane; null when
// the outer loop is open.
VkDAIObjectId buildArbitraryProfile(VkDAI::Model* model, const VkString& name, const CurveLoopArray& loops,
                                    const VkGeMatrix3d& matrix, const VkGeVector3d& direction) {
  const VkGeVector3d normal = matrix.getCsZAxis();
  VkDAIObjectId outer;
  VkArray<VkDAIObjectId> inner;
  for (const VkSmartPtr<VkHvCurveLoop>& loop : loops) {
    // An open loop bounds no area: as the outer loop it gives no profile,
    // as a hole it is left out.
    if (loop->getIsOpen()) {
      if (outer.isNull()) return VkDAIObjectId();
      continue;
    }
    bool ccw = false;
    if (loop->isCCW(normal, ccw) != eOk) {
      if (outer.isNull()) return VkDAIObjectId();
      continue;
    }
    if (outer.isNull()) {
      if (!ccw) loop->flip();
      outer = profileOutline(model, *loop, matrix, direction);
      if (outer.isNull()) return VkDAIObjectId();
    } else {
      if (ccw) loop->flip();
      const VkDAIObjectId curve = profileOutline(model, *loop, matrix, direction);
      if (!curve.isNull()) inner.append(curve);
    }
  }
  if (outer.isNull()) return VkDAIObjectId();
  if (inner.isEmpty()) return createIfcArbitraryClosedProfileDef(model, L"AREA", name, outer);
  return createIfcArbitraryProfileDefWithVoids(model, L"AREA", name, outer, inner);
}

// A circle, or two concentric circles (in either order), parallel to the
// plane of matrix; null otherwise.
VkDAIObjectId circleProfile(VkDAI::Model* model, const VkString& name, const VkHvCurveLoop& outer,
                            const VkHvCurveLoop* inner, const VkGeMatrix3d& matrix) {
  if (outer.getIsOpen() || (inner && inner->getIsOpen())) return VkDAIObjectId();
  VkSmartPtr<VkHvPlane> outerPlane;
  if (outer.getPlane(outerPlane) != eOk) return VkDAIObjectId();
  const VkGeVector3d outerNormal = outerPlane->getNormal();
  if (!isParallelWithin(outerNormal, matrix.getCsZAxis())) return VkDAIObjectId();
  VkGePoint3d centre;
  double outerRadius = 0.0;
  double innerRadius = 0.0;
  if (!getLoopCircle(outer, centre, outerRadius)) return VkDAIObjectId();
  if (inner) {
    VkSmartPtr<VkHvPlane> innerPlane;
    if (inner->getPlane(innerPlane) != eOk || !isParallelWithin(innerPlane->getNormal(), outerNormal)) {
      return VkDAIObjectId();
    }
    VkGePoint3d innerCentre;
    if (!getLoopCircle(*inner, innerCentre, innerRadius) || !innerCentre.isEqualTo(centre)) {
      return VkDAIObjectId();
    }
  }
  // The loops may come in either order: the larger circle is the outer one.
  if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
  outerRadius = toExportLength(outerRadius);
  innerRadius = toExportLength(innerRadius);
  const VkGeVector3d offset = centre - matrix.getCsOrigin();
  const VkDAIObjectId location = getOrCreateCartesianPoint(
      model,
      {toExportLength(offset.dot(matrix.getCsXAxis())), toExportLength(offset.dot(matrix.getCsYAxis()))});
  const VkDAIObjectId position =
      createIfcAxis2Placement2D(model, location, getOrCreateDirection(model, {1.0, 0.0}));
  if (std::fabs(innerRadius) > kZero) {
    return createIfcCircleHollowProfileDef(model, areaProfileType(model), name, position, outerRadius,
                                           outerRadius - innerRadius);
  }
  return createIfcCircleProfileDef(model, areaProfileType(model), name, position, outerRadius);
}

}  // namespace

bool loopNeedsFlip(const VkHvCurveLoop* loop, const VkGeVector3d& direction) {
  if (!loop || loop->getIsOpen()) return false;
  if (loop->numCurves() == 1 && isWholeClosedCurve(*loop->curves()[0])) return false;
  bool ccw = false;
  return loop->isCCW(direction, ccw) != eOk || !ccw;
}

bool computeLoopsPlaneMatrix(const CurveLoopArray& loops, const VkGeVector3d& direction,
                             VkGeMatrix3d& matrix) {
  matrix.setToIdentity();
  // Whether a loop gave the matrix: a plane may well be the identity frame
  // (a profile in the XY plane through the origin).
  bool found = false;
  bool planeTaken = false;
  for (const VkSmartPtr<VkHvCurveLoop>& loop : loops) {
    if (loop->curves().isEmpty()) return false;
    if (!isWholeClosedCurve(*loop->curves()[0])) {
      if (loopNeedsFlip(loop.get(), direction)) loop->flip();
      if (!planeTaken && loop->planeFrame().result == eOk) {
        matrix = getLoopPlaneMatrix(loop->planeFrame());
        planeTaken = found = true;
      }
      continue;
    }
    // A whole circle: its own frame, which a later bounded loop's plane replaces.
    const VkSmartPtr<VkHvGArc> arc = VkHvGArc::cast(loop->getCurves()[0].get());
    if (!arc) return false;
    const VkGeVector3d x = arc->getXDirection().normal();
    const VkGeVector3d y = arc->getYDirection().normal();
    matrix.setCoordSystem(arc->getCenter(), x, y, x.cross(y));
    found = true;
  }
  return found;
}

VkDAIObjectId buildProfileFromCurveLoops(VkDAI::Model* model, const VkString& name,
                                         const CurveLoopArray& loops, const VkGeMatrix3d& matrix,
                                         const VkGeVector3d& direction) {
  if (loops.size() == 1 && !isReferenceView()) {
    VkDAIObjectId profile = buildRectangleProfile(model, name, *loops[0], matrix, direction);
    if (profile.isNull()) profile = buildCircleProfileFromLoop(model, name, *loops[0], matrix, direction);
    if (!profile.isNull()) return profile;
  } else if (loops.size() == 2) {
    const VkDAIObjectId profile = buildCircleProfile(model, name, loops, matrix, direction);
    if (!profile.isNull()) return profile;
  }
  return buildArbitraryProfile(model, name, loops, matrix, direction);
}

VkDAIObjectId buildRectangleProfile(VkDAI::Model* model, const VkString& name, const VkHvCurveLoop& loop,
                                    const VkGeMatrix3d& matrix, const VkGeVector3d& direction) {
  if (!loop.isRectangular() || loop.numCurves() != 4) return VkDAIObjectId();
  const VkArray<VkGePoint3d> vertices = loop.getCurveLoopVtx();
  const VkGeVector3d xAxis = matrix.getCsXAxis();
  const VkGeVector3d yAxis = matrix.getCsYAxis();
  const VkGeVector3d zAxis = matrix.getCsZAxis();
  // In a sloped or vertical plane the sides are told apart by which one
  // climbs more steeply.
  const bool horizontal = std::fabs(std::fabs(zAxis.z) - 1.0) <= kZero;
  const bool swap = !horizontal && std::fabs(yAxis.z) > std::fabs(xAxis.z);
  VkGePoint2d q[4];
  for (int k = 0; k < 4; ++k) {
    q[k] = projectPointToPlane2D(matrix, direction, vertices[k]);
    getUnitRegistry().scale2d(VkHvSpecTypeId::kLength, q[k].x, q[k].y);
  }
  VkGeVector2d a = q[0] - q[3];
  VkGeVector2d b = q[2] - q[3];
  if (swap) std::swap(a, b);
  const double xDim = a.length();
  const double yDim = b.length();
  if (xDim <= kZero || yDim <= kZero) return VkDAIObjectId();
  const VkDAIObjectId location =
      getOrCreateCartesianPoint(model, {(q[1].x + q[3].x) / 2.0, (q[1].y + q[3].y) / 2.0});
  const VkDAIObjectId position =
      createIfcAxis2Placement2D(model, location, getOrCreateDirection(model, {a.x / xDim, a.y / xDim}));
  return createIfcRectangleProfileDef(model, areaProfileType(model), name, position, xDim, yDim);
}

VkDAIObjectId buildCircleProfile(VkDAI::Model* model, const VkString& name, const CurveLoopArray& loops,
                                 const VkGeMatrix3d& matrix, const VkGeVector3d&) {
  if (loops.isEmpty() || loops.size() > 2) return VkDAIObjectId();
  return circleProfile(model, name, *loops[0], loops.size() == 2 ? loops[1].get() : nullptr, matrix);
}

VkDAIObjectId buildCircleProfileFromLoop(VkDAI::Model* model, const VkString& name, const VkHvCurveLoop& loop,
                                         const VkGeMatrix3d& matrix, const VkGeVector3d&) {
  return circleProfile(model, name, loop, nullptr, matrix);
}

bool getLoopCircle(const VkHvCurveLoop& loop, VkGePoint3d& centre, double& radius) {
  centre = VkGePoint3d::kOrigin;
  radius = 0.0;
  const VkArray<VkHvGCurvePtr> curves = loop.getCurves();
  if (curves.isEmpty()) return false;
  for (std::uint32_t i = 0; i < curves.size(); ++i) {
    const VkSmartPtr<VkHvGArc> arc = VkHvGArc::cast(curves[i].get());
    if (!arc) return false;
    if (i == 0) {
      centre = arc->getCenter();
      radius = arc->getRadius();
    } else if (!arc->getCenter().isEqualTo(centre)) {
      return false;
    }
  }
  return true;
}

double getOuterLoopPerimeter(const CurveLoopArray& loops) {
  if (loops.isEmpty() || loops[0]->getIsOpen()) return 0.0;
  return loops[0]->getExactLength();
}

double getInnerLoopsPerimeter(const CurveLoopArray& loops) {
  double total = 0.0;
  for (std::uint32_t i = 1; i < loops.size(); ++i) {
    if (loops[i]->getIsOpen()) return 0.0;
    total += loops[i]->getExactLength();
  }
  return total;
}

}  // namespace WQ_IFCEXPORT
