#pragma once
// Spatial elements: rooms (named and numbered through the ROOM_NAME and
// ROOM_NUMBER parameters), area schemes, zones of rooms, and site surfaces.

#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_array.h"

class VkHvRoomElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvRoomElem);

 public:
  // The level the room stands on.
  const VkHvObjectId& getLevelId() const { return getAssocLevelId(); }
  // True for a room that is not placed in the model.
  bool getIsLocationless() const { return m_locationless; }
  // The area scheme of an area; null for a room.
  const VkHvObjectId& getAreaSpaceElemId() const { return m_areaScheme; }
  void setIsLocationless(bool locationless) { m_locationless = locationless; }
  void setAreaSpaceElemId(const VkHvObjectId& id) { m_areaScheme = id; }

 private:
  bool m_locationless = false;
  VkHvObjectId m_areaScheme;
};

// An area scheme (gross building area, rentable area).
class VkHvAreaMeasureElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvAreaMeasureElem);

 public:
  const VkString& getAreaElemName() const { return getElementName(); }
  const VkString& getAreaElemDescription() const { return m_description; }
  void setAreaElemDescription(const VkString& text) { m_description = text; }

 private:
  VkString m_description;
};

// A zone: a group of rooms served together.
class VkHvZoneElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvZoneElement);

 public:
  const VkArray<VkHvObjectId>& getSpaceIds() const { return m_spaces; }
  void addSpace(const VkHvObjectId& id) { m_spaces.append(id); }

 private:
  VkArray<VkHvObjectId> m_spaces;
};

// A surface of the site (terrain, pad).
VK_HV_DECLARE_ELEMENT_CLASS(VkHvSiteSurface, VkHvHostObj);
