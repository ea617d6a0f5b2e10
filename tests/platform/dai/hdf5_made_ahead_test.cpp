// The threads that make the .h5 writer's next tables while the last is
// written: the items come in their order, no more than the threads' number
// and one are alive at a time, what the maker throws reaches the caller in
// the place of its item, and a caller that stops early (a failed write)
// leaves no thread running.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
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

// A maker of item k, throwing in place of item throwAt (never when
// negative); every fourth takes longer, so later ones are made before it.
std::function<std::unique_ptr<Item>(std::size_t)> maker(Tally& tally, int throwAt = -1) {
  return [&tally, throwAt](std::size_t k) {
    if (static_cast<int>(k) == throwAt) throw std::runtime_error("out of memory");
    if (k % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return std::make_unique<Item>(tally, static_cast<int>(k));
  };
}

// On threads of their own or in place, the same items come.
TEST(MadeAhead, GivesEveryItemInItsOrderWithAtMostTheThreadsMadeAhead) {
  for (const unsigned threads : {0u, 1u, 3u}) {
    for (const int count : {0, 1, 2, 50}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " items");
      Tally tally;
      {
        MadeAhead<Item> items(count, maker(tally), threads);
        std::vector<int> got;
        while (std::unique_ptr<Item> item = items.next()) got.push_back(item->number);
        EXPECT_EQ(items.next(), nullptr);  // still the end when asked again
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) expected.push_back(i);
        EXPECT_EQ(got, expected);
      }
      EXPECT_LE(tally.most, static_cast<int>(threads) + 1);
      EXPECT_EQ(tally.alive, 0);
    }
  }
}

// Items after the one that throws may be made already; they are not given.
TEST(MadeAhead, WhatTheMakerThrowsReachesTheCallerAfterTheItemsBefore) {
  for (const unsigned threads : {0u, 1u, 3u}) {
    Tally tally;
    MadeAhead<Item> items(10, maker(tally, 2), threads);
    EXPECT_EQ(items.next()->number, 0) << threads;
    EXPECT_EQ(items.next()->number, 1) << threads;
    EXPECT_THROW(items.next(), std::runtime_error) << threads;
    EXPECT_EQ(items.next(), nullptr) << threads;
  }
}

// A write that fails ends the loop with items left to make: the makers,
// waiting for their items to be taken (or never asked at all), must stop
// and let their threads go, making no more than the ones ahead.
TEST(MadeAhead, ACallerStoppingEarlyLeavesNothingRunning) {
  for (const int taken : {0, 1, 3}) {
    Tally tally;
    {
      MadeAhead<Item> items(1000, maker(tally), 3);
      for (int i = 0; i < taken; ++i) ASSERT_NE(items.next(), nullptr);
    }
    EXPECT_LE(tally.made, taken + 3) << taken;
    EXPECT_EQ(tally.alive, 0) << taken;
  }
}

}  // namespace
}  // namespace VkDAI::detail
