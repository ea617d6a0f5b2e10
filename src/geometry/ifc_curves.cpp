/*
 * Turns geometry-library curves into IFC curve entities. In the IFC4 reference view a curve is
 * sampled into coordinate lists and becomes an indexed poly curve; otherwise lines, circles and
 * ellipses become trimmed basis curves, and other curves a polyline of samples. Point entities go
 * through the caller's matrix and then the transform stack, and an optional cache lets curves that
 * meet share one point. The coordinate lists can also be projected to a plane, which gives two
 * numbers per point instead of three.
 */
#include "geometry/ifc_curves.h"

#include <memory>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/export_length.h"
#include "geometry/plane_matrices.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_geometry.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// Points nearer than this count as one vertex, both for the ends of a line and for successive
// samples.
const VkGeTol kMergeTol(kVertexMergeTolerance, kVertexMergeTolerance);

// Works on its own copy, since transformBy changes the object it is called on; a null matrix
// leaves the point as it is.
VkGePoint3d mapped(VkGePoint3d point, const VkGeMatrix3d* matrix) {
  return matrix ? point.transformBy(*matrix) : point;
}

VkGeVector3d mapped(VkGeVector3d vector, const VkGeMatrix3d* matrix) {
  return matrix ? vector.transformBy(*matrix) : vector;
}

// The sampling tolerance of the run's level of detail: each level a tenth of
// the one below. Level 4 goes on the same way: a tolerance of 0 would fall
// back to fixed steps, coarser than level 3 on large arcs.
double curveSamplingTolerance() {
  switch (exportContext()->getLevelOfDetail()) {
    case 1:
      return 0.1;
    case 2:
      return 0.01;
    case 3:
      return 0.001;
    case 4:
      return 0.0001;
    // Level 5 leaves the fixed scale and takes its tolerance from the run's settings; levels
    // outside 1 to 5 ask for the fixed steps with 0.
    case 5:
      return exportContext()->getCurve3dPointsEpsilon();
    default:
      return 0.0;
  }
}

// Either condition is enough: an identity matrix keeps three coordinates even when a projection
// direction is given, and so does a zero direction with any matrix. Callers that want 3D pass a
// default matrix and a default vector.
bool writes3D(const VkGeMatrix3d& matrix, const VkGeVector3d& projection) {
  return matrix == VkGeMatrix3d::kIdentity || projection.isZeroLength();
}

VkArray<double> toCoordinateList(const VkGePoint3d& point, const VkGeMatrix3d& matrix,
                                 const VkGeVector3d& projection) {
  return writes3D(matrix, projection) ? toCoordinateList3D(point)
                                      : toCoordinateList2D(point, matrix, projection);
}

VkDAIObjectId createIndexedPolyCurve(VkDAI::Model* model, CoordinateLists lists) {
  // Fewer than two points make no curve, so the id comes back null and nothing is written to the
  // model.
  if (lists.size() < 2) return {};
  // Unifying has to come first: it cuts mixed lists to one dimension and its answer then picks the
  // matching kind of point list. It works on this function's own copy of the lists.
  const VkDAIObjectId points = unifyCoordinateDimension(lists) ? createIfcCartesianPointList2D(model, lists)
                                                               : createIfcCartesianPointList3D(model, lists);
  return createIfcIndexedPolyCurve(model, points, false);
}

// A trimmed curve between the curve's end points; a closed conic is written
// whole, since trims at one point would leave nothing of it.
VkDAIObjectId trimmedBetweenEnds(VkDAI::Model* model, const VkDAIObjectId& basis, const VkGeCurve3d& curve,
                                 CurvePointCache* cache, const VkGeMatrix3d* matrix) {
  if (curve.isClosed()) return basis;
  VkGePoint3d start, end;
  curve.hasStartPoint(start);
  curve.hasEndPoint(end);
  // The trims are given as points, hence CARTESIAN, and true follows the basis curve's own sense.
  // A quarter arc from (1, 0) to (0, 1) about +Z thus runs counterclockwise through 90 degrees;
  // false would take the other 270.
  return createIfcTrimmedCurve(model, basis, getOrCreateCurvePoint(model, start, cache, matrix),
                               getOrCreateCurvePoint(model, end, cache, matrix), true, "CARTESIAN");
}

VkDAIObjectId conicPlacement(VkDAI::Model* model, const VkGePoint3d& center, const VkGeVector3d& normal,
                             const VkGeVector3d& refDirection, CurvePointCache* cache,
                             const VkGeMatrix3d* matrix) {
  // The centre has already been mapped, so no matrix is handed on with it; passing the matrix
  // again would apply it twice.
  return createIfcAxis2Placement3D(model,
                                   getOrCreateCurvePoint(model, mapped(center, matrix), cache, nullptr),
                                   getOrCreateCurveDirection(model, mapped(normal, matrix)),
                                   getOrCreateCurveDirection(model, mapped(refDirection, matrix)));
}

