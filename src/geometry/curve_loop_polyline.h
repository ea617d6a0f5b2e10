#pragma once
// Planar curve loops written as IfcPolylines of 2D points in the loop's
// plane (profile outlines, boundaries of filled areas). Nothing is written in
// the IFC4 Reference View.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_point2d.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The loop's curves sampled, carried along projection into matrix's plane
// and scaled to the export length unit; a closed loop ends on its first
// point instance. Null in the IFC4 Reference View or for fewer than two
// points (a loop's curves are all geometry-library curves).
VkDAIObjectId createIfcPolylineFromCurveLoop(VkDAI::Model* model, const VkHvCurveLoop& loop,
                                             const VkGeMatrix3d& matrix, const VkGeVector3d& projection);
// Appends the curve's samples in the plane's 2D coordinates (export units),
// without the first when it continues points already there; false, nothing
// appended, when the curve has no geometry-library form.
bool appendCurvePoints2D(const VkHvGCurve& curve, const VkGeMatrix3d& matrix, const VkGeVector3d& projection,
                         VkArray<VkGePoint2d>& points);
// The same for a curve of a curve loop, sampled where it is: a loop's
// curves need no node copies to be written. samples is a buffer the caller
// lends for every curve.
void appendCurvePoints2D(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix, const VkGeVector3d& projection,
                         VkArray<VkGePoint3d>& samples, VkArray<VkGePoint2d>& points);
// An IfcPolyline through the points (closed: back to the first point's
// instance); null in the IFC4 Reference View or for fewer than two points.
VkDAIObjectId createIfcPolyline2D(VkDAI::Model* model, bool closed, const VkArray<VkGePoint2d>& points);

}  // namespace WQ_IFCEXPORT
