/*
 * Checks the registry that finds an element's instance for a level, and the index of levels kept
 * along with it. Registrations go into export-wide state through free functions, lookups read it
 * back, and resetExportState empties it between runs. The instance ids are built from bare
 * numbers, not by creating entities.
 */
#include <gtest/gtest.h>

#include "ifc/category_state.h"
#include "run/export_state.h"
#include "selection/level_instance_registry.h"
#include "selection/per_level_instance_registry.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

class LevelInstanceRegistryTest : public ::testing::Test {
 protected:
  VkDAIObjectId instance(std::uint32_t n) { return VkDAIObjectId(&m_run.model(), n); }
  VkHvObjectId element() { return m_run.add()->objectId(); }

  SelectionTestRun m_run;
  const VkHvObjectId none{};
};

TEST_F(LevelInstanceRegistryTest, LookupsFallBackToTheNullLevelOnly) {
  const VkHvObjectId a = element(), b = element();
  const VkHvObjectId onA = element(), onAAndNone = element(), onNone = element(), twice = element();
  registerElementInstanceForLevel(instance(1), onA, a);
  registerElementInstanceForLevel(instance(2), onAAndNone, a);
  registerElementInstanceForLevel(instance(3), onAAndNone, none);
  registerElementInstanceForLevel(instance(4), onNone, none);
  registerElementInstanceForLevel(instance(5), twice, b);
  registerElementInstanceForLevel(instance(6), twice, b);

  // The asked level comes first, then the null level: onAAndNone asked for B has nothing under B
  // and gives 3. onA asked for B has neither and gives a null id, not the instance on A.
  struct Case {
    const char* what;
    VkHvObjectId element, level;
    std::uint32_t expected;  // 0: none
  } const cases[] = {
      {"on its own level", onA, a, 1},
      {"only on A, asked for B", onA, b, 0},
      {"only on A, asked for no level", onA, none, 0},
      {"on A and without level, asked for A", onAAndNone, a, 2},
      {"on A and without level, asked for B", onAAndNone, b, 3},
      {"without level, asked for any level", onNone, a, 4},
      {"without level, asked for a level never registered", onNone, element(), 4},
      {"registered twice: the first instance stays", twice, b, 5},
      {"a null element", none, none, 0},
  };
  for (const Case& c : cases) {
    const VkDAIObjectId expected = c.expected ? instance(c.expected) : VkDAIObjectId();
    EXPECT_EQ(findElementInstanceForLevel(c.element, c.level), expected) << c.what;
  }
}

TEST_F(LevelInstanceRegistryTest, TheLevelIndexAgreesWithTheRegistryAndBothEmptyAtTheNextRun) {
  const VkHvObjectId a = element(), b = element(), e = element();
  // Level b is registered before a although it was created after it, so the index must follow the
  // first registration: b gets 0, a gets 1, and the third call, on b again, adds nothing.
  registerElementInstanceForLevel(instance(1), e, b);
  registerElementInstanceForLevel(instance(2), e, a);
  registerElementInstanceForLevel(instance(3), element(), b);
  EXPECT_EQ(getElementOrderMap(), (ElementOrderMap{{b, 0}, {a, 1}}));
  EXPECT_EQ(getPerLevelInstanceRegistry().levels(), (VkArray<VkHvObjectId>{b, a}));

  // The project set-up resets the category state, then the export-wide state.
  resetExportState();
  EXPECT_TRUE(findElementInstanceForLevel(e, b).isNull());
  // Counting starts again at 0, so a, which had 1 before, now gets 0. Instance 4 is accepted
  // because the earlier instance 2 of the same pair is gone.
  registerElementInstanceForLevel(instance(4), e, a);
  EXPECT_EQ(getElementOrderMap(), (ElementOrderMap{{a, 0}}));
  EXPECT_EQ(findElementInstanceForLevel(e, a), instance(4));
}

}  // namespace
