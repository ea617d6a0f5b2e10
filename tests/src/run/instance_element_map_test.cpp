// The run's instance-to-element table: open-addressed, so the faults to
// catch are lost or crossed entries when it grows, instances of two models
// with one number taken for each other, and the null instance mistaken for
// an empty slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "run/instance_element_map.h"

namespace WQ_IFCEXPORT {
namespace {

// The table never opens the ids, so stand-in models and elements serve.
VkDAI::Model* model(std::uintptr_t n) {
  return reinterpret_cast<VkDAI::Model*>(n * 64);
}

struct Elements {
  std::vector<VkHvObjectIdEntry> entries = std::vector<VkHvObjectIdEntry>(4000);
  VkHvObjectId operator[](std::size_t n) { return VkHvObjectId(&entries[n]); }
};

TEST(InstanceElementMap, KeepsEveryEntryThroughGrowthReservedOrNot) {
  for (const std::size_t reserved : {std::size_t{0}, std::size_t{3000}}) {
    Elements elements;
    InstanceElementMap map;
    map.reserve(reserved);
    // Consecutive numbers in two models, interleaved, as two models of one run make them.
    for (std::uint32_t n = 1; n <= 1500; ++n) {
      EXPECT_TRUE(map.try_emplace(VkDAIObjectId(model(1), n), elements[n]).second);
      EXPECT_TRUE(map.try_emplace(VkDAIObjectId(model(2), n), elements[2000 + n]).second);
    }
    EXPECT_EQ(map.size(), 3000u);
    for (std::uint32_t n = 1; n <= 1500; ++n) {
      ASSERT_NE(map.find(VkDAIObjectId(model(1), n)), map.end()) << n;
      EXPECT_EQ(map.find(VkDAIObjectId(model(1), n))->second, elements[n]) << n;
      EXPECT_EQ(map.at(VkDAIObjectId(model(2), n)), elements[2000 + n]) << n;
    }
    EXPECT_EQ(map.find(VkDAIObjectId(model(1), 1501)), map.end());
    EXPECT_EQ(map.find(VkDAIObjectId(model(3), 1)), map.end());
    EXPECT_THROW(map.at(VkDAIObjectId(model(3), 1)), std::out_of_range);
  }
}

TEST(InstanceElementMap, TheFirstEntryStaysUnlessAssigned) {
  Elements elements;
  const struct {
    VkDAIObjectId instance;
    const char* what;
  } cases[] = {{VkDAIObjectId(model(1), 7), "an instance"}, {VkDAIObjectId(), "the null instance"}};
  for (const auto& c : cases) {
    InstanceElementMap map;
    EXPECT_EQ(map.find(c.instance), map.end()) << c.what;
    EXPECT_TRUE(map.try_emplace(c.instance, elements[1]).second) << c.what;
    EXPECT_FALSE(map.try_emplace(c.instance, elements[2]).second) << c.what;
    EXPECT_EQ(map.at(c.instance), elements[1]) << c.what;
    map[c.instance] = elements[3];
    EXPECT_EQ(map.at(c.instance), elements[3]) << c.what;
    EXPECT_EQ(map.size(), 1u) << c.what;
    EXPECT_TRUE(map[VkDAIObjectId(model(1), 8)].isNull()) << "a new entry starts with no element";
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT
