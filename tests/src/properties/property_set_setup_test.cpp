// The set-up of a run's property and quantity sets by option.

#include <gtest/gtest.h>

#include "properties/calculator_registry.h"
#include "properties/property_registries.h"
#include "properties/quantity_set_description.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Each case leaves the options it does not name at the defaults of PropertyOptions, so common sets
// and base quantities are shown to fill their own registry only.
TEST(PropertySetSetup, OptionsDecideWhatIsRegisteredAndCalculatorsAlwaysAre) {
  const struct {
    PropertyOptions options;
    unsigned descriptionGroups;
    unsigned quantityGroups;
  } cases[] = {
      {{.fileVersion = 4}, 0, 0},
      {{.fileVersion = 4, .commonPropertySets = true}, 44, 0},
      {{.fileVersion = 4, .baseQuantities = true}, 0, 1},
      {{.fileVersion = 11, .baseQuantities = true}, 0, 1},
      {{.fileVersion = 10, .commonPropertySets = true, .baseQuantities = true}, 44, 1},
  };
  for (const auto& c : cases) {
    // Emptied before each run so that the 61 calculators counted below were registered by this run
    // and not left by an earlier one.
    getPropertyCalculatorRegistry().clear();
    PropertiesRun run(c.options);
    EXPECT_EQ(getPropertySetDescriptions().size(), c.descriptionGroups) << c.options.fileVersion;
    EXPECT_EQ(getQuantitySetDescriptions().size(), c.quantityGroups) << c.options.fileVersion;
    EXPECT_EQ(getPropertyCalculatorRegistry().size(), 61u);
  }
}

// The second round is the real check: were the descriptions added to those left by the first run,
// it would find 88 groups instead of 44.
TEST(PropertySetSetup, EachRunRegistersTheCatalogueOnce) {
  for (int run = 0; run < 2; ++run) {
    PropertiesRun exported({.fileVersion = 4, .commonPropertySets = true, .baseQuantities = true});
    EXPECT_EQ(getPropertySetDescriptions().size(), 44u);
    ASSERT_EQ(getQuantitySetDescriptions().size(), 1u);
    // The single group holds 18 quantity set descriptions.
    EXPECT_EQ(getQuantitySetDescriptions()[0].size(), 18u);
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
