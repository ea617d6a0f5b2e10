// The thread that makes the .h5 writer's next table while the last is
// written: the items come in their order, no more than two are alive at a
// time, what the maker throws reaches the caller, and a caller that stops
// early (a failed write) leaves no thread running.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dai/vk_dai_hdf5_made_ahead.h"

namespace VkDAI::detail {
namespace {

// Counts the items alive and the largest count seen.
struct Tally {
  std::atomic<int> alive{0};
  std::atomic<int> most{0};
  std::atomic<int> made{0};
};

struct Item {
  Item(Tally& t, int n) : tally(t), number(n) {
    const int now = ++tally.alive;
    int most = tally.most;
    while (now > most && !tally.most.compare_exchange_weak(most, now)) {
    }
    ++tally.made;
  }
  ~Item() { --tally.alive; }
  Tally& tally;
  int number;
};

// A maker of count items numbered from 0, throwing in place of item
// throwAt (never when negative).
std::function<std::unique_ptr<Item>()> maker(Tally& tally, int count, int throwAt = -1) {
  return [&tally, count, throwAt, n = 0]() mutable -> std::unique_ptr<Item> {
    if (n == throwAt) throw std::runtime_error("out of memory");
    return n < count ? std::make_unique<Item>(tally, n++) : nullptr;
  };
}

// On a thread of its own or in place, the same items come.
TEST(MadeAhead, GivesEveryItemInItsOrderWithAtMostOneMadeAhead) {
  for (const bool ahead : {true, false}) {
    for (const int count : {0, 1, 2, 50}) {
      SCOPED_TRACE(testing::Message() << "ahead " << ahead << ", " << count << " items");
      Tally tally;
      {
        MadeAhead<Item> items(maker(tally, count), ahead);
        std::vector<int> got;
        while (std::unique_ptr<Item> item = items.next()) got.push_back(item->number);
        EXPECT_EQ(items.next(), nullptr);  // still the end when asked again
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) expected.push_back(i);
        EXPECT_EQ(got, expected);
      }
      EXPECT_LE(tally.most, ahead ? 2 : 1);
      EXPECT_EQ(tally.alive, 0);
    }
  }
}

TEST(MadeAhead, WhatTheMakerThrowsReachesTheCallerAfterTheItemsBefore) {
  for (const bool ahead : {true, false}) {
    Tally tally;
    MadeAhead<Item> items(maker(tally, 10, 2), ahead);
    EXPECT_EQ(items.next()->number, 0) << ahead;
    EXPECT_EQ(items.next()->number, 1) << ahead;
    EXPECT_THROW(items.next(), std::runtime_error) << ahead;
    EXPECT_EQ(items.next(), nullptr) << ahead;
  }
}

// A write that fails ends the loop with items left to make: the maker,
// waiting for its item to be taken (or never asked at all), must stop and
// let its thread go, making no more than the one ahead.
TEST(MadeAhead, ACallerStoppingEarlyLeavesNothingRunning) {
  for (const int taken : {0, 1, 3}) {
    Tally tally;
    {
      MadeAhead<Item> items(maker(tally, 1000), true);
      for (int i = 0; i < taken; ++i) ASSERT_NE(items.next(), nullptr);
    }
    EXPECT_LE(tally.made, taken + 1) << taken;
    EXPECT_EQ(tally.alive, 0) << taken;
  }
}

}  // namespace
}  // namespace VkDAI::detail
