#pragma once
// Graphics styles: how the geometry of one category (or sub-category) is
// drawn, with the category's colour, material, line pattern and pen. Each
// category that elements use has a projection style (kind 1), which the
// category tracking finds and which the geometry nodes of its elements name.

#include <map>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_material.h"

class VkHvGStyle {
 public:
  const VkHvCmColor& getColor() const { return m_color; }
  // The category's material; null when it has none.
  const VkHvObjectId& getMaterialElemId() const { return m_material; }
  void set(const VkHvCmColor& color, const VkHvObjectId& material) {
    m_color = color;
    m_material = material;
  }

 private:
  VkHvCmColor m_color;
  VkHvObjectId m_material;
};

class VkHvGStyleElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvGStyleElem);

 public:
  enum Kind : int { kProjection = 1, kCut = 2 };
  const VkHvObjectId& getGStyleCategoryId() const { return m_category; }
  const VkHvGStyle* getGStyle() const { return &m_style; }
  const VkHvCmColor& getGStyleColor() const { return m_style.getColor(); }
  // The line pattern; null for solid lines.
  const VkHvObjectId& getLinePatternId() const { return m_linePattern; }
  int getPenNumber() const { return m_pen; }
  void setStyle(const VkHvObjectId& category, const VkHvCmColor& color, const VkHvObjectId& material) {
    m_category = category;
    m_style.set(color, material);
  }
  void setLine(const VkHvObjectId& linePattern, int pen) {
    m_linePattern = linePattern;
    m_pen = pen;
  }

 private:
  VkHvObjectId m_category, m_linePattern;
  VkHvGStyle m_style;
  int m_pen = 1;
};

// The graphics styles of the categories, by category handle and kind.
class VkHvCategoryTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCategoryTracking);

 public:
  // The style of that kind (VkHvGStyleElem::Kind); null when the category has none.
  VkHvObjectId getGStyleId(VkHvHandle category, int kind) const;
  void setGStyleId(VkHvHandle category, int kind, const VkHvObjectId& style) {
    m_styles[{category, kind}] = style;
  }

 private:
  std::map<std::pair<VkHvHandle, int>, VkHvObjectId> m_styles;
};
