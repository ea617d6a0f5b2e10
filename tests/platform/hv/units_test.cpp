// Unit conversion between internal units (feet, radians, kelvin...) and the
// units of unit type ids, and the project's display units.

#include <gtest/gtest.h>

#include <numbers>

#include "hv/vk_hv_units.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
namespace U = VkHvUnitTypeId;

TEST(HvUnits, ConvertFromInternalUnits) {
  // Each row gives a unit, an internal value and that value in the unit, and is run both ways. The
  // temperature rows need an offset as well as a factor: 273.15 kelvin is 0 Celsius and 32
  // Fahrenheit. The kips row follows from feet being the internal length: the internal force is
  // one kilogram foot per second squared, 0.3048 newtons, divided by the newtons in a kip.
  const struct {
    const VkHvTypeId* unit;
    double internal;
    double expected;
  } cases[] = {{&U::kMeters, 1.0, 0.3048},
               {&U::kMillimeters, 1.0, 304.8},
               {&U::kInches, 1.0, 12.0},
               {&U::kSquareMeters, 1.0, 0.09290304},
               {&U::kCubicMeters, 1.0, 0.028316846592},
               {&U::kDegrees, std::numbers::pi, 180.0},
               {&U::kCelsius, 273.15, 0.0},
               {&U::kFahrenheit, 273.15, 32.0},
               {&U::kLitersPerSecond, 1.0, 28.316846592},
               {&U::kSquareCentimeters, 1.0, 929.0304},
               {&U::kKips, 1.0, 0.3048 / 4448.2216152605},
               {&U::kLux, 1.0, 10.763910416709722},
               {&U::kMetersToTheFourthPower, 1.0, 0.0086309748412416}};
  for (const auto& c : cases) {
    EXPECT_NEAR(VkHvUnitUtils::convertFromInternalUnits(c.internal, *c.unit), c.expected, 1e-9)
        << c.unit->typeId().c_str();
    EXPECT_NEAR(VkHvUnitUtils::convertToInternalUnits(c.expected, *c.unit), c.internal, 1e-9);
  }
}

TEST(HvUnits, ConvertBetweenUnitsOfOneQuantityOnly) {
  EXPECT_NEAR(VkHvUnitUtils::convert(1.0, U::kDegrees, U::kRadians), std::numbers::pi / 180.0, 1e-15);
  EXPECT_NEAR(VkHvUnitUtils::convert(1.0, U::kGradians, U::kRadians), 0.015707963267948967, 1e-15);
  // Metres and degrees measure different quantities, so there is no factor between them and the
  // call throws; so does a unit id that is not known.
  EXPECT_THROW(VkHvUnitUtils::convert(1.0, U::kMeters, U::kDegrees), VkError);
  EXPECT_THROW(VkHvUnitUtils::convertFromInternalUnits(1.0, VkHvTypeId(VkAnsiString("unit:furlongs-1.0.0"))),
               VkError);
  // The version of a unit id does not matter.
  EXPECT_NEAR(VkHvUnitUtils::convertFromInternalUnits(1.0, VkHvTypeId(VkAnsiString("unit:meters-2.0.0"))),
              0.3048, 1e-12);
}

TEST(HvUnits, DisplayUnitsFallBackToTheUnitSystem) {
  auto metric = VkRxObjectImpl<VkHvAUnits>::createObject(true);
  auto imperial = VkRxObjectImpl<VkHvAUnits>::createObject(false);
  EXPECT_EQ(metric->getFormatOptions(VkHvSpecTypeId::kLength).getUnitTypeId(), U::kMillimeters);
  EXPECT_EQ(imperial->getFormatOptions(VkHvSpecTypeId::kLength).getUnitTypeId(), U::kFeet);
  // The override is set for length in the metric object alone. Before it, length came from the
  // unit system, millimetres or feet; after it, metres win.
  metric->setFormatOptions(VkHvSpecTypeId::kLength, VkHvFormatOptions(U::kMeters, VkHvSymbolTypeId::kNone));
  EXPECT_EQ(metric->getFormatOptions(VkHvSpecTypeId::kLength).getUnitTypeId(), U::kMeters);
  // No currency format was set, so the dollar sign comes from the imperial defaults.
  EXPECT_EQ(imperial->getFormatOptions(VkHvSpecTypeId::kCurrency).getSymbolTypeId(),
            VkHvSymbolTypeId::kUsDollar);
}

}  // namespace
