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

 private:
  int m_detailLevel = 3;
  VkHvObjectId m_view;
};
