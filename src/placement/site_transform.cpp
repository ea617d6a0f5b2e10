/*
 * Computes one transform in two stages: it first leaves with the identity where the geo data does
 * not suffice, then combines the turn with a translation for the chosen origin.
 */
#include "placement/site_transform.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_project_info.h"
#include "placement/georeferencing.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

// R with the translation.
VkGeMatrix3d turnedAndMoved(const VkGeMatrix3d& turn, const VkGeVector3d& translation) {
  // Writing the last column makes the move apply after the turn, so callers pass translations
  // worked out from turned points.
  VkGeMatrix3d m = turn;
  m(0, 3) = translation.x;
  m(1, 3) = translation.y;
  m(2, 3) = translation.z;
  return m;
}

VkGeVector3d turned(const VkGeMatrix3d& turn, const VkGePoint3d& point) {
  VkGePoint3d p = point;
  return p.transformBy(turn).asVector();
}

}  // namespace

VkGeMatrix3d computeSiteTransform(const VkHvDatabase& database) {
  if (!VkHvGeoLocation::isGeoLocationAllowed(&database)) return VkGeMatrix3d();
  const auto location = VkHvGeoLocation::getActiveLocationId(&database).openAs<VkHvGeoLocation>();
  if (!location || !location->getInstanceInfo().getSymbolId().openAs<VkHvGeoSite>()) return VkGeMatrix3d();
  const auto base = VkHvBasePoint::getProjectBasePointId(&database).openAs<VkHvBasePoint>();
  const auto survey = VkHvBasePoint::getSurveyPointId(&database).openAs<VkHvBasePoint>();
  if (!base || !survey) return VkGeMatrix3d();
  ProjectPosition a, b;
  // The survey point goes in first, so b belongs to the base point, and it is b's angle that sets
  // the turn.
  getBasePointProjectPositions(database, survey->getPosition(), base->getPosition(), a, b);
  const VkGeMatrix3d turn = VkGeMatrix3d().setToRotation(b.angle, VkGeVector3d::kZAxis);
  switch (exportContext()->getProjectOrigin()) {
    case 0:
      return turnedAndMoved(turn, base->getSharedPosition().asVector() - turned(turn, base->getPosition()));
    case 1:
      return turnedAndMoved(turn, -turned(turn, survey->getPosition()));
    case 2:
      return VkGeMatrix3d().setToTranslation(-base->getPosition().asVector());
    case 4:
      // Subtracting the turned point brings it to zero. With a turn of 90 degrees, a base point at
      // (10, 0, 0) turns to (0, 10, 0), and the translation (0, -10, 0) takes it to the origin.
      return turnedAndMoved(turn, -turned(turn, base->getPosition()));
    case 5:
      return turn;
    // Choice 3 ends here, as does a value outside 0 to 5.
    default:
      return VkGeMatrix3d();
  }
}

}  // namespace WQ_IFCEXPORT
