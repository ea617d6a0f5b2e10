// The open-addressed GlobalId set behind the registry: what it holds after
// inserts that collide, grow the table (onto huge pages too) or repeat, the
// unset GlobalId, and clearing.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ifc/global_id_set.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// GlobalIds that differ only in their last characters, as sequential
// sources give them, and enough of them to make the table grow many times.
std::vector<std::string> sequentialIds(int count) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  std::vector<std::string> ids;
  for (int n = 0; n < count; ++n) {
    std::string id(22, '0');
    for (int at = 21, rest = n; rest > 0; --at, rest /= 64) id[at] = digits[rest % 64];
    ids.push_back(id);
  }
  return ids;
}

// Enough GlobalIds to make the table grow many times; past some hundred
// thousand it is laid out on huge pages, whose slots must start as empty and
// be found as on small ones. Room made ahead, for fewer keys than come or
// for all, and made again for all once half are in, keeps every key.
TEST(GlobalIdSetTest, HoldsEveryIdOnceThroughGrowth) {
  const struct {
    int count;
    std::size_t reservedAhead;
  } cases[] = {{20000, 0}, {600000, 0}, {20000, 20000}, {600000, 150000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " ids, room for " << c.reservedAhead);
    const std::vector<std::string> ids = sequentialIds(c.count);
    GlobalIdSet set;
    set.reserve(c.reservedAhead);
    for (std::size_t i = 0; i < ids.size(); i += 2) ASSERT_TRUE(set.insert(globalIdKey(ids[i]))) << ids[i];
    set.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(set.contains(globalIdKey(ids[i])), i % 2 == 0) << ids[i];
    }
    // A repeated insert is refused, a new one accepted, at any size.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(set.insert(globalIdKey(ids[i])), i % 2 == 1) << ids[i];
    }
    EXPECT_EQ(set.size(), ids.size());
    set.clear();
    EXPECT_FALSE(set.contains(globalIdKey(ids.front())));
    EXPECT_TRUE(set.insert(globalIdKey(ids.front())));
  }
}

TEST(GlobalIdSetTest, KeysCompareOverTheirTwentyTwoCharacters) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"3K7OpPZm2o1Ec02PZi_49_", "3K7OpPZm2o1Ec02PZi_49_", true},
      {"3K7OpPZm2o1Ec02PZi_49_", "3K7OpPZm2o1Ec02PZi_49$", false},
      {"3K7OpPZm2o1Ec02PZi_49_", "3K7OpPZm2o1Ec02PZi_49_tail", true},  // cut after 22, as CompressedGUID does
      {"short", "short", true},
      {"short", "shorter", false},
      {"", "0", false},
  };
  for (const auto& c : cases) {
    GlobalIdSet set;
    EXPECT_TRUE(set.insert(globalIdKey(c.a)));
    EXPECT_EQ(set.contains(globalIdKey(c.b)), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(set.insert(globalIdKey(c.b)), !c.same) << c.a << " / " << c.b;
  }
}

// The key read straight from a GlobalId is the key of its text, also for one
// that held a longer text before: what lies after its text must not count.
TEST(GlobalIdSetTest, AGlobalIdGivesTheKeyOfItsText) {
  for (const char* text : {"3K7OpPZm2o1Ec02PZi_49_", "3K7OpPZm2o1Ec02PZi_49_tail", "short", ""}) {
    VkDAI::CompressedGUID reused(std::string_view("2G0L2OFD9FiDQMFtqeuNzo"));
    reused = std::string_view(text);
    EXPECT_EQ(globalIdKey(reused), globalIdKey(text)) << text;
    EXPECT_EQ(globalIdKey(VkDAI::CompressedGUID(std::string_view(text))), globalIdKey(text)) << text;
  }
}

TEST(GlobalIdSetTest, TheUnsetIdIsHeldLikeAnyOtherAndClearForgetsAll) {
  GlobalIdSet set;
  EXPECT_FALSE(set.contains(globalIdKey("")));
  EXPECT_TRUE(set.insert(globalIdKey("")));
  EXPECT_FALSE(set.insert(globalIdKey("")));
  EXPECT_TRUE(set.insert(globalIdKey("2G0L2OFD9FiDQMFtqeuNzo")));
  EXPECT_EQ(set.size(), 2u);

  set.clear();
  EXPECT_EQ(set.size(), 0u);
  EXPECT_FALSE(set.contains(globalIdKey("")));
  EXPECT_FALSE(set.contains(globalIdKey("2G0L2OFD9FiDQMFtqeuNzo")));
  EXPECT_TRUE(set.insert(globalIdKey("2G0L2OFD9FiDQMFtqeuNzo")));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
