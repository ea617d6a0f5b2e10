/*
 * Finds the project's one-per-model elements through the database's unique-elements tracking, and
 * converts project points to shared coordinates. The static getters differ only in the element
 * type they ask for, while setPosition stores the offsets and angle that getProjectPosition
 * applies.
 */
#include "hv/vk_hv_project_info.h"

#include <cmath>

#include "hv/vk_hv_database.h"

VK_RX_DEFINE_MEMBERS(VkHvProjectInfo, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvGeoSite, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvGeoLocation, VkHvInstance);
VK_RX_DEFINE_MEMBERS(VkHvBasePoint, VkHvElement);

namespace {
// A null database or absent tracking gives the null id, so callers test the result with isNull.
VkHvObjectId uniqueElement(const VkHvDatabase* db, VkHv::UniqueElementType::Enum type) {
  if (!db) return VkHvObjectId::kNull;
  const auto tracking = VkHvUniqueElementsTracking::cast(
      db->getAppInfo(VkHv::ManagerType::kUniqueElementsTracking, false).get());
  return tracking ? tracking->getElementId(type, false) : VkHvObjectId::kNull;
}
}  // namespace

VkHvObjectId VkHvProjectInfo::getProjectInfoId(const VkHvDatabase* db) {
  return uniqueElement(db, VkHv::UniqueElementType::kProjectInfo);
}

bool VkHvGeoLocation::isGeoLocationAllowed(const VkHvDatabase* db) {
  return !getActiveLocationId(db).isNull();
}

VkHvObjectId VkHvGeoLocation::getActiveLocationId(const VkHvDatabase* db) {
  return uniqueElement(db, VkHv::UniqueElementType::kActiveLocation);
}

VkHvObjectId VkHvGeoLocation::getProjectLocationId(const VkHvDatabase* db) {
  return uniqueElement(db, VkHv::UniqueElementType::kProjectLocation);
}

void VkHvGeoLocation::getProjectPosition(const VkGePoint3d& point, double& east, double& north,
                                         double& elevation, double& angle) const {
  // The point is turned counterclockwise about the project origin before the offsets are added:
  // with an angle of pi/2, point (1, 0, 0) lands at m_east + 0, m_north + 1. Elevation is only
  // shifted, and the returned angle does not depend on the point.
  const double c = std::cos(m_angle), s = std::sin(m_angle);
  east = m_east + point.x * c - point.y * s;
  north = m_north + point.x * s + point.y * c;
  elevation = m_elevation + point.z;
  angle = m_angle;
}

void VkHvGeoLocation::setPosition(double east, double north, double elevation, double angle) {
  m_east = east;
  m_north = north;
  m_elevation = elevation;
  m_angle = angle;
}

VkHvObjectId VkHvBasePoint::getProjectBasePointId(const VkHvDatabase* db) {
  return uniqueElement(db, VkHv::UniqueElementType::kProjectBasePoint);
}

VkHvObjectId VkHvBasePoint::getSurveyPointId(const VkHvDatabase* db) {
  return uniqueElement(db, VkHv::UniqueElementType::kSurveyPoint);
}
