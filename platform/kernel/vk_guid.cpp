/*
 * Creates random identifiers and converts them to and from text. Both directions treat the bytes
 * in array order, so toString and parse undo each other.
 */
#include "kernel/vk_guid.h"

#include <random>

VkGUID VkGUID::generate() {
  // One engine per thread, so concurrent calls share no state.
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  std::array<std::uint8_t, 16> b{};
  for (int i = 0; i < 16; i += 8) {
    const std::uint64_t r = engine();
    for (int k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  // Bits fixed by the standard: version 4 in the high half of byte 6 (0xAB becomes 0x4B), the
  // variant in the top two bits of byte 8 (0xFF becomes 0xBF).
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  return VkGUID(b);
}

bool VkGUID::isNull() const {
  for (auto v : m_bytes) {
    if (v) return false;
  }
  return true;
}

VkString VkGUID::toString() const {
  static const wchar_t kHex[] = L"0123456789abcdef";
  VkString s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += L'-';
    s += kHex[m_bytes[i] >> 4];
    s += kHex[m_bytes[i] & 15];
  }
  return s;
}

bool VkGUID::parse(const VkString& text, VkGUID& out) {
  std::wstring_view t = text.view();
  if (t.size() == 38 && t.front() == L'{' && t.back() == L'}') t = t.substr(1, 36);
  if (t.size() != 36) return false;
  std::array<std::uint8_t, 16> b{};
  int n = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (t[i] != L'-') return false;
      continue;
    }
    const wchar_t c = t[i];
    int v;
    if (c >= L'0' && c <= L'9') {
      v = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
      v = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
      v = c - L'A' + 10;
    } else {
      return false;
    }
    // n counts hex digits; an even one fills the high half of its byte.
    b[n / 2] = static_cast<std::uint8_t>(b[n / 2] | (n % 2 ? v : v << 4));
    ++n;
  }
  // Reached only after all 32 digits were read; on failure out is unchanged.
  out = VkGUID(b);
  return true;
}
