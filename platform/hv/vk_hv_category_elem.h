#pragma once
// A category: its label is the element name; a sub-category names its
// parent. Built-in categories are top-level; the model file may add
// sub-categories and give a category a material and the colour, pattern and
// pen its lines are drawn with (a line style is a sub-category of Lines).

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_material.h"

class VkHvCategoryElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvCategoryElem);

 public:
  // The parent category; null for a top-level category.
  const VkHvObjectId& getParentCategoryId() const { return m_parent; }
  // The category's material; null when it has none.
  const VkHvObjectId& getMaterialId() const { return m_material; }
  // The colour of its lines; none when not set.
  const VkHvCmColor& getLineColor() const { return m_lineColor; }
  // The line pattern element of its lines; null for solid lines.
  const VkHvObjectId& getLinePatternId() const { return m_linePattern; }
  // The pen number of its lines; 0 when not set.
  int getLineWeight() const { return m_lineWeight; }
  void setParentCategoryId(const VkHvObjectId& id) { m_parent = id; }
  void setMaterialId(const VkHvObjectId& id) { m_material = id; }
  void setLineStyle(const VkHvCmColor& color, const VkHvObjectId& pattern, int weight) {
    m_lineColor = color;
    m_linePattern = pattern;
    m_lineWeight = weight;
  }

 private:
  VkHvObjectId m_parent, m_material;
  VkHvCmColor m_lineColor;
  VkHvObjectId m_linePattern;
  int m_lineWeight = 0;
};
