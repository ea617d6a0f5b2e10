// The operation type of a door from the swing arcs its family draws in plan:
// arcs are counted by kind (full circle, double swing, single swing near or
// far from the hinge side, swinging to the side of the plan or away), and the
// combination of counts names the operation.

#include <cmath>
#include <numbers>

#include "exporters/door_window_type_info.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_plane.h"
#include "geometry/plan_view_curves.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

// One counter per kind of arc. Same and opposite tell whether the arc's y direction and the second
// axis of its plane point to the same side.
struct SwingCounts {
  int fullCircles = 0;
  int doubleNear = 0;
  int doubleFar = 0;
  int singleNearSame = 0;
  int singleNearOpposite = 0;
  int singleFarSame = 0;
  int singleFarOpposite = 0;

  // Full circles mean a revolving door only when no swing was counted with them.
  bool onlyFullCircles() const {
    return fullCircles > 0 && doubleNear == 0 && doubleFar == 0 && singleNearSame == 0 &&
           singleNearOpposite == 0 && singleFarSame == 0 && singleFarOpposite == 0;
  }
  // The counters above 0 as bits, full circles included.
  unsigned pattern() const {
    // Each bit says that a kind occurs, not how often: two arcs in singleNearSame and one in
    // singleFarSame give 8 | 32 = 40, the same as one of each.
    return (fullCircles > 0 ? 1u : 0u) | (doubleNear > 0 ? 2u : 0u) | (doubleFar > 0 ? 4u : 0u) |
           (singleNearSame > 0 ? 8u : 0u) | (singleNearOpposite > 0 ? 16u : 0u) |
           (singleFarSame > 0 ? 32u : 0u) | (singleFarOpposite > 0 ? 64u : 0u);
  }
};

// These values must stay equal to the bits set in pattern(). Bit 1, the full circles, has no
// constant, so a drawing that mixes circles with swings matches no case in decide and ends as
// NOTDEFINED.
constexpr unsigned kDoubleNear = 2, kDoubleFar = 4, kNearSame = 8, kNearOpposite = 16, kFarSame = 32,
                   kFarOpposite = 64;

bool beforeIfc4() {
  const ExportContext* context = exportContext();
  return context && context->isBeforeIfc4();
}

// A single swing whose leaf is shorter than half the door is a swing-fixed
// door, which IFC2X3 cannot name.
const char* singleSwing(double halfWidth, double radius, const char* swing, const char* swingFixed) {
  // With a half width of 0.5, a radius of 0.9 is a plain swing and a radius of 0.3 a fixed one;
  // equal values count as plain.
  if (halfWidth <= radius) return swing;
  return beforeIfc4() ? "NOTDEFINED" : swingFixed;
}

// Matches the exact set of kinds found, so a combination that is not listed gives NOTDEFINED.
// Width and radius matter only for the two cases with a single kind of single swing.
const char* decide(const SwingCounts& counts, double halfWidth, double radius) {
  switch (counts.pattern()) {
    case kNearSame:
      return singleSwing(halfWidth, radius, "SINGLE_SWING_LEFT", "SWING_FIXED_LEFT");
    case kFarSame:
      return singleSwing(halfWidth, radius, "SINGLE_SWING_RIGHT", "SWING_FIXED_RIGHT");
    case kNearSame | kNearOpposite:
    case kDoubleNear:
      return "DOUBLE_SWING_LEFT";
    case kFarSame | kFarOpposite:
    case kDoubleFar:
      return "DOUBLE_SWING_RIGHT";
    case kNearSame | kFarSame:
      return "DOUBLE_DOOR_SINGLE_SWING";
    case kNearOpposite | kFarSame:
      return "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_LEFT";
    case kNearSame | kFarOpposite:
      return "DOUBLE_DOOR_SINGLE_SWING_OPPOSITE_RIGHT";
    case kNearSame | kNearOpposite | kFarSame | kFarOpposite:
    case kDoubleNear | kFarSame | kFarOpposite:
    case kDoubleFar | kNearSame | kNearOpposite:
    case kDoubleNear | kDoubleFar:
    case kDoubleNear | kDoubleFar | kFarSame:
    case kDoubleNear | kDoubleFar | kFarOpposite:
    case kDoubleNear | kDoubleFar | kFarSame | kFarOpposite:
    case kDoubleNear | kDoubleFar | kNearSame:
    case kDoubleNear | kDoubleFar | kNearOpposite:
    case kDoubleNear | kDoubleFar | kNearSame | kNearOpposite:
      return "DOUBLE_DOOR_DOUBLE_SWING";
    default:
      return "NOTDEFINED";
  }
}

}  // namespace

