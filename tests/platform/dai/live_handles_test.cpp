// The live instance numbers the .h5 writer asks of every reference: exactly
// those added, at the edges of each word of bits too, and never 0 or a
// number beyond the last.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "dai/vk_dai_live_handles.h"

namespace VkDAI::detail {
namespace {

TEST(LiveHandles, HasExactlyTheNumbersAdded) {
  for (const std::uint32_t last : {1u, 63u, 64u, 65u, 1000u}) {
    const std::set<std::uint32_t> added = {1, 62, 63, 64, 65, 127, 128, 999, 1000};
    LiveHandles live(last);
    for (const std::uint32_t h : added) {
      if (h <= last) live.add(h);
    }
    for (std::uint32_t h = 0; h <= last + 70; ++h) {
      EXPECT_EQ(live.has(h), h <= last && added.count(h) > 0) << "last " << last << ", number " << h;
    }
  }
}

}  // namespace
}  // namespace VkDAI::detail
