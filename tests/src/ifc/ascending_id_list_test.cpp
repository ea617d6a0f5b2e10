// The flat id list that stands in for an ordered set of instances: whatever
// the order of the additions, it must read back as the set would.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "ifc/ascending_id_list.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Handles are added in the order given. Keep them within 0 to 9, since the membership check below
// probes just that range. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct AdditionCase {
  const char* name;
  std::vector<std::uint32_t> handles;
};

class AscendingIdListTest : public ::testing::TestWithParam<AdditionCase> {};

// A std::set fed the same handles serves as the reference.
TEST_P(AscendingIdListTest, ReadsBackAsASetOfTheSameAdditions) {
  AscendingIdList list;
  std::set<VkDAIObjectId> expected;
  for (const std::uint32_t handle : GetParam().handles) {
    list.insert(VkDAIObjectId(nullptr, handle));
    expected.insert(VkDAIObjectId(nullptr, handle));
  }
  // Comparing the whole sequences checks order and duplicates together: additions 1, 4, 8, 4, 1
  // must read back as 1, 4, 8.
  EXPECT_EQ(std::vector<VkDAIObjectId>(list.begin(), list.end()),
            std::vector<VkDAIObjectId>(expected.begin(), expected.end()));
  EXPECT_EQ(list.size(), expected.size());
  // Probing every handle from 0 to 9 also asks for absent ones: below the first, in the gaps and
  // past the last.
  for (std::uint32_t handle = 0; handle <= 9; ++handle) {
    EXPECT_EQ(list.contains(VkDAIObjectId(nullptr, handle)),
              expected.count(VkDAIObjectId(nullptr, handle)) == 1)
        << "handle " << handle;
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, AscendingIdListTest,
                         ::testing::Values(AdditionCase{"Ascending", {1, 2, 5, 8}},
                                           AdditionCase{"Descending", {8, 5, 2, 1}},
                                           AdditionCase{"LastAddedAgain", {1, 2, 2, 2}},
                                           AdditionCase{"EarlierAddedAgain", {1, 4, 8, 4, 1}},
                                           AdditionCase{"LateIdsIntoTheMiddle", {1, 8, 3, 9, 2, 5}},
                                           AdditionCase{"BelowTheFirst", {5, 6, 0, 7}}),
                         [](const ::testing::TestParamInfo<AdditionCase>& info) { return info.param.name; });

// Equality sees the ids kept and not the additions, so c, a, b, a equals a, b, c. The front is the
// lowest id, 3, although 11 was added first.
TEST(AscendingIdListTest, ListsOfTheSameIdsAreEqualWhateverTheirAdditionOrder) {
  const VkDAIObjectId a(nullptr, 3), b(nullptr, 7), c(nullptr, 11);
  EXPECT_EQ(AscendingIdList({c, a, b, a}), AscendingIdList({a, b, c}));
  EXPECT_FALSE(AscendingIdList({a, b}) == AscendingIdList({a, c}));
  EXPECT_EQ(AscendingIdList({c, a}).front(), a);
  EXPECT_TRUE(AscendingIdList().empty());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
