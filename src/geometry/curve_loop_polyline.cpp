/*
 * Samples curves into space points, carries these into a plane's 2D coordinates, scales them and
 * writes them as a polyline. Points of successive curves collect in one array and shared joints
 * are dropped by position in that array alone, so curves must be passed in loop order.
 */
#include "geometry/curve_loop_polyline.h"

#include "geometry/plane_matrices.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_geometry.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createIfcPolylineFromCurveLoop(VkDAI::Model* model, const VkHvCurveLoop& loop,
                                             const VkGeMatrix3d& matrix, const VkGeVector3d& projection) {
  if (exportContext()->isIfc4ReferenceView()) return {};
  // A loop of straight edges gives a point per edge and its first one again.
  VkArray<VkGePoint2d> points(loop.numCurves() + 1);
  VkArray<VkGePoint3d> samples;
  for (const VkSharedPtr<VkGeCurve3d>& curve : loop.curves())
    appendCurvePoints2D(*curve, matrix, projection, samples, points);
  if (points.size() < 2) return {};
  const bool closed = !loop.getIsOpen();
  // The last sample of a closed loop repeats the first. A square gives five points, the fifth
  // goes, and createIfcPolyline2D closes the outline by repeating the first id.
  if (closed) points.removeLast();
  return createIfcPolyline2D(model, closed, points);
}

bool appendCurvePoints2D(const VkHvGCurve& curve, const VkGeMatrix3d& matrix, const VkGeVector3d& projection,
                         VkArray<VkGePoint2d>& points) {
  // The curve's own geometry is only sampled: it needs no copy.
  const VkGeCurve3d* geCurve = curve.geCurve();
  if (!geCurve) return false;
  VkArray<VkGePoint3d> samples;
  appendCurvePoints2D(*geCurve, matrix, projection, samples, points);
  return true;
}

void appendCurvePoints2D(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix, const VkGeVector3d& projection,
                         VkArray<VkGePoint3d>& samples, VkArray<VkGePoint2d>& points) {
  samples.clear();
  curve.appendSamplePoints(nullptr, 0.0, samples);
  const UnitRegistry& units = getUnitRegistry();
  // A curve of several samples starts where the previous one ended.
  const unsigned first = !points.isEmpty() && samples.size() > 1 ? 1 : 0;
  // Segments A-B and B-C thus append A, B and then just C; a curve with a single sample keeps it.
  for (unsigned i = first; i < samples.size(); ++i) {
    VkGePoint2d p = projectPointToPlane2D(matrix, projection, samples[i]);
    units.scale2d(VkHvSpecTypeId::kLength, p.x, p.y);
    points.append(p);
  }
}

VkDAIObjectId createIfcPolyline2D(VkDAI::Model* model, bool closed, const VkArray<VkGePoint2d>& points) {
  if (exportContext()->isIfc4ReferenceView() || points.size() < 2) return {};
  VkArray<VkDAIObjectId> ids;
  for (const VkGePoint2d& point : points) ids.append(getOrCreatePoint2D(model, point));
  // Reusing the id closes the line on the same instance, with no second point to compare. The id
  // is copied first because the append may move the storage that first() refers to.
  if (closed) ids.append(VkDAIObjectId(ids.first()));
  return createIfcPolyline(model, ids);
}

}  // namespace WQ_IFCEXPORT
