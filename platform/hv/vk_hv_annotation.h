#pragma once
// Annotations: texts and filled regions drawn in one view (their owner view).

#include "hv/vk_hv_element.h"

// A text element: what it says and its size on the sheet (feet).
class VkHvTextElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvTextElement);

 public:
  const VkString& getText() const { return m_text; }
  double getWidth() const { return m_width; }
  double getHeight() const { return m_height; }
  // 0 left, 1 centre, 2 right.
  int getHorzAlign() const { return m_align; }
  void setText(const VkString& text, double width, double height, int align) {
    m_text = text;
    m_width = width;
    m_height = height;
    m_align = align;
  }

 private:
  VkString m_text;
  double m_width = 0.0;
  double m_height = 0.0;
  int m_align = 0;
};

VK_HV_DECLARE_ELEMENT_CLASS(VkHvTextNote, VkHvTextElement);
// A text standing in the model as 3D letters.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvText3dElem, VkHvElement);
// A region of a view filled with a pattern.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFilledRegion, VkHvElement);
