/*
 * Registers the grid, text and filled region types with VkHvSymbol as their base and packs colours
 * into integers.
 */
#include "hv/vk_hv_annotation_types.h"

VK_RX_DEFINE_MEMBERS(VkHvGridAttributes, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvTextElementAttributes, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvFilledRegionAttributes, VkHvSymbol);

int vkhvColorInteger(const VkHvCmColor& color) {
  // Shifts bind tighter than |: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
  return color.red() | color.green() << 8 | color.blue() << 16;
}
