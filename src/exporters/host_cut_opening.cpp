/*
 * Builds the record from which a door's or window's opening is later cut into its wall. The ids
 * and the side are filled in first and the geometry last, so a record returned early still names
 * host, cutter and filling but has hasGeometry unset. The cut is a rectangle derived from the
 * symbol's box and moved into the model by the instance transform, not the outline of the actual
 * shape.
 */
#include "exporters/host_cut_opening.h"

#include <cmath>

#include "geometry/export_length.h"
#include "geometry/loop_measures.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_surface.h"

namespace WQ_IFCEXPORT {

namespace {

double loopArea(const VkHvCurveLoop& loop) {
  VkSmartPtr<VkHvPlane> plane;
  // A loop without a plane or without vertices counts as area 0, so it loses against any loop with
  // a measurable area.
  if (loop.getPlane(plane) != eOk || !plane) return 0.0;
  const VkArray<VkGePoint3d> points = loop.getCurveLoopVtx();
  if (points.isEmpty()) return 0.0;
  // The area is that of the polygon through the vertices; the absolute value makes the loop's
  // turning direction irrelevant.
  return std::abs(polygonAreaAroundPoint(points, plane->getNormal(), points[0]));
}

// The loop of largest area; the first wins ties, and a loop of no area
// never replaces it.
const VkSmartPtr<VkHvCurveLoop>& largestLoop(const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops) {
  unsigned best = 0;
  // The list must not be empty. A single loop is returned without being measured.
  double bestArea = loops.size() > 1 ? loopArea(*loops[0]) : 0.0;
  for (unsigned i = 1; i < loops.size(); ++i) {
    const double area = loopArea(*loops[i]);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return loops[best];
}

}  // namespace

bool getInstanceCutLoops(const VkHvFamilyInstance& instance, VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                         VkArray<VkGeVector3d>& directions) {
  // Both outputs are emptied up front, so a false result leaves no loops from an earlier call.
  loops.clear();
  directions.clear();
  const VkSmartPtr<VkHvFamilySymbol> symbol = instance.getFamilySymbolId().openAs<VkHvFamilySymbol>();
  if (!symbol) return false;
  const VkGeExtents3d box = symbol->getBBox();
  if (!box.isValidExtents()) return false;
  const VkGePoint3d& low = box.minPoint();
  const VkGePoint3d& high = box.maxPoint();
  const double y = (low.y + high.y) * 0.5;
  // The corners go round the rectangle in symbol coordinates. A box from (-1.5, -0.2, 0) to (1.5,
  // 0.2, 7) gives y = 0 and the corners (-1.5, 0, 0), (1.5, 0, 0), (1.5, 0, 7) and (-1.5, 0, 7).
  VkGePoint3d corners[4] = {{low.x, y, low.z}, {high.x, y, low.z}, {high.x, y, high.z}, {low.x, y, high.z}};
  const VkGeMatrix3d& transform = instance.getTransform();
  for (VkGePoint3d& corner : corners) corner.transformBy(transform);
  const VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  // The modulo closes the loop: the fourth edge runs from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i) loop->append(*VkHvGLine::create(corners[i], corners[(i + 1) % 4]));
  loops.append(loop);
  // Normalized, since a scaled transform would otherwise give a direction that is not of unit
  // length.
  directions.append(transform.getCsYAxis().normal());
  return true;
}

DeferredOpening makeHostCutOpening(const DoorWindowTypeInfo& info, const VkDAIObjectId& filling,
                                   const VkHvObjectId& level) {
  DeferredOpening record;
  if (!info.hostWallHasAxis) return record;
  const VkHvVWall* wall = info.hostElement && info.hostElement->isKindOf(VkHvVWall::desc())
                              ? static_cast<const VkHvVWall*>(info.hostElement)
                              : nullptr;
  const VkHvFamilyInstance* instance = info.familyInstance;
  if (wall) record.hostElementId = wall->objectId();
  if (instance) record.cuttingElementId = instance->objectId();
  record.onPositiveSide = info.onPositiveSide;
  record.fillingInstance = filling;
  record.level = level;
  record.isFilling = true;

  const double width = wall ? wall->getTotalLayersWidth() : 0.0;
  // A host that is no wall has width 0 here and so ends without geometry as well.
  if (std::abs(width) <= 1e-10 || !instance) return record;
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
  VkArray<VkGeVector3d> directions;
  if (!getInstanceCutLoops(*instance, loops, directions) || loops.isEmpty()) return record;
  const VkSmartPtr<VkHvCurveLoop>& loop = largestLoop(loops);
  VkGeVector3d direction;
  if (!directions.isEmpty()) {
    direction = directions[0];
  } else {
    VkSmartPtr<VkHvPlane> plane;
    if (loop->getPlane(plane) != eOk || !plane) return record;
    direction = plane->getNormal();
  }
  ExtrusionProfileData profile;
  profile.setDirection(direction);
  // The wall's width is in model units and the profile's depth in export units, hence the
  // conversion. The record takes its depth from the profile so that the two agree.
  profile.setDepth(toExportLength(width));
  profile.addLoop(loop, true);
  record.profiles.append(profile);
  record.depth = profile.getDepth();
  record.hasGeometry = true;
  return record;
}

}  // namespace WQ_IFCEXPORT
