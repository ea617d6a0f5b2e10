/*
 * Looks up pen widths by 1-based number and supplies the default table in feet.
 */
#include "hv/vk_hv_pen_widths.h"

VK_RX_DEFINE_MEMBERS(VkHvPenWidthTableElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvPenWidthTableInfo, VkRxObject);

double VkHvPenInfoForScale::getPen(int number) const {
  return number >= 1 && number <= numPens() ? m_widths[static_cast<unsigned>(number - 1)] : 0.0;
}

VkArray<double> vkhvDefaultPenWidths() {
  // The usual drawing pens, from 0.1 mm to 7 mm.
  static const double millimetres[] = {0.1, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4,
                                       2.0, 2.5,  3.0,  3.5,  4.0, 5.0, 6.0, 7.0};
  VkArray<double> widths;
  // A foot is 304.8 mm, so pen 5, at 0.5 mm, is stored as about 0.00164.
  for (double mm : millimetres) widths.append(mm / 304.8);
  return widths;
}
