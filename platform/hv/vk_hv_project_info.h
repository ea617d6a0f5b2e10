#pragma once
// The project information element (names, address, author and organisation
// through its built-in parameters) and where the project lies on earth.

#include "ge/vk_ge_point3d.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"

class VkHvDatabase;

class VkHvProjectInfo : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvProjectInfo);

 public:
  // The project information element of the database; null when it has none.
  static VkHvObjectId getProjectInfoId(const VkHvDatabase* db);
};

// The project's place on earth: a symbol (type) of geographic locations.
class VkHvGeoSite : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvGeoSite);

 public:
  const VkString& getPlaceName() const { return m_placeName; }
  // Radians, north and east positive.
  double getLatitude() const { return m_latitude; }
  double getLongitude() const { return m_longitude; }
  // The definition of the site's coordinate system (an XML text), empty when none.
  const VkString& getGeoCoordinateSystem() const { return m_coordinateSystem; }
  void setPlace(const VkString& name, double latitude, double longitude) {
    m_placeName = name;
    m_latitude = latitude;
    m_longitude = longitude;
  }
  void setGeoCoordinateSystem(const VkString& definition) { m_coordinateSystem = definition; }

 private:
  VkString m_placeName, m_coordinateSystem;
  double m_latitude = 0.0, m_longitude = 0.0;
};

// A named location of the project: an instance of the geo site placing the
// project's origin (east and north offsets and elevation in feet, the angle
// from project north to true north in radians).
class VkHvGeoLocation : public VkHvInstance {
  VK_RX_DECLARE_MEMBERS(VkHvGeoLocation);

 public:
  // True when the database has an active location.
  static bool isGeoLocationAllowed(const VkHvDatabase* db);
  static VkHvObjectId getActiveLocationId(const VkHvDatabase* db);
  static VkHvObjectId getProjectLocationId(const VkHvDatabase* db);
  // Where a point of the project lies in the shared coordinates.
  void getProjectPosition(const VkGePoint3d& point, double& east, double& north, double& elevation,
                          double& angle) const;
  void setPosition(double east, double north, double elevation, double angle);

 private:
  double m_east = 0.0, m_north = 0.0, m_elevation = 0.0, m_angle = 0.0;
};

// The project base point or the survey point.
class VkHvBasePoint : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvBasePoint);

 public:
  static VkHvObjectId getProjectBasePointId(const VkHvDatabase* db);
  static VkHvObjectId getSurveyPointId(const VkHvDatabase* db);
  // In project coordinates, and in the shared coordinates.
  const VkGePoint3d& getPosition() const { return m_position; }
  const VkGePoint3d& getSharedPosition() const { return m_shared; }
  void setPositions(const VkGePoint3d& position, const VkGePoint3d& shared) {
    m_position = position;
    m_shared = shared;
  }

 private:
  VkGePoint3d m_position, m_shared;
};
