#pragma once
// Frames along the path of a sweep and the samples that cut the swept body
// into sections. At a path parameter t: P the point, T the unit tangent, N
// the unit principal normal (towards the centre of curvature) and B = T x N.
// Only curved paths have frames: a straight path has no N.

#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

struct PathFrames {
  // Origin P, axes -N, T, B: its Z axis is the axis a circular path turns about.
  VkGeMatrix3d alongPath;
  // Origin P, axes B, -N, T: its XY plane is the plane of the profile at P.
  VkGeMatrix3d acrossPath;
};

// The two frames at t in the path's own coordinates; false where the path
// has no curvature (no normal).
bool pathFramesAt(const VkGeCurve3d& path, double t, PathFrames& frames);
// The profile frame (axes B, -N, T) at t in export coordinates: the origin
// through the transform stack into export units, the axes through the
// stack's linear parts. The profile carried from the frame at one parameter
// to the frame at another keeps its place across the path.
VkGeMatrix3d pathFrameAt(const VkGeCurve3d& path, double t);
// The parameters of the path's samples after the first: a straight path
// sampled within 0.1, any other with 13 samples. No sample throws
// VkError_InvalidIndex.
VkArray<double> samplePathParameters(const VkGeCurve3d& path);
// The curve's samples (as the path's) without the last, in export
// coordinates.
VkArray<VkGePoint3d> sampleCurvePoints(const VkGeCurve3d& curve);

}  // namespace WQ_IFCEXPORT
