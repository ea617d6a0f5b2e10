/*
 * Shifts and masks one byte at a time, so 0x0000FF80 gives 0, 1 and about 0.502.
 */
#include "geometry/colour_fractions.h"

namespace WQ_IFCEXPORT {

void colourToRgbFractions(std::uint32_t colour, double& first, double& second, double& third) {
  first = ((colour >> 16) & 0xFFu) / 255.0;
  second = ((colour >> 8) & 0xFFu) / 255.0;
  third = (colour & 0xFFu) / 255.0;
}

}  // namespace WQ_IFCEXPORT
