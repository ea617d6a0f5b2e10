// Lists lent to one writer at a time: a borrower starts from empty lists
// that keep the room they grew to, and a borrower begun inside another
// neither sees nor disturbs what the other holds.

#include <gtest/gtest.h>

#include <vector>

#include "properties/lent_lists.h"

namespace WQ_IFCEXPORT::testing {
namespace {

struct Numbers {
  std::vector<int> values;
  void clear() { values.clear(); }
};

TEST(LentLists, ABorrowerStartsEmptyWithTheRoomTheListsGrewTo) {
  Numbers kept;
  kept.values = {1, 2, 3};
  {
    LentLists<Numbers> lent(kept);
    EXPECT_TRUE(lent->values.empty());
    lent->values.assign(100, 7);
  }
  EXPECT_EQ(kept.values.size(), 100u);
  LentLists<Numbers> again(kept);
  EXPECT_TRUE(again->values.empty());
  EXPECT_GE(again->values.capacity(), 100u);
}

TEST(LentLists, ABorrowerInsideAnotherLeavesTheOuterListsAlone) {
  Numbers kept;
  kept.values.assign(10, 1);
  LentLists<Numbers> outer(kept);
  outer->values.push_back(5);
  {
    LentLists<Numbers> inner(kept);
    EXPECT_TRUE(inner->values.empty());
    inner->values.push_back(9);
  }
  EXPECT_EQ((*outer).values, std::vector<int>{5});
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
