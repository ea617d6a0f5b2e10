// GlobalIds: the 22-character compression of a GUID and back.

#include <gtest/gtest.h>

#include "dai/vk_dai_guid.h"

namespace VkDAI {
namespace {

// The compression read as a number: 22 base-64 digits of the 128 bits,
// computed here with 128-bit arithmetic instead of the byte groups.
std::string byDivision(const VkGUID& guid) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  unsigned __int128 n = 0;
  for (std::uint8_t b : guid.bytes()) n = (n << 8) | b;
  std::string out(22, '0');
  for (int i = 21; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[static_cast<int>(n % 64)];
    n /= 64;
  }
  return out;
}

TEST(CompressedGuid, CompressesLikeTheBase64NumberAndExpandsBack) {
  for (int i = 0; i < 200; ++i) {
    const VkGUID guid = VkGUID::generate();
    const CompressedGUID compressed(guid);
    EXPECT_EQ(compressed.view(), byDivision(guid)) << guid.toString().toUtf8();
    EXPECT_TRUE(compressed.isValid());
    VkGUID back;
    ASSERT_TRUE(compressed.expand(back));
    EXPECT_EQ(back, guid);
  }
}

// Every digit pair at every place: each of the eleven pairs of digits takes
// every value it can hold (all 12 bits, but the first pair's 8), once with
// the other digits zero and once with them all set, so that a pair read
// from the wrong bits or a wrong entry of a table shows.
TEST(CompressedGuid, EveryDigitPairAtEveryPlace) {
  for (int pair = 0; pair < 11; ++pair) {
    const int shift = 6 * (20 - 2 * pair);
    const unsigned values = pair == 0 ? 256 : 4096;
    for (unsigned v = 0; v < values; ++v) {
      for (const bool othersSet : {false, true}) {
        unsigned __int128 n = static_cast<unsigned __int128>(v) << shift;
        if (othersSet) n |= ~(static_cast<unsigned __int128>(values - 1) << shift);
        std::array<std::uint8_t, 16> bytes{};
        for (int i = 15; i >= 0; --i, n >>= 8)
          bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n);
        const VkGUID guid(bytes);
        ASSERT_EQ(CompressedGUID(guid).view(), byDivision(guid)) << "pair " << pair << " value " << v;
      }
    }
  }
}

TEST(CompressedGuid, KnownValues) {
  VkGUID zero;
  EXPECT_EQ(CompressedGUID(zero).view(), "0000000000000000000000");
  VkGUID ones(std::array<std::uint8_t, 16>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(CompressedGUID(ones).view(), "3$$$$$$$$$$$$$$$$$$$$$");
  VkGUID parsed;
  ASSERT_TRUE(VkGUID::parse(L"00000000-0000-0000-0000-000000000041", parsed));
  EXPECT_EQ(CompressedGUID(parsed).view(), "0000000000000000000011");
}

TEST(CompressedGuid, Validity) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"2bF3Z6z750LBh$S_teyVCM", true},     {"3$$$$$$$$$$$$$$$$$$$$$", true},
      {"4bF3Z6z750LBh$S_teyVCM", false},  // first digit holds two bits only
      {"2bF3Z6z750LBh$S_teyVC", false},     {"2bF3Z6z750LBh$S_teyVCMx", false},
      {"2bF3Z6z750LBh-S_teyVCM", false},    {"", false},
      {"2bF3Z6z750LBh\xE4S_teyVCM", false},  // a byte beyond ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompressedGUID::isValid(c.text), c.valid) << c.text;
    CompressedGUID parsed;
    EXPECT_EQ(CompressedGUID::parse(c.text, parsed), c.valid) << c.text;
  }
  EXPECT_FALSE(CompressedGUID().isValid());
  EXPECT_TRUE(CompressedGUID().isEmpty());
  VkGUID out;
  EXPECT_FALSE(CompressedGUID("not-a-guid").expand(out));
}

TEST(CompressedGuid, GenerateGivesValidVersion4Ids) {
  const CompressedGUID a = CompressedGUID::generate();
  const CompressedGUID b = CompressedGUID::generate();
  EXPECT_TRUE(a.isValid());
  EXPECT_NE(a, b);
  VkGUID guid;
  ASSERT_TRUE(a.expand(guid));
  EXPECT_EQ(guid.bytes()[6] >> 4, 4);
  EXPECT_EQ(guid.bytes()[8] >> 6, 2);
}

}  // namespace
}  // namespace VkDAI
