#pragma once
// Levels: horizontal datum planes at an elevation (internal feet); a level
// marked as building storey becomes a storey of the building.

#include "hv/vk_hv_element.h"

class VkHvDatumPlane : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvDatumPlane);
};

class VkHvLevel : public VkHvDatumPlane {
  VK_RX_DECLARE_MEMBERS(VkHvLevel);

 public:
  double getElevation() const { return m_elevation; }
  bool getIsBuildingStory() const { return m_isBuildingStory; }
  void setElevation(double elevation) { m_elevation = elevation; }
  void setIsBuildingStory(bool isStorey) { m_isBuildingStory = isStorey; }

 private:
  double m_elevation = 0.0;
  bool m_isBuildingStory = true;
};
