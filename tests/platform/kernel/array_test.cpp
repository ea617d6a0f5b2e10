/*
 * Checks a copy-on-write array: copies share one buffer until one of them is written to, an index
 * outside the bounds throws, and edits keep the elements in order.
 */
#include <gtest/gtest.h>

#include "kernel/vk_array.h"

namespace {

TEST(VkArray, CopiesShareUntilOneOfThemWrites) {
  VkArray<int> a{1, 2, 3};
  VkArray<int> b = a;
  EXPECT_TRUE(a.sharesBufferWith(b));
  b.append(4);
  EXPECT_FALSE(a.sharesBufferWith(b));
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(b.size(), 4u);
  VkArray<int> c = a;
  c[0] = 9;  // writable access un-shares too
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(c[0], 9);
  // Clearing counts as a write too: d gives up the shared elements while a keeps its three.
  VkArray<int> d = a;
  d.clear();
  EXPECT_EQ(a.size(), 3u);
}

TEST(VkArray, AccessOutsideTheBoundsThrowsInvalidIndex) {
  VkArray<int> a{1};
  const VkArray<int>& ca = a;
  EXPECT_THROW(ca[1], VkError_InvalidIndex);
  EXPECT_THROW(a.removeAt(5), VkError_InvalidIndex);
  EXPECT_THROW(a.insertAt(3, 1), VkError_InvalidIndex);
  VkArray<int> empty;
  EXPECT_THROW(empty.last(), VkError_InvalidIndex);
  EXPECT_EQ(empty.begin(), empty.end());
}

TEST(VkArray, EditsKeepOrder) {
  VkArray<int> a;
  a.append(1);
  a.append(3);
  a.insertAt(1, 2);
  EXPECT_EQ(a, (VkArray<int>{1, 2, 3}));
  // remove() takes a value, where removeAt() takes an index: the 2 goes, which leaves {1, 3}, so 3
  // is then found at index 1.
  EXPECT_TRUE(a.remove(2));
  EXPECT_FALSE(a.remove(7));
  unsigned i = 0;
  EXPECT_TRUE(a.find(3, i));
  EXPECT_EQ(i, 1u);
}

}  // namespace