VkDAIObjectId createTrimmedLine(VkDAI::Model* model, const VkGeLinearEnt3d& line, CurvePointCache* cache,
                                const VkGeMatrix3d* matrix) {
  VkGePoint3d start, end;
  // A line open at either end, such as a ray, has nothing to be trimmed at and gives a null id.
  if (!line.hasStartPoint(start) || !line.hasEndPoint(end)) return {};
  // The IFC line is unbounded: it takes only a point and a direction from here, and its extent
  // comes from the trims.
  const VkDAIObjectId basis = createIfcLine(model, getOrCreateCurvePoint(model, start, cache, matrix),
                                            createCurveVector(model, mapped(line.direction(), matrix)));
  return trimmedBetweenEnds(model, basis, line, cache, matrix);
}

VkDAIObjectId createTrimmedCircle(VkDAI::Model* model, const VkGeCircArc3d& arc, CurvePointCache* cache,
                                  const VkGeMatrix3d* matrix) {
  const VkDAIObjectId placement =
      conicPlacement(model, arc.center(), arc.normal(), arc.refVec(), cache, matrix);
  // The matrix moves the placement but not the radius, which is only converted to the export unit,
  // so the matrix is expected to keep lengths.
  const VkDAIObjectId circle = createIfcCircle(model, placement, toExportLength(arc.radius()));
  return trimmedBetweenEnds(model, circle, arc, cache, matrix);
}

VkDAIObjectId createTrimmedEllipse(VkDAI::Model* model, const VkGeEllipArc3d& arc, CurvePointCache* cache,
                                   const VkGeMatrix3d* matrix) {
  // The major axis becomes the placement's X axis, along which IFC measures the first semi-axis;
  // that is why the major radius is passed first below.
  const VkDAIObjectId placement =
      conicPlacement(model, arc.center(), arc.normal(), arc.majorAxis(), cache, matrix);
  const VkDAIObjectId ellipse = createIfcEllipse(model, placement, toExportLength(arc.majorRadius()),
                                                 toExportLength(arc.minorRadius()));
  return trimmedBetweenEnds(model, ellipse, arc, cache, matrix);
}

VkDAIObjectId createSampledPolyline(VkDAI::Model* model, const VkGeCurve3d& curve, CurvePointCache* cache,
                                    const VkGeMatrix3d* matrix) {
  VkArray<VkGePoint3d> samples;
  // The tolerance of 0 asks for fixed steps, so the level of detail has no effect on this form.
  // Successive samples that coincide are kept.
  curve.appendSamplePoints(nullptr, 0.0, samples);
  VkArray<VkDAIObjectId> points;
  for (const VkGePoint3d& sample : samples)
    points.append(getOrCreateCurvePoint(model, sample, cache, matrix));
  return createIfcPolyline(model, points);
}

}  // namespace

VkDAIObjectId createIfcCurveFromGeCurve(VkDAI::Model* model, const VkGeCurve3d& curve, CurvePointCache* cache,
                                        const VkGeMatrix3d* matrix) {
  // The cache is not used in this view, since the points end up in one coordinate list and not as
  // point entities. With a matrix, a copy of the curve is transformed because the caller's curve
  // must stay unchanged; without one, the curve itself is read.
  if (exportContext()->isIfc4ReferenceView()) {
    // The matrix places the curve here as in the other forms.
    const std::unique_ptr<VkGeCurve3d> placed(matrix ? curve.copy() : nullptr);
    if (placed) placed->transformBy(*matrix);
    return createIndexedPolyCurve(
        model, getCurveCoordinateLists(placed ? placed.get() : &curve, VkGeMatrix3d(), VkGeVector3d()));
  }
  // The tests go by ancestry, so a line segment passes as a linear entity; whatever fits none of
  // the three kinds is sampled.
  if (curve.isKindOf(VkGe::kLinearEnt3d))
    return createTrimmedLine(model, static_cast<const VkGeLinearEnt3d&>(curve), cache, matrix);
  if (curve.isKindOf(VkGe::kCircArc3d))
    return createTrimmedCircle(model, static_cast<const VkGeCircArc3d&>(curve), cache, matrix);
  if (curve.isKindOf(VkGe::kEllipArc3d))
    return createTrimmedEllipse(model, static_cast<const VkGeEllipArc3d&>(curve), cache, matrix);
  return createSampledPolyline(model, curve, cache, matrix);
}

VkDAIObjectId createIfcIndexedPolyCurveFromCurve(VkDAI::Model* model, const VkGeCurve3d* curve,
                                                 const VkGeMatrix3d& matrix, const VkGeVector3d& projection) {
  return createIndexedPolyCurve(model, getCurveCoordinateLists(curve, matrix, projection));
}

