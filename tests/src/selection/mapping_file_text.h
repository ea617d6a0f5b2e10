#pragma once
// Category mapping file contents for the tests: UTF-16 text in either byte
// order, with or without a byte order mark.

#include <string>

namespace WQ_IFCEXPORT::testing {

enum class Utf16 { kBigEndianWithMark, kLittleEndianWithMark, kBigEndian, kLittleEndian };

inline std::string utf16Bytes(const std::u16string& text, Utf16 form) {
  std::string bytes;
  const bool little = form == Utf16::kLittleEndianWithMark || form == Utf16::kLittleEndian;
  const auto put = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += little ? low : high;
    bytes += little ? high : low;
  };
  if (form == Utf16::kBigEndianWithMark || form == Utf16::kLittleEndianWithMark) put(0xFEFF);
  for (char16_t unit : text) put(unit);
  return bytes;
}

}  // namespace WQ_IFCEXPORT::testing
