#include "representation/extrusion_measurements.h"

#include <cmath>
#include <vector>

#include "geometry/curve_loop_profiles.h"
#include "geometry/loop_measures.h"
#include "geometry/slope_angle.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kMinimumArea = 1e-10;

}  // namespace

bool computeAreaOfCurveLoop(const VkHvCurveLoop& loop, double& area) {
  // The plane's normal from the loop's own frame: a plane made only to be
  // asked for it would be dropped at once.
  const VkHvCurveLoop::PlaneFrame& plane = loop.planeFrame();
  if (plane.result != eOk) return false;
  // The samples the plane was found from; each curve's end is the next
  // curve's start, so it is left out. Counted first: one allocation, not
  // one per doubling.
  const VkArray<VkArray<VkGePoint3d>>& curveSamples = loop.curveSamples();
  std::size_t count = 0;
  for (const VkArray<VkGePoint3d>& samples : curveSamples)
    count += samples.isEmpty() ? 0 : samples.size() - 1;
  std::vector<VkGePoint3d> points;
  points.reserve(count);
  for (const VkArray<VkGePoint3d>& samples : curveSamples) {
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) points.push_back(samples[i]);
  }
  if (points.empty()) return false;
  area = std::fabs(polygonAreaAroundPoint(points, plane.planeNormal(), points[0]));
  return true;
}

bool computeAreaOfCurveLoops(const CurveLoopArray& loops, double& area) {
  area = 0.0;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    double loopAreaValue = 0.0;
    if (!loops[i] || !computeAreaOfCurveLoop(*loops[i], loopAreaValue)) return false;
    area += i == 0 ? loopAreaValue : -loopAreaValue;
  }
  return !loops.isEmpty();
}

void recordExtrusionMeasurements(IFCExtrusionCreationData& record, const ExtrusionProfileData& extrusion) {
  const UnitRegistry& units = getUnitRegistry();
  const CurveLoopArray& loops = extrusion.getLoops();
  record.setSlope(slopeAngleFromDirection(extrusion.getDirection(), extrusion.getKind()));
  record.setScaledLength(extrusion.getDepth());
  record.setExtrusionDirection(extrusion.getDirection());
  double height = 0.0, width = 0.0;
  if (!loops.isEmpty() && loops[0] && getCurveLoopDimensions(*loops[0], height, width)) {
    record.setScaledHeight(units.scaleByUnit(VkHvSpecTypeId::kLength, height));
    record.setScaledWidth(units.scaleByUnit(VkHvSpecTypeId::kLength, width));
  }
  double area = 0.0;
  if (computeAreaOfCurveLoops(loops, area) && area > kMinimumArea)
    record.setScaledArea(units.scaleByUnit(VkHvSpecTypeId::kArea, area));
  const double inner = getInnerLoopsPerimeter(loops);
  if (inner > 0.0) record.setScaledInnerPerimeter(units.scaleByUnit(VkHvSpecTypeId::kLength, inner));
  const double outer = getOuterLoopPerimeter(loops);
  if (outer > 0.0) record.setScaledOuterPerimeter(units.scaleByUnit(VkHvSpecTypeId::kLength, outer));
}

}  // namespace WQ_IFCEXPORT
