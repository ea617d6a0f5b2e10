/*
 * Checks three independent helpers: a time stamp that packs into signed seconds, GUIDs with their
 * text form, and a stopwatch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kernel/vk_guid.h"
#include "kernel/vk_perf_timer.h"
#include "kernel/vk_time_stamp.h"

namespace {

TEST(VkTimeStamp, PackedValueIsSecondsSince1970) {
  VkTimeStamp t;
  EXPECT_EQ(t.packedValue(), 0);
  t.setDate(12, 31, 2020);
  // This is 18627 days of 86400 seconds each, with the time of day still at midnight.
  EXPECT_EQ(t.packedValue(), 1609372800);
  t.setTime(23, 59, 59);
  VkTimeStamp back;
  back.setPackedValue(t.packedValue());
  EXPECT_EQ(back.year(), 2020);
  EXPECT_EQ(back.month(), 12);
  EXPECT_EQ(back.day(), 31);
  EXPECT_EQ(back.second(), 59);
  VkTimeStamp before;
  // One second before the epoch is 23:59:59 on 31 December 1969, so splitting into days and hours
  // must round down and not towards zero.
  before.setPackedValue(-1);
  EXPECT_EQ(before.year(), 1969);
  EXPECT_EQ(before.hour(), 23);
}

TEST(VkTimeStamp, UniversalTimeIsNow) {
  const VkTimeStamp now(VkTimeStamp::kInitUniversalTime);
  EXPECT_GE(now.year(), 2024);
  EXPECT_GT(now.packedValue(), 1700000000);
}

TEST(VkGUID, GeneratesVersion4AndParsesItsOwnText) {
  const VkGUID g = VkGUID::generate();
  // The upper half of byte 6 holds the version, 4, and the top two bits of byte 8 hold the
  // variant, binary 10.
  EXPECT_EQ(g.bytes()[6] >> 4, 4);
  EXPECT_EQ(g.bytes()[8] >> 6, 2);
  VkGUID back;
  ASSERT_TRUE(VkGUID::parse(g.toString(), back));
  EXPECT_EQ(back, g);
  EXPECT_TRUE(VkGUID::parse(L"{" + g.toString() + L"}", back));
  EXPECT_FALSE(VkGUID::parse(L"not-a-guid", back));
  EXPECT_NE(VkGUID::generate(), g);
}

TEST(VkPerfTimer, CountsBetweenStartAndStop) {
  using namespace std::chrono_literals;
  // The timer comes as a plain pointer, so it has to be given back through destroyTiming() at the
  // end.
  VkPerfTimerBase* t = VkPerfTimerBase::createTiming();
  t->start();
  std::this_thread::sleep_for(50ms);
  t->stop();
  const double once = t->elapsedSeconds();
  // At least the wait, in seconds (not milliseconds: far below 50).
  EXPECT_GE(once, 0.05);
  EXPECT_LT(once, 5.0);
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(t->elapsedSeconds(), once);  // stopped: no longer counting
  t->reset();
  EXPECT_EQ(t->elapsedSeconds(), 0.0);
  VkPerfTimerBase::destroyTiming(t);
}

}  // namespace
