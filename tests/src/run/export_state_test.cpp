// The export-wide state: one store of items, each made on first access and
// destroyed by the one reset, the latest made first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hv/vk_hv_database.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

// Being a local static, the list is made by the first call, even when that call comes from a
// destructor.
std::vector<std::string>& destroyed() {
  static std::vector<std::string> names;
  return names;
}

// Items that say when they go.
struct First {
  // The initial 0 lets a test tell a newly made item from one that still holds 7.
  int value = 0;
  ~First() { destroyed().push_back("first"); }
};
struct Second {
  std::vector<int> values;
  ~Second() { destroyed().push_back("second"); }
};

TEST(ExportState, AnItemIsMadeEmptyOnFirstUseAndKeptUntilTheReset) {
  // The store outlives a single test, so each test here begins by clearing it or ends by doing so.
  resetExportState();
  exportStateItem<First>().value = 7;
  EXPECT_EQ(&exportStateItem<First>(), &exportStateItem<First>());
  EXPECT_EQ(exportStateItem<First>().value, 7);
  resetExportState();
  EXPECT_EQ(exportStateItem<First>().value, 0) << "a new run starts from an empty item";
  resetExportState();
}

TEST(ExportState, TheResetDestroysTheLatestMadeFirst) {
  resetExportState();
  // Second is made before First, so the expected log runs the other way: "first", then "second".
  exportStateItem<Second>().values = {1, 2};
  exportStateItem<First>();
  // The opening reset may already have logged items left by an earlier test.
  destroyed().clear();
  resetExportState();
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"first", "second"}));
  destroyed().clear();
  resetExportState();
  EXPECT_TRUE(destroyed().empty()) << "a second reset has nothing left to destroy";
}

TEST(ExportState, TheResetLeavesNothingOfARun) {
  const VkSmartPtr<VkHvDatabase> database = VkHvDatabase::createObject();
  setDatabase(database);
  setLanguageWhenSaved(L"DEU");
  getRailingIds().append(database->getObjectId(-2000011, false));
  // A null id still counts as an entry, so the set is not empty before the reset.
  getTrussIds().insert(VkHvObjectId());
  ElementIdList shared = getRailingIds();  // a holder that keeps its copy
  resetExportState();
  EXPECT_TRUE(getDatabase().isNull());
  EXPECT_TRUE(getLanguageWhenSaved().isEmpty());
  EXPECT_TRUE(getRailingIds().isEmpty());
  EXPECT_TRUE(getTrussIds().empty());
  // The reset must empty the state's own list without touching the copy, which keeps its one id.
  EXPECT_EQ(shared.size(), 1u);
  EXPECT_TRUE(getOwnerHistory().isNull() && getProjectInstance().isNull() && getSiteInstance().isNull() &&
              getFacilityInstance().isNull());
  EXPECT_NO_THROW(resetExportState());
}

}  // namespace
}  // namespace WQ_IFCEXPORT
