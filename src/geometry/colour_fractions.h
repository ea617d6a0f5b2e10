#pragma once
// A packed colour (red in the low byte) as three fractions of 255.

#include <cstdint>

namespace WQ_IFCEXPORT {

// first = bits 16-23, second = bits 8-15, third = bits 0-7, each / 255; the
// top byte is ignored. A colour with red in its low byte thus gives blue,
// green, red.
void colourToRgbFractions(std::uint32_t colour, double& first, double& second, double& third);

}  // namespace WQ_IFCEXPORT
