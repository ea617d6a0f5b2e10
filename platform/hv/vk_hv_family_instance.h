#pragma once
// Instances of symbols. A VkHvInstance shows its symbol (its type) placed by
// a transform; a family instance is one of a loadable family (doors,
// windows, furniture, fittings, panels), possibly hosted by another element
// or nested in another instance, possibly mirrored.

#include "hv/vk_hv_connector_manager.h"
#include "hv/vk_hv_curve_driver.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gnode.h"

class VkHvInstance : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvInstance);

 public:
  // The symbol (the element's type) and the placement of its geometry.
  VkHvInstInfoBase getInstanceInfo() const { return VkHvInstInfoBase(getTypeID(), m_transform); }
  const VkGeMatrix3d& getTransform() const { return m_transform; }
  void setTransform(const VkGeMatrix3d& transform) { m_transform = transform; }
  // The symbol's geometry placed by the transform, then the instance's own
  // items; null when neither has any.
  VkSmartPtr<VkHvGElement> getGeometry(const VkHvGeometryOptions& options) const override;
  void addGeometryExtents(VkGeExtents3d& box) const override;

 private:
  VkGeMatrix3d m_transform;
};

class VkHvFamilyInstance : public VkHvInstance {
  VK_RX_DECLARE_MEMBERS(VkHvFamilyInstance);

 public:
  // The family type; the master symbol is the same type here.
  const VkHvObjectId& getFamilySymbolId() const { return getTypeID(); }
  const VkHvObjectId& getMasterSymbolId() const { return getTypeID(); }
  // The element hosting the instance (a wall for a door); null when free.
  const VkHvObjectId& getHostId() const { return m_host; }
  // The instance this one is nested in; null for a top-level instance.
  const VkHvObjectId& getSuperInstanceId() const { return m_superInstance; }
  bool getFlippedX() const { return m_flippedX; }
  bool getFlippedY() const { return m_flippedY; }
  bool getInvisible() const { return m_invisible; }
  // The structural role of the family: 0 none, 1 beam, 2 brace, 3 column,
  // 4 footing.
  int getBaseStructType() const { return m_structType; }
  void setBaseStructType(int type) { m_structType = type; }
  // The analytical curve that drives a framing member (a line or an arc);
  // null for an instance placed by its transform alone.
  VkSmartPtr<VkHvCurveDriver> getCurveDriver() const { return m_driver; }
  void setCurveDriver(const VkSmartPtr<VkHvCurveDriver>& driver) { m_driver = driver; }
  void setHostId(const VkHvObjectId& id) { m_host = id; }
  void setSuperInstanceId(const VkHvObjectId& id) { m_superInstance = id; }
  void setFlipped(bool x, bool y) {
    m_flippedX = x;
    m_flippedY = y;
  }
  void setInvisible(bool invisible) { m_invisible = invisible; }
  // The instance's connectors; null for an instance without any.
  VkHvConnectorManagerPtr getBaseConnectorManager() const { return m_connectors; }
  void setConnectorManager(const VkHvConnectorManagerPtr& connectors) { m_connectors = connectors; }

 private:
  VkHvConnectorManagerPtr m_connectors;
  VkSmartPtr<VkHvCurveDriver> m_driver;
  VkHvObjectId m_host, m_superInstance;
  bool m_flippedX = false, m_flippedY = false, m_invisible = false;
  int m_structType = 0;
};
