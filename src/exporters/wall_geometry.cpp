/*
 * Turns a wall into the curves, loops and swept body that the export writes. The plan path starts
 * at the location curve, which is shifted sideways into the axis and replaced by the trimmed curve
 * where the wall yields one; a caller passes that curve on to the layer extrusion, which builds
 * its footprint rectangle and sweeps it along Z. The prism test reads the real solid and feeds
 * nothing into that path, so a caller has to ask it before relying on the rectangle. Failures
 * mostly travel as null pointers or null ids.
 */
#include "exporters/wall_geometry.h"

#include <cmath>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_helpers.h"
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

// Callers need to test only the pointer: a missing node and a failed conversion both come out as
// null, even if the failed call had already written to curve.
CurvePtr convertCurve(const VkHvGCurve* node) {
  CurvePtr curve;
  if (!node || node->getGeCurve(curve, kCurveTolerance) != eOk) return CurvePtr();
  return curve;
}

// Keeps huge or infinite values within 1e30 either way, so that a span has finite ends. A NaN
// comes out as 1e30, because fmin returns its other argument.
double clampCoordinate(double value) {
  return std::fmax(-kFarAway, std::fmin(kFarAway, value));
}

// The vertical faces' areas wait here for a partner of equal area.
class AreaPairing {
 public:
  void add(double area) {
    // A match removes its partner, so the list holds only areas still unmatched: 12, 3, 12, 3
    // leaves it empty, while 12, 12, 12 leaves one 12 and the test fails.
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
  return offsetToTheRight(*location, wall->getKeyRefOffset());
}

CurvePtr offsetToTheRight(const VkGeCurve3d& curve, double offset) {
  // The offset is to the left of the curve seen from above; the curve moves
  // by it to the right, square to itself wherever it runs.
  if (curve.type() == VkGe::kCircArc3d) {
    const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
    // Seen from above, the left of an arc that turns counter-clockwise is its centre.
    const double radius = arc.radius() + (arc.normal().z >= 0.0 ? offset : -offset);
    // An offset of 0.5 turns radius 10 into 10.5 when the normal points up and into 9.5 when it
    // points down. The negated comparison also rejects a NaN radius.
    if (!(radius > 0.0)) return CurvePtr();
    return CurvePtr(
        new VkGeCircArc3d(arc.center(), arc.normal(), arc.refVec(), radius, arc.startAng(), arc.endAng()));
  }
  VkGePoint3d start;
  VkGeVector3d along;
  VkGeInterval range;
  getCurveStartPointAndDirection(curve, range, along, start);
  along.z = 0.0;
  CurvePtr moved(curve.copy());
  // Only the start direction in plan counts: a curve that starts along +X moves towards -Y for a
  // positive offset. One that starts vertically has no right side in plan and comes back as an
  // unmoved copy.
  if (!along.isZeroLength()) moved->translateBy(VkGeVector3d(along.y, -along.x, 0.0).normal() * offset);
  return moved;
}

// A null curve stays null even if the wall has a trimmed one, and each fallback hands back the
// caller's own pointer, not a copy.
CurvePtr getWallTrimmedCurve(const VkHvVWall* wall, const CurvePtr& curve) {
  if (!wall || !curve) return curve;
  VkHvGCurvePtr trimmed;
  if (wall->getTrimmedCurve(trimmed) != eOk) return curve;
  const CurvePtr converted = convertCurve(trimmed.get());
  return converted ? converted : curve;
}

VkGeInterval zSpanOfExtents(const VkGeExtents3d& extents) {
  const double a = clampCoordinate(extents.minPoint().z), b = clampCoordinate(extents.maxPoint().z);
  // Sorting accepts extents whose ends are swapped: min z 3 and max z 0 give the span 0 to 3.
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
    // A tilt beyond 1e-10 already puts a face in this group, where the next check refuses it
    // unless it is parallel to Z, so a leaning side ends the test.
    const bool horizontal = std::fabs(normal.z) > kZero;
    if (horizontal && !normal.isParallelTo(VkGeVector3d::kZAxis)) return false;
    if (horizontal) continue;
    double area = 0.0;
    // A face that cannot be measured or has no area stays out of the pairing, where it could
    // otherwise wait for a partner and fail the whole solid.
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
  // The corners' turning sense depends on which side perpVector picks, so it is measured and
  // corrected here.
  if (loop->isCCW(VkGeVector3d::kZAxis, ccw) == eOk && !ccw) loop->flip();
  return loop;
}

CurveLoopArray getWallFootprintLoops(const VkHvVWall&, bool include, const CurvePtr& curve, double width) {
  CurveLoopArray loops;
  if (include && curve) loops.append(makeWallFootprintLoop(*curve, width));
  return loops;
}

VkDAIObjectId buildWallLayerExtrusion(VkDAI::Model* model, const VkHvVWall& wall,
                                      const VkHvObjectId& category, const CurvePtr& trimmedCurve,
                                      const VkGeMatrix3d& frame, double height, double& area,
                                      double& length) {
  const UnitRegistry& units = getUnitRegistry();
  area = 0.0;
  // Set before the first return, so the caller gets the length even when no body results.
  length = units.scaleByUnit(VkHvSpecTypeId::kLength, trimmedCurve ? trimmedCurve->length() : 0.0);
  const double width = wall.getTotalLayersWidth();
  const CurveLoopArray loops = getWallFootprintLoops(wall, true, trimmedCurve, width);
  // With include true only a null curve gives an empty list, so this check protects the uses of
  // trimmedCurve below. A curve that is no line segment passes it with one loop that has no
  // curves.
  if (loops.isEmpty()) return VkDAIObjectId();
  // The area is that of the wall as far as its body reaches: the trimmed
  // curve's, like its length.
  area = units.scaleByUnit(VkHvSpecTypeId::kArea, width * trimmedCurve->length());
  // The rectangle is named after the wall's type, as slab and column profiles are.
  const VkDAIObjectId solid = buildExtrusionFromCurveLoops(model, wall.getTypeName(), loops, frame,
                                                           getWallExtrusionDirection(wall), height);
  if (solid.isNull()) return VkDAIObjectId();
  assignStyledItem(model, false, solid, getHostObjectMaterialId(wall));
  return createBodySweptSolidRepresentation(model, &wall, category, findNamedInstance(L"Body"), {solid});
}

VkGeVector3d getWallExtrusionDirection(const VkHvVWall&) {
  return VkGeVector3d::kZAxis;
}

}  // namespace WQ_IFCEXPORT
