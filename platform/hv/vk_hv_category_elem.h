#pragma once
// A category: its label is the element name; a sub-category names its
// parent. Built-in categories are top-level; the model file may add
// sub-categories and give a category a material.

#include "hv/vk_hv_element.h"

class VkHvCategoryElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvCategoryElem);

 public:
  // The parent category; null for a top-level category.
  const VkHvObjectId& getParentCategoryId() const { return m_parent; }
  // The category's material; null when it has none.
  const VkHvObjectId& getMaterialId() const { return m_material; }
  void setParentCategoryId(const VkHvObjectId& id) { m_parent = id; }
  void setMaterialId(const VkHvObjectId& id) { m_material = id; }

 private:
  VkHvObjectId m_parent, m_material;
};
