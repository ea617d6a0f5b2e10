#include "exporters/wall_geometry.h"

#include <cmath>

#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_surface.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/unit_registry.h"
#include "materials/host_layer_set_usage.h"
#include "representation/shape_representation.h"
#include "representation/styled_items.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
constexpr double kEqualArea = 1e-5;
constexpr double kSpanTolerance = 1e-12;
constexpr double kFarAway = 1e30;
const VkGeTol kCurveTolerance(1e-10, 1e-10);

CurvePtr convertCurve(const VkHvGCurve* node) {
  CurvePtr curve;
  if (!node || node->getGeCurve(curve, kCurveTolerance) != eOk) return CurvePtr();
  return curve;
}

double clampCoordinate(double value) {
  return std::fmax(-kFarAway, std::fmin(kFarAway, value));
}

// The vertical faces' areas wait here for a partner of equal area.
class AreaPairing {
 public:
  void add(double area) {
    for (VkArray<double>::size_type i = 0; i < m_waiting.size(); ++i) {
      if (std::fabs(m_waiting[i] - area) <= kEqualArea) {
        m_waiting.removeAt(i);
        return;
      }
    }
    m_waiting.append(area);
  }
  bool allPaired() const { return m_waiting.isEmpty(); }

 private:
  VkArray<double> m_waiting;
};

}  // namespace

CurvePtr getWallLocationCurve(const VkHvVWall* wall) {
  if (!wall) return CurvePtr();
  const VkHvGCurvePtr driver = wall->getLocationCurve();
  return convertCurve(driver.get());
}

CurvePtr getWallAxisCurve(const VkHvVWall* wall) {
  const CurvePtr location = getWallLocationCurve(wall);
  if (!location) return CurvePtr();
  CurvePtr axis(location->copy());
  axis->translateBy(VkGeVector3d(0.0, -wall->getKeyRefOffset(), 0.0));
  return axis;
}

CurvePtr getWallTrimmedCurve(const VkHvVWall*, const CurvePtr& curve) {
  // The walls of the database are not trimmed at their joins: the trimmed
  // curve is the curve given.
  return curve;
}

VkGeInterval zSpanOfExtents(const VkGeExtents3d& extents) {
  const double a = clampCoordinate(extents.minPoint().z), b = clampCoordinate(extents.maxPoint().z);
  const double lower = std::fmin(a, b), upper = std::fmax(a, b);
  if (lower < upper) return VkGeInterval(true, true, lower, upper, kSpanTolerance);
  return VkGeInterval(false, false, 0.0, 0.0, kSpanTolerance);
}

void collectWallSolidsAndMeshes(const ElementGeometry& geometry, VkArray<PlacedSolid>& solids,
                                VkArray<PlacedMesh>& meshes) {
  if (!solids.isEmpty() || !meshes.isEmpty()) return;
  const SolidsAndMeshes found = collectSolidsAndMeshes(PlacedGroup{geometry.geometry, VkGeMatrix3d()});
  solids = found.solids();
  meshes = found.meshes();
}

bool isWallPrismatic(const VkSmartPtr<VkHvGeometry>& solid, const VkHvElement&) {
  if (!solid) return false;
  AreaPairing vertical;
  for (const VkHvFacePtr& face : solid->getFaces()) {
    if (!face->isPlanar()) return false;
    const VkSmartPtr<VkHvSurface> surface = face->getSurface();
    if (!surface) return false;
    const VkGeVector3d normal = VkSmartPtr<VkHvPlane>(surface.get())->getNormal();
    const bool horizontal = std::fabs(normal.z) > kZero;
    if (horizontal && !normal.isParallelTo(VkGeVector3d::kZAxis)) return false;
    if (horizontal) continue;
    double area = 0.0;
    if (solid->computeAreaOfFace(face.get(), area) != eOk || std::fabs(area) <= kZero) continue;
    vertical.add(area);
  }
  return vertical.allPaired();
}

VkSmartPtr<VkHvCurveLoop> makeWallFootprintLoop(const VkGeCurve3d& curve, double width) {
  VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  if (curve.isKindOf(VkGe::kLineSeg3d)) {
    const auto& segment = static_cast<const VkGeLineSeg3d&>(curve);
    const VkGeVector3d side = segment.direction().perpVector() * (width / 2.0);
    const VkGePoint3d s = segment.startPoint(), e = segment.endPoint();
    const VkGePoint3d corners[] = {s + side, e + side, e - side, s - side};
    for (int i = 0; i < 4; ++i) loop->append(*VkHvGLine::create(corners[i], corners[(i + 1) % 4]));
  }
  bool ccw = false;
  if (loop->isCCW(VkGeVector3d::kZAxis, ccw) == eOk && !ccw) loop->flip();
  return loop;
}

CurveLoopArray getWallFootprintLoops(const VkHvVWall&, bool include, const CurvePtr& curve, double width) {
  CurveLoopArray loops;
  if (include && curve) loops.append(makeWallFootprintLoop(*curve, width));
  return loops;
}

VkDAIObjectId buildWallLayerExtrusion(VkDAI::Model* model, const VkHvVWall& wall,
                                      const VkHvObjectId& category, const CurvePtr& locationCurve,
                                      const CurvePtr& trimmedCurve, const VkGeMatrix3d& frame, double height,
                                      double& area, double& length) {
  const UnitRegistry& units = getUnitRegistry();
  area = 0.0;
  length = units.scaleByUnit(VkHvSpecTypeId::kLength, trimmedCurve ? trimmedCurve->length() : 0.0);
  const double width = wall.getTotalLayersWidth();
  const CurveLoopArray loops = getWallFootprintLoops(wall, true, trimmedCurve, width);
  if (loops.isEmpty()) return VkDAIObjectId();
  const double locationLength = locationCurve ? locationCurve->length() : 0.0;
  area = units.scaleByUnit(VkHvSpecTypeId::kArea, width * locationLength);
  const VkDAIObjectId solid =
      buildExtrusionFromCurveLoops(model, VkString(), loops, frame, getWallExtrusionDirection(wall), height);
  if (solid.isNull()) return VkDAIObjectId();
  assignStyledItem(model, false, solid, getHostObjectMaterialId(wall));
  return createBodySweptSolidRepresentation(model, &wall, category, findNamedInstance(L"Body"), {solid});
}

VkGeVector3d getWallExtrusionDirection(const VkHvVWall&) {
  return VkGeVector3d::kZAxis;
}

}  // namespace WQ_IFCEXPORT
