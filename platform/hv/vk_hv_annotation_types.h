#pragma once
// The types of grids, texts and filled regions. A grid type draws its grids'
// lines with the pen of its GRID_LINE_WEIGHT in the colour GRID_LINE_COLOR; a
// text type sets the font (TEXT_FONT), the letter height on the sheet
// (TEXT_SIZE) and the colour (TEXT_COLOR) of its texts; a filled region type
// names the fill pattern and its colour. Colours stored as integers hold red
// in bits 0 to 7, green in bits 8 to 15 and blue in bits 16 to 23.

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_material.h"

VK_HV_DECLARE_ELEMENT_CLASS(VkHvGridAttributes, VkHvSymbol);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvTextElementAttributes, VkHvSymbol);

class VkHvFilledRegionAttributes : public VkHvSymbol {
  VK_RX_DECLARE_MEMBERS(VkHvFilledRegionAttributes);

 public:
  // The colour the pattern is drawn in; none when not set.
  const VkHvCmColor& getBackgroundPatternColor() const { return m_color; }
  // The fill pattern element; null when not set.
  const VkHvObjectId& getFillPatternElemId() const { return m_pattern; }
  void setBackgroundPattern(const VkHvObjectId& pattern, const VkHvCmColor& color) {
    m_pattern = pattern;
    m_color = color;
  }

 private:
  VkHvObjectId m_pattern;
  VkHvCmColor m_color;
};

// The colour as a stored integer (red | green << 8 | blue << 16).
int vkhvColorInteger(const VkHvCmColor& color);
