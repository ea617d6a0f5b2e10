// The .h5 writer's heap bytes: what is written stays as the block grows
// past any size (a large block's pages move rather than being copied) and
// is given back, and a block handed on leaves nothing behind.

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "dai/vk_dai_byte_block.h"

namespace VkDAI::detail {
namespace {

std::byte byteAt(std::size_t k) {
  return static_cast<std::byte>(k * 131 + k / 4099);
}

// Grown a piece at a time as a heap is made, from a few bytes to beyond
// what the allocator keeps in its own heaps (64 MiB), each piece written as
// it comes: pieces of bytes, of pages, then of megabytes.
TEST(ByteBlock, KeepsWhatWasWrittenAsItGrowsAndShrinks) {
  const std::pair<std::size_t, int> pieces[] = {{1, 1000}, {7, 1000}, {4096, 1000}, {1 << 20, 70}};
  ByteBlock bytes;
  std::size_t size = 0;
  for (const auto& [piece, count] : pieces) {
    for (int n = 0; n < count; ++n, size += piece) {
      bytes.resize(size + piece);
      for (std::size_t k = size; k < size + piece; ++k) bytes.data()[k] = byteAt(k);
    }
  }
  bytes.resize(size - 12345);  // room handed out but not used
  bytes.shrinkToFit();
  ASSERT_EQ(bytes.size(), size - 12345);
  std::size_t wrong = 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) wrong += bytes.data()[k] != byteAt(k);
  EXPECT_EQ(wrong, 0u);
}

TEST(ByteBlock, HandedOnLeavesAnEmptyBlock) {
  ByteBlock bytes;
  bytes.resize(100);
  bytes.data()[99] = std::byte{42};
  ByteBlock taken = std::move(bytes);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(bytes.data(), nullptr);
  ASSERT_EQ(taken.size(), 100u);
  EXPECT_EQ(taken.data()[99], std::byte{42});
  bytes = std::move(taken);
  EXPECT_EQ(bytes.data()[99], std::byte{42});
  EXPECT_TRUE(taken.empty());
  bytes.resize(0);
  bytes.shrinkToFit();
  EXPECT_EQ(bytes.data(), nullptr);
}

}  // namespace
}  // namespace VkDAI::detail
