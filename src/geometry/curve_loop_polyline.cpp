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
  VkArray<VkGePoint2d> points;
  for (auto curves = loop.GetCurveLoopIterator(); !curves->done(); curves->step()) {
    if (!appendCurvePoints2D(*curves->current(), matrix, projection, points)) return {};
  }
  if (points.size() < 2) return {};
  const bool closed = !loop.getIsOpen();
  if (closed) points.removeLast();
  return createIfcPolyline2D(model, closed, points);
}

bool appendCurvePoints2D(const VkHvGCurve& curve, const VkGeMatrix3d& matrix, const VkGeVector3d& projection,
                         VkArray<VkGePoint2d>& points) {
  // The curve's own geometry is only sampled: it needs no copy.
  const VkGeCurve3d* geCurve = curve.geCurve();
  if (!geCurve) return false;
  VkArray<VkGePoint3d> samples;
  geCurve->appendSamplePoints(nullptr, 0.0, samples);
  // A curve of several samples starts where the previous one ended.
  const unsigned first = !points.isEmpty() && samples.size() > 1 ? 1 : 0;
  for (unsigned i = first; i < samples.size(); ++i) {
    VkGePoint2d p = projectPointToPlane2D(matrix, projection, samples[i]);
    getUnitRegistry().scale2d(VkHvSpecTypeId::kLength, p.x, p.y);
    points.append(p);
  }
  return true;
}

VkDAIObjectId createIfcPolyline2D(VkDAI::Model* model, bool closed, const VkArray<VkGePoint2d>& points) {
  if (exportContext()->isIfc4ReferenceView() || points.size() < 2) return {};
  VkArray<VkDAIObjectId> ids;
  for (const VkGePoint2d& point : points) ids.append(getOrCreatePoint2D(model, point));
  if (closed) ids.append(VkDAIObjectId(ids.first()));
  return createIfcPolyline(model, ids);
}

}  // namespace WQ_IFCEXPORT
