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

// Writes value as `count` base-64 digits, most significant first.
void putDigits(std::uint32_t value, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = kDigits[value % 64];
    value /= 64;
  }
}

}  // namespace

void CompressedGUID::assign(const VkGUID& guid) {
  // One byte gives the first two digits, then five groups of three bytes
  // give four digits each: 2 + 5 * 4 = 22.
  const auto& b = guid.bytes();
  putDigits(b[0], 2, m_text);
  for (int group = 0; group < 5; ++group) {
    const std::uint32_t v = (std::uint32_t{b[1 + 3 * group]} << 16) | (std::uint32_t{b[2 + 3 * group]} << 8) |
                            std::uint32_t{b[3 + 3 * group]};
    putDigits(v, 4, m_text + 2 + 4 * group);
  }
  m_text[kLength] = '\0';
}

void CompressedGUID::assign(std::string_view text) {
  const std::size_t n = std::min(text.size(), kLength);
  std::memcpy(m_text, text.data(), n);
  m_text[n] = '\0';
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