// Gathers the plan arcs, sorts each into a counter, then names the combination. A missing
// instance, symbol or family, or a plan without curves, gives NOTDEFINED.
VkAnsiString determineOperationType(const VkHvFamilyInstance* instance) {
  if (!instance) return "NOTDEFINED";
  const VkSmartPtr<VkHvFamilySymbol> symbol = instance->getMasterSymbolId().openAs<VkHvFamilySymbol>();
  if (!symbol) return "NOTDEFINED";
  if (!symbol->getFamilyId().openAs<VkHvFamily>()) return "NOTDEFINED";
  const VkGeMatrix3d& transform = instance->getTransform();
  const VkArray<VkSharedPtr<VkGeCurve3d>> arcs =
      collectPlanViewCurves(*instance, false, true, false, false, false);
  if (arcs.isEmpty()) return "NOTDEFINED";

  const VkGeExtents3d symbolBox = symbol->getBBox();
  VkGeExtents3d box;
  if (symbolBox.isValidExtents()) {
    // A turned or mirrored instance can swap the smaller and the larger coordinate; adding both
    // corners to a new box sorts them again.
    VkGePoint3d a = symbolBox.minPoint(), b = symbolBox.maxPoint();
    a.transformBy(transform);
    b.transformBy(transform);
    box.addPoint(a);
    box.addPoint(b);
  }
  const double tol = DoorWindowTypeInfo::kPositionTolerance;
  const double minX = box.minPoint().x - tol, maxX = box.maxPoint().x + tol;
  const double minY = box.minPoint().y - tol, maxY = box.maxPoint().y + tol;

  SwingCounts counts;
  VkArray<VkGePoint3d> centres;
  double largestRadius = 0.0;
  for (const VkSharedPtr<VkGeCurve3d>& curve : arcs) {
    if (!curve || curve->type() != VkGe::kCircArc3d) continue;
    VkGeCircArc3d arc(static_cast<const VkGeCircArc3d&>(*curve));
    arc.transformBy(transform);
    const VkGeVector3d normal = arc.normal();
    // Only arcs lying flat in plan count; the normal may point up or down.
    if (std::abs(std::abs(normal.z) - 1.0) > 1e-10) continue;
    const VkGePoint3d centre = arc.center();
    if (centre.x > maxX || centre.x < minX || centre.y > maxY || centre.y < minY) continue;
    // A full circle leaves the loop before its centre and radius are noted, so it neither counts
    // towards the limit of two centres nor affects the leaf size.
    if (arc.isClosed()) {
      ++counts.fullCircles;
      continue;
    }
    // Unit directions from the centre to both ends. They are snapped because the double swing test
    // compares y with exactly 0.0.
    const VkGeVector3d start = snapNearZero((arc.startPoint() - centre).normal());
    const VkGeVector3d end = snapNearZero((arc.endPoint() - centre).normal());
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give
    // NaN; the clamp prevents that.
    const double angle = std::acos(std::clamp(start.dot(end), -1.0, 1.0));
    const bool near = -tol <= centre.x && centre.x <= tol;
    // A double swing passes through the wall line, so its ends lie on opposite sides of the x
    // axis: ends at 45 and -45 degrees qualify, while a quarter from 0 to 90 degrees has one y of
    // 0 and does not.
    const bool doubleSwing = std::numbers::pi / 3 < angle && angle < 4 * std::numbers::pi / 3 &&
                             start.y != 0.0 && end.y != 0.0 && (start.y > 0.0) != (end.y > 0.0);
    if (doubleSwing) {
      ++(near ? counts.doubleNear : counts.doubleFar);
    } else {
      // A single swing needs one end on the x axis, the closed position of the leaf.
      const bool endAlongX =
          std::abs(std::abs(start.x) - 1.0) <= 1e-4 || std::abs(std::abs(end.x) - 1.0) <= 1e-4;
      if (!(std::numbers::pi / 6 < angle && angle < 2.96705972839036 && endAlongX)) continue;
      // Picks the y of the end that is off the x axis. For a quarter from (1, 0) to (0, 1) the
      // sine is 1, start.y is 0 and does not match, so end.y = 1 is taken.
      double y = std::abs(std::abs(start.y) - std::abs(std::sin(angle))) <= 0.01 ? start.y : end.y;
      // An arc seen from below runs the other way round, so its side is reversed before the
      // comparison with the plane's axis.
      if (std::abs(normal.z + 1.0) <= 1e-10) y = -y;
      VkGePlane plane;
      arc.getPlane(plane);
      VkGePoint3d origin;
      VkGeVector3d axis1, axis2;
      plane.get(origin, axis1, axis2);
      const double w = axis2.y;
      const bool same = (y > 0 && w > 0) || (y < 0 && w < 0);
      const bool opposite = (y > 0 && w < 0) || (y < 0 && w > 0);
      if (!same && !opposite) continue;
      if (near)
        ++(same ? counts.singleNearSame : counts.singleNearOpposite);
      else
        ++(same ? counts.singleFarSame : counts.singleFarOpposite);
    }
    // Arcs about a centre already noted have raised their counter above, but add no further centre
    // and leave the radius alone.
    bool known = false;
    for (const VkGePoint3d& r : centres)
      known = known || (r.x - tol < centre.x && centre.x <= r.x + tol && r.y - tol < centre.y &&
                        centre.y <= r.y + tol);
    if (known) continue;
    centres.append(centre);
    if (arc.radius() > largestRadius + 1e-10) largestRadius = arc.radius();
  }

  // Must come before decide, which has no case for full circles.
  if (counts.onlyFullCircles()) return "REVOLVING";
  // More than two separate hinge points fit none of the named operations.
  if (centres.size() > 2) return "NOTDEFINED";
  return decide(counts, (maxX - minX) * 0.5, largestRadius);
}

}  // namespace WQ_IFCEXPORT