CoordinateLists getCurveCoordinateLists(const VkGeCurve3d* curve, const VkGeMatrix3d& matrix,
                                        const VkGeVector3d& projection) {
  if (!curve) return {};
  // A straight line is fully described by its two ends, so sampling and its tolerance are left to
  // the other curves.
  return curve->isKindOf(VkGe::kLinearEnt3d) ? getLineCoordinateLists(*curve, matrix, projection)
                                             : sampleCurveCoordinateLists(*curve, matrix, projection);
}

CoordinateLists getLineCoordinateLists(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix,
                                       const VkGeVector3d& projection) {
  VkGePoint3d start, end;
  // Ends that merge would give a curve of no length, so the line yields no lists at all and no
  // curve is made from it.
  if (!curve.hasStartPoint(start) || !curve.hasEndPoint(end) || start.isEqualTo(end, kMergeTol)) return {};
  return {toCoordinateList(start, matrix, projection), toCoordinateList(end, matrix, projection)};
}

CoordinateLists sampleCurveCoordinateLists(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix,
                                           const VkGeVector3d& projection) {
  VkArray<VkGePoint3d> samples;
  curve.appendSamplePoints(nullptr, curveSamplingTolerance(), samples);
  CoordinateLists lists;
  const VkGePoint3d* lastTaken = nullptr;
  for (const VkGePoint3d& sample : samples) {
    // Each sample is compared with the last one kept, not the last one seen, so small steps cannot
    // add up to a lost stretch: at tolerance t, samples at 0, 0.6t and 1.2t keep 0 and 1.2t. As
    // only neighbours are compared, a closed curve keeps its repeated end point.
    if (lastTaken && sample.isEqualTo(*lastTaken, kMergeTol)) continue;
    lists.append(toCoordinateList(sample, matrix, projection));
    lastTaken = &sample;
  }
  return lists;
}

VkArray<double> toCoordinateList3D(const VkGePoint3d& point) {
  const VkGePoint3d p = TransformStack::transformPoint(point);
  return {p.x, p.y, p.z};
}

// Projects into the plane and converts to the export unit, without the transform stack that the 3D
// form goes through.
VkArray<double> toCoordinateList2D(const VkGePoint3d& point, const VkGeMatrix3d& matrix,
                                   const VkGeVector3d& projection) {
  VkGePoint2d p = projectPointToPlane2D(matrix, projection, point);
  // The converted values are written back into p.x and p.y.
  getUnitRegistry().scale2d(VkHvSpecTypeId::kLength, p.x, p.y);
  return {p.x, p.y};
}

// Returns whether the lists are now 2D. {1, 2} and {3, 4, 5} become {1, 2} and {3, 4} with true;
// lists of three numbers throughout stay as they are with false, as does an empty set. All sizes
// are checked before anything is cut, so a throw leaves the lists unchanged.
bool unifyCoordinateDimension(CoordinateLists& lists) {
  bool has2D = false;
  bool has3D = false;
  for (const VkArray<double>& entry : lists) {
    if (entry.size() == 2) {
      has2D = true;
    } else if (entry.size() == 3) {
      has3D = true;
    } else {
      throw VkError(eInvalidArgument, L"A coordinate list holds neither two nor three coordinates");
    }
  }
  if (has2D && has3D) {
    for (VkArray<double>& entry : lists) {
      if (entry.size() == 3) entry.removeLast();
    }
  }
  return has2D;
}

VkDAIObjectId getOrCreateCurvePoint(VkDAI::Model* model, const VkGePoint3d& point, CurvePointCache* cache,
                                    const VkGeMatrix3d* matrix) {
  // The cache is keyed by the final exported position, so curves placed by different matrices
  // still share a point where they meet.
  const VkGePoint3d exported = TransformStack::transformPoint(mapped(point, matrix));
  if (cache) {
    if (const VkDAIObjectId* known = cache->find(exported)) return *known;
  }
  const VkDAIObjectId id = getOrCreatePoint3D(model, exported);
  if (cache) cache->tryEmplace(exported, id);
  return id;
}

VkDAIObjectId getOrCreateCurveDirection(VkDAI::Model* model, const VkGeVector3d& vector) {
  return getOrCreateDirection3D(model, TransformStack::transformVector(vector));
}

VkDAIObjectId createCurveVector(VkDAI::Model* model, const VkGeVector3d& vector) {
  // An IFC vector holds direction and magnitude apart: the length is taken from the vector as
  // passed in, before the stack transforms it, and converted to the export unit.
  return createVector(model, TransformStack::transformVector(vector), toExportLength(vector.length()));
}

}  // namespace WQ_IFCEXPORT
