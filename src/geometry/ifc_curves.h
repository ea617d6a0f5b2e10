#pragma once
// Geometry-library curves written as IFC curves in export coordinates and
// units: points through the transform stack and into the export length unit,
// directions through the transform stack, radii and semi-axes into the
// export length unit.
//
// createIfcCurveFromGeCurve writes a bounded curve: a trimmed IfcLine,
// IfcCircle or IfcEllipse, else an IfcPolyline of the curve's samples; in the
// IFC4 Reference View an IfcIndexedPolyCurve of 3D coordinates instead.
// createIfcIndexedPolyCurveFromCurve writes an IfcIndexedPolyCurve of 3D
// coordinates, or of 2D coordinates in a plane when given the plane's matrix
// and a projection direction.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_curve3d.h"
#include "geometry/tolerant_point_map.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The points one curve writes, keyed by export coordinates, so that a point
// used twice (a line's location and first trim) is one instance. Callers
// make a fresh cache for each curve.
using CurvePointCache = TolerantPointMap<VkDAIObjectId>;
// One entry per point: two (2D) or three (3D) coordinates in export units.
using CoordinateLists = VkArray<VkArray<double>>;

// Null when nothing was written (a line or ray without both ends). matrix,
// when given, maps the curve into the coordinates it is written in, before
// the transform stack, in every form. Errors
// of the creators pass: fewer than two samples, a radius or semi-axis not
// above 1e-10 in export units.
VkDAIObjectId createIfcCurveFromGeCurve(VkDAI::Model* model, const VkGeCurve3d& curve,
                                        CurvePointCache* cache = nullptr,
                                        const VkGeMatrix3d* matrix = nullptr);
// Null for fewer than two distinct points.
VkDAIObjectId createIfcIndexedPolyCurveFromCurve(VkDAI::Model* model, const VkGeCurve3d* curve,
                                                 const VkGeMatrix3d& matrix, const VkGeVector3d& projection);

// 3D coordinates through the transform stack when matrix is the identity or
// projection is zero; else 2D coordinates in matrix's plane (the transform
// stack does not act on them). Lines give their two ends (none when the ends
// coincide within the merge tolerance), other curves their samples under the
// run's level of detail, consecutive samples within the merge tolerance
// dropped.
CoordinateLists getCurveCoordinateLists(const VkGeCurve3d* curve, const VkGeMatrix3d& matrix,
                                        const VkGeVector3d& projection);
CoordinateLists getLineCoordinateLists(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix,
                                       const VkGeVector3d& projection);
CoordinateLists sampleCurveCoordinateLists(const VkGeCurve3d& curve, const VkGeMatrix3d& matrix,
                                           const VkGeVector3d& projection);
VkArray<double> toCoordinateList3D(const VkGePoint3d& point);
VkArray<double> toCoordinateList2D(const VkGePoint3d& point, const VkGeMatrix3d& matrix,
                                   const VkGeVector3d& projection);
// Makes every entry 2D when entries of two and three values are mixed; true
// when the lists are 2D. An entry of another size throws
// VkError(eInvalidArgument).
bool unifyCoordinateDimension(CoordinateLists& lists);

// The point (mapped by matrix when given, then through the transform stack)
// from the cache, else from the run's point cache, entered into the cache.
VkDAIObjectId getOrCreateCurvePoint(VkDAI::Model* model, const VkGePoint3d& point, CurvePointCache* cache,
                                    const VkGeMatrix3d* matrix);
// The vector through the transform stack.
VkDAIObjectId getOrCreateCurveDirection(VkDAI::Model* model, const VkGeVector3d& vector);
// An IfcVector through the transform stack whose magnitude is the vector's
// length in the export length unit.
VkDAIObjectId createCurveVector(VkDAI::Model* model, const VkGeVector3d& vector);

}  // namespace WQ_IFCEXPORT
