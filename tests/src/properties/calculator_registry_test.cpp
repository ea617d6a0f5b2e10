// The calculator registry: which calculator a name finds.

#include <gtest/gtest.h>

#include "properties/calculator_registry.h"
#include "properties/property_calculators.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Checks the registry that maps calculator names to calculator objects: what a name finds, how
// many names it holds and what a repeated registration does. The lookup helper turns a missing
// name into null, so a test can expect null for a name that must not be there. It registers
// nothing itself, so a test calls registerPropertyCalculators() before it reads the registry.
const PropertyCalculator* registered(const char* name) {
  const PropertyCalculatorRegistry& registry = getPropertyCalculatorRegistry();
  const auto found = registry.find(VkAnsiString(name));
  return found == registry.end() ? nullptr : found->second;
}

TEST(CalculatorRegistry, GivesEachNameTheFirstCalculatorThatAnswersIt) {
  registerPropertyCalculators();
  const struct {
    const char* name;
    const PropertyCalculator* calculator;
  } cases[] = {
      {"GrossFloorArea", AreaCalculator::getInstance()},
      {"NetFloorArea", AreaCalculator::getInstance()},
      {"NetArea", NetSurfaceAreaCalculator::getInstance()},
      {"NetSurfaceArea", NetSurfaceAreaCalculator::getInstance()},
      {"GrossPerimeter", PerimeterCalculator::getInstance()},
      {"MassDensity", MatMassDensityCalculator::getInstance()},
      {"YoungModulus", MatYoungModulusCalculator::getInstance()},
      {"ConcealedCeilingOffset", ConcealedCalculator::getInstance()},
      {"SpaceTemperatureWinter", SpaceTemperatureCalculator::getInstance()},
      {"Depth", DepthCalculator::getInstance()},
      {"WalkingLineOffset", WalkingLineOffsetCalculator::getInstance()},
      {"Roll", nullptr},
      {"Shape", nullptr},
      {"grossfloorarea", nullptr},
      {"MatMassDensity", nullptr},
  };
  // Pointers are compared, so a case passes only for the very instance. Case matters:
  // "GrossFloorArea" finds the area calculator, "grossfloorarea" gives null.
  for (const auto& c : cases) EXPECT_EQ(registered(c.name), c.calculator) << c.name;
  // Walks the whole registry, because this calculator must be absent under every name, not just
  // under those listed above.
  for (const auto& [name, calculator] : getPropertyCalculatorRegistry())
    EXPECT_NE(calculator, SpaceLevelAreaCalculator::getInstance()) << name.c_str();
}

TEST(CalculatorRegistry, HoldsSixtyOneNamesAndASecondRegistrationChangesNothing) {
  registerPropertyCalculators();
  // A copy, not a reference: a reference would compare the registry with itself after the second
  // registration and could not show a change.
  const PropertyCalculatorRegistry first = getPropertyCalculatorRegistry();
  EXPECT_EQ(first.size(), 61u);
  registerPropertyCalculators();
  EXPECT_EQ(getPropertyCalculatorRegistry(), first);
}

TEST(CalculatorRegistry, SingletonsAnswerTheirNames) {
  EXPECT_EQ(AreaCalculator::getInstance()->getCalculatorNames(),
            (VkArray<VkAnsiString>{VkAnsiString("Area"), VkAnsiString("NetFloorArea"),
                                   VkAnsiString("GrossFloorArea")}));
  EXPECT_EQ(TreadLengthAtOffsetCalculator::getInstance()->getCalculatorNames(),
            VkArray<VkAnsiString>{VkAnsiString("TreadLengthAtOffset")});
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
