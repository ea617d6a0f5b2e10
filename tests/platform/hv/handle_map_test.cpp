// The map of handles behind the database's table and the model reader: every
// value is found again under its own handle however the handles fall in the
// table, through growth, and handle 0 is never a key.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hv/vk_hv_handle_map.h"

namespace {

std::vector<VkHvHandle> run(VkHvHandle first, VkHvHandle step, int count) {
  std::vector<VkHvHandle> handles;
  for (int i = 0; i < count; ++i) handles.push_back(first + step * i);
  return handles;
}

TEST(HvHandleMap, FindsEveryValueUnderItsHandleThroughGrowth) {
  const struct {
    const char* what;
    std::vector<VkHvHandle> handles;
  } cases[] = {
      {"a file's ids one after the other", run(1000, 1, 5000)},
      {"built-ins, negative", run(-2000000, -1, 3000)},
      // Under a hash of the low bits alone, all of these would share one slot.
      {"multiples of a large power of two", run(1LL << 20, 1LL << 20, 2000)},
      {"the largest ids a file may give", run((1LL << 53) - 4000, 1, 4000)},
      {"both signs around zero", {-3, -2, -1, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VkHvHandleMap<std::int64_t> map;
    for (const VkHvHandle handle : c.handles) {
      const auto [value, added] = map.emplace(handle, handle * 3);
      ASSERT_TRUE(added);
      EXPECT_EQ(*value, handle * 3);
    }
    EXPECT_EQ(map.size(), c.handles.size());
    for (const VkHvHandle handle : c.handles) {
      const std::int64_t* value = map.find(handle);
      ASSERT_NE(value, nullptr) << handle;
      EXPECT_EQ(*value, handle * 3);
    }
    // Handles just beyond the keys, which are no keys themselves.
    const auto [low, high] = std::minmax_element(c.handles.begin(), c.handles.end());
    for (const VkHvHandle handle : {*low - 7, *high + 7}) {
      if (handle != 0) {
        EXPECT_EQ(map.find(handle), nullptr) << handle;
      }
    }
    EXPECT_EQ(map.find(0), nullptr);
  }
}

TEST(HvHandleMap, KeepsTheFirstValueOfAHandleAndRefusesHandleZero) {
  VkHvHandleMap<int> map;
  EXPECT_EQ(map.find(5), nullptr);  // empty: nothing to probe
  EXPECT_EQ(map.find(0), nullptr);
  EXPECT_TRUE(map.emplace(5, 1).second);
  const auto [value, added] = map.emplace(5, 2);
  EXPECT_FALSE(added);
  EXPECT_EQ(*value, 1);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_THROW(map.emplace(0, 3), VkError);
  EXPECT_EQ(map.find(0), nullptr);
  EXPECT_EQ(map.size(), 1u);
}

TEST(HvHandleMap, ReservingKeepsWhatTheMapHolds) {
  VkHvHandleMap<int> map;
  for (int i = 1; i <= 20; ++i) map.emplace(i, i);
  map.reserve(100000);
  map.reserve(10);  // less than it holds: changes nothing
  for (int i = 1; i <= 20; ++i) {
    ASSERT_NE(map.find(i), nullptr);
    EXPECT_EQ(*map.find(i), i);
  }
  EXPECT_EQ(map.find(21), nullptr);
}

}  // namespace
