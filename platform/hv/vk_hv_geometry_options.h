#pragma once
// What a geometry request asks for: the detail level (1 coarse, 2 medium,
// 3 fine) and the view whose visibility applies (null: none).

#include "hv/vk_hv_object_id.h"

class VkHvDBView;

class VkHvGeometryOptions {
 public:
  int getDetailLevel() const { return m_detailLevel; }
  void setDetailLevel(int level) { m_detailLevel = level; }
  const VkHvObjectId& getDbViewId() const { return m_view; }
  void setDbView(const VkHvObjectId& viewId) { m_view = viewId; }
  // Whether references (faces and edges that can be pointed at) and objects
  // not visible in the view are asked for; the database gives the same
  // geometry either way.
  bool getComputeReferences() const { return m_computeReferences; }
  void setComputeReferences(bool compute) { m_computeReferences = compute; }
  bool getIncludeNonVisibleObjects() const { return m_includeNonVisible; }
  void setIncludeNonVisibleObjects(bool include) { m_includeNonVisible = include; }
  // Asks for the cutting geometry instead: the void items that cut hosts
  // and show nothing of their own.
  bool getVoids() const { return m_voids; }
  void setVoids(bool voids) { m_voids = voids; }

  // Whether two requests ask for the same, field by field.
  friend bool operator==(const VkHvGeometryOptions&, const VkHvGeometryOptions&) = default;

 private:
  int m_detailLevel = 3;
  VkHvObjectId m_view;
  bool m_computeReferences = false;
  bool m_includeNonVisible = false;
  bool m_voids = false;
};
