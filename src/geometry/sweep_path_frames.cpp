/*
 * Builds coordinate frames on a curved path and picks the samples at which a swept body is cut.
 * Both frame functions start from one evaluation of point, tangent and normal; where there is no
 * normal, one returns false and the other throws. Both sampling functions share one sampler, and
 * one drops the first sample while the other drops the last. Results in export coordinates pass
 * through the transform stack, so they depend on its state at the time of the call.
 */
#include "geometry/sweep_path_frames.h"

#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace {

// A straight piece stays within this of its chords; its samples are its ends.
constexpr double kLinearSampling = 0.1;
constexpr int kCurvedSamples = 13;

struct PathPoint {
  VkGePoint3d point;
  VkGeVector3d tangent, normal, binormal;
};

bool evaluate(const VkGeCurve3d& path, double t, PathPoint& at) {
  VkArray<VkGeVector3d> derivatives;
  at.point = path.evalPoint(t, 3, derivatives);
  if (derivatives.size() < 2) return false;
  at.tangent = derivatives[0].normal();
  at.normal = derivatives[1].normal();
  // A straight path has a zero second derivative and fails here. So do parallel derivatives, whose
  // cross product would give no third axis.
  if (at.tangent.isZeroLength() || at.normal.isZeroLength() || at.tangent.isParallelTo(at.normal))
    return false;
  // The third axis completes T and N; a circle's third derivative would lie
  // along T and leave the frames flat.
  at.binormal = at.tangent.cross(at.normal).normal();
  return true;
}

void samplePath(const VkGeCurve3d& path, VkArray<VkGePoint3d>& points, VkArray<double>& params) {
  if (path.isKindOf(VkGe::kLinearEnt3d)) {
    path.appendSamplePoints(nullptr, kLinearSampling, points, &params);
  } else {
    path.appendSamplePoints(kCurvedSamples, points, &params);
  }
}

}  // namespace

bool pathFramesAt(const VkGeCurve3d& path, double t, PathFrames& frames) {
  PathPoint at;
  if (!evaluate(path, t, at)) return false;
  // Both axis triples are right-handed: -N x T = B here, and B x -N = T below.
  frames.alongPath.setCoordSystem(at.point, -at.normal, at.tangent, at.binormal);
  frames.acrossPath.setCoordSystem(at.point, at.binormal, -at.normal, at.tangent);
  return true;
}

VkGeMatrix3d pathFrameAt(const VkGeCurve3d& path, double t) {
  PathPoint at;
  if (!evaluate(path, t, at)) throw VkError(eDegenerateGeometry, L"The sweep path has no normal here.");
  VkGeMatrix3d frame;
  frame.setCoordSystem(TransformStack::transformPoint(at.point), TransformStack::transformVector(at.binormal),
                       TransformStack::transformVector(-at.normal),
                       TransformStack::transformVector(at.tangent));
  return frame;
}

VkArray<double> samplePathParameters(const VkGeCurve3d& path) {
  VkArray<VkGePoint3d> points;
  VkArray<double> params;
  samplePath(path, points, params);
  if (params.isEmpty()) throw VkError_InvalidIndex();
  params.removeAt(0);
  return params;
}

VkArray<VkGePoint3d> sampleCurvePoints(const VkGeCurve3d& curve) {
  VkArray<VkGePoint3d> points;
  VkArray<double> params;
  samplePath(curve, points, params);
  VkArray<VkGePoint3d> exported;
  // Adding 1 to i, rather than subtracting 1 from the unsigned size, keeps an empty sample list
  // from wrapping round.
  for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
    exported.append(TransformStack::transformPoint(points[i]));
  return exported;
}

}  // namespace WQ_IFCEXPORT
