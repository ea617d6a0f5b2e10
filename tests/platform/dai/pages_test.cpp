// The store's mapped tables: they keep their records while their block is
// grown and moved many times over, and a table cut short and grown again
// holds what it was grown with, not what stood there before. Pages touched
// ahead on a thread keep what their owner writes meanwhile.

#include <gtest/gtest.h>

#include <cstdint>

#include "dai/vk_dai_pages.h"

namespace VkDAI::detail {
namespace {

struct Row {
  std::uint32_t a, b;
};

TEST(MappedTableTest, KeepsItsRecordsAsItsBlockGrowsAndMoves) {
  MappedTable<Row> table;
  // From one page to 24 MiB: a dozen moves of the block.
  constexpr std::uint32_t kRows = 3'000'000;
  for (std::uint32_t i = 0; i < kRows; ++i) table.push_back(Row{i, ~i});
  ASSERT_EQ(table.size(), kRows);
  for (std::uint32_t i = 0; i < kRows; ++i) {
    ASSERT_EQ(table[i].a, i);
    ASSERT_EQ(table[i].b, ~i);
  }
  std::uint64_t sum = 0;
  for (const Row& row : table) sum += row.a;
  EXPECT_EQ(sum, std::uint64_t{kRows} * (kRows - 1) / 2);
}

// Records of a size that divides neither a page nor a window (as the back
// references are): pushed and cut short in turn across many windows, each
// record is where it was put.
TEST(MappedTableTest, RecordsOfAnOddSizeKeepTheirPlacesAcrossWindows) {
  struct Odd {
    std::uint32_t a, b, c;
  };
  MappedTable<Odd> table;
  constexpr std::uint32_t kRows = 2'000'000;  // 24 MB: several windows and moves
  for (std::uint32_t i = 0; i < kRows; ++i) {
    table.push_back(Odd{i, ~i, i ^ 0x55u});
    if (i % 300'007 == 300'000) {
      table.resize(i - 5);
      for (std::uint32_t j = i - 5; j <= i; ++j) table.push_back(Odd{j, ~j, j ^ 0x55u});
    }
  }
  ASSERT_EQ(table.size(), kRows);
  for (std::uint32_t i = 0; i < kRows; ++i) {
    ASSERT_EQ(table[i].a, i);
    ASSERT_EQ(table[i].b, ~i);
    ASSERT_EQ(table[i].c, i ^ 0x55u);
  }
}

TEST(MappedTableTest, ResizeFillsNewRecordsAndForgetsDroppedOnes) {
  MappedTable<Row> table;
  table.resize(3, Row{7, 7});
  table.push_back(Row{1, 2});
  table.resize(1);
  // Grown past its block again: the records beyond the first are the fill.
  table.resize(5000, Row{9, 9});
  ASSERT_EQ(table.size(), 5000u);
  EXPECT_EQ(table[0].a, 7u);
  for (std::uint32_t i = 1; i < 5000; ++i) ASSERT_EQ(table[i].a, 9u) << i;
  table.resize(6000);
  EXPECT_EQ(table[5999].a, 0u);
}

// The owner writes into the block while the thread is still touching it, from
// its start as the arena fills a chunk, window after window: nothing it wrote
// is lost, and what it did not write is still zero, as the arena's unset
// values need.
TEST(PagesAheadTest, PagesWrittenWhileTouchedKeepTheWritesAndStayZeroElsewhere) {
  constexpr std::size_t kSize = 64 * 1024 * 1024 + 12288;  // windows and a piece of one
  constexpr std::size_t kPage = 4096;
  const MappedPages pages = mapPages(kSize);
  {
    PagesAhead ahead;
    ahead.start(pages);
    for (std::size_t at = 0; at < kSize; at += kPage) {
      pages.bytes[at + 1] = std::byte{0x5A};
      ahead.reached(pages.bytes + at + 2);
    }
    ahead.wait();
  }
  for (std::size_t at = 0; at < kSize; at += kPage) {
    ASSERT_EQ(pages.bytes[at + 1], std::byte{0x5A}) << at;
    ASSERT_EQ(pages.bytes[at], std::byte{0}) << at;
    ASSERT_EQ(pages.bytes[at + kPage - 1], std::byte{0}) << at;
  }
  unmapPages(pages);
}

}  // namespace
}  // namespace VkDAI::detail
