#include "dai/vk_dai_guid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace VkDAI {

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// The digit of every byte, -1 for the bytes outside the alphabet: GlobalIds
// are checked once per instance written, so a search of the alphabet per
// character would cost more than the rest of the check.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kDigits[i])] = static_cast<std::int8_t>(i);
  return values;
}();

int digitValue(char c) {
  return kDigitValues[static_cast<unsigned char>(c)];
}

// The two digits of every 12-bit value: a GlobalId is written as eleven such
// pairs, one table read each, rather than as 22 digits divided out one by
// one. Every rooted instance is given a GlobalId, hundreds of thousands of
// them in a large run.
using DigitPair = std::array<char, 2>;
constexpr std::array<DigitPair, 4096> kDigitPairs = [] {
  std::array<DigitPair, 4096> pairs{};
  for (std::size_t v = 0; v < pairs.size(); ++v) pairs[v] = {kDigits[v / 64], kDigits[v % 64]};
  return pairs;
}();

void putPair(std::uint32_t value, char* out) {
  std::memcpy(out, kDigitPairs[value].data(), 2);
}

}  // namespace

void CompressedGUID::assign(const VkGUID& guid) {
  // One byte gives the first two digits, then five groups of three bytes
  // give two pairs each: 2 + 5 * 4 = 22.
  const auto& b = guid.bytes();
  putPair(b[0], m_text);
  for (int group = 0; group < 5; ++group) {
    const std::uint32_t v = (std::uint32_t{b[1 + 3 * group]} << 16) | (std::uint32_t{b[2 + 3 * group]} << 8) |
                            std::uint32_t{b[3 + 3 * group]};
    putPair(v >> 12, m_text + 2 + 4 * group);
    putPair(v & 0xFFF, m_text + 4 + 4 * group);
  }
  m_text[kLength] = '\0';
}

void CompressedGUID::assign(std::string_view text) {
  const std::size_t n = std::min(text.size(), kLength);
  std::memcpy(m_text, text.data(), n);
  std::memset(m_text + n, 0, sizeof m_text - n);
}

CompressedGUID CompressedGUID::generate() {
  return CompressedGUID(VkGUID::generate());
}

bool CompressedGUID::isValid(std::string_view text) {
  if (text.size() != kLength) return false;
  if (text[0] < '0' || text[0] > '3') return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return digitValue(c) >= 0; });
}

bool CompressedGUID::expand(VkGUID& out) const {
  if (!isValid()) return false;
  std::array<std::uint8_t, 16> b{};
  const auto group = [this](int first, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v * 64 + static_cast<std::uint32_t>(digitValue(m_text[first + i]));
    return v;
  };
  b[0] = static_cast<std::uint8_t>(group(0, 2));
  for (int g = 0; g < 5; ++g) {
    const std::uint32_t v = group(2 + 4 * g, 4);
    b[1 + 3 * g] = static_cast<std::uint8_t>(v >> 16);
    b[2 + 3 * g] = static_cast<std::uint8_t>(v >> 8);
    b[3 + 3 * g] = static_cast<std::uint8_t>(v);
  }
  out = VkGUID(b);
  return true;
}

bool CompressedGUID::parse(std::string_view text, CompressedGUID& out) {
  if (!isValid(text)) return false;
  out.assign(text);
  return true;
}

}  // namespace VkDAI
