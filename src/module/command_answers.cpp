#include "module/command_answers.h"

#include <charconv>
#include <climits>
#include <cwchar>
#include <vector>

#include "kernel/vk_error.h"
#include "kernel/vk_time_stamp.h"

namespace WQ_IFCEXPORT {

namespace {

std::vector<VkString> splitAt(const VkString& text, wchar_t separator) {
  std::vector<VkString> pieces;
  std::size_t start = 0;
  for (;;) {
    const int end = text.find(separator, start);
    if (end == VkString::kNotFound) {
      pieces.push_back(text.mid(start));
      return pieces;
    }
    pieces.push_back(text.mid(start, static_cast<std::size_t>(end) - start));
    start = static_cast<std::size_t>(end) + 1;
  }
}

// The whole piece as a 64-bit handle: digits with an optional '-', within
// the range of a signed or an unsigned 64-bit number.
bool parseHandle(const std::string& digits, std::uint64_t& handle) {
  if (digits.empty()) return false;
  const char* first = digits.data();
  const char* last = first + digits.size();
  if (digits[0] == '-') {
    std::int64_t negative = 0;
    const auto r = std::from_chars(first, last, negative);
    if (r.ec != std::errc() || r.ptr != last) return false;
    handle = static_cast<std::uint64_t>(negative);
    return true;
  }
  const auto r = std::from_chars(first, last, handle);
  return r.ec == std::errc() && r.ptr == last;
}

// The leading decimal number of a text as the C library reads it, limited to
// the 32-bit range; 0 when the text starts with no number.
int leadingInt(const VkString& text) {
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

VkArray<std::uint64_t> parseIdList(const VkString& text) {
  VkArray<std::uint64_t> ids;
  for (VkString piece : splitAt(text, L';')) {
    piece.trim();
    if (piece.isEmpty()) continue;
    std::uint64_t handle = 0;
    if (!parseHandle(piece.toUtf8(), handle)) {
      throw VkError(eInvalidInput, L"\"" + piece + L"\" is not an element ID");
    }
    ids.append(handle);
  }
  return ids;
}

std::int64_t parseEditionDate(const VkString& text) {
  VkTimeStamp date;
  if (text.find(L'.') != VkString::kNotFound) {
    const std::vector<VkString> pieces = splitAt(text, L'.');
    date.setDay(leadingInt(pieces[0]));
    if (pieces.size() > 1) date.setMonth(leadingInt(pieces[1]));
    if (pieces.size() > 2) date.setYear(leadingInt(pieces[2]));
  }
  return date.packedValue();
}

VkArray<VkString> splitExcludeList(const VkString& text) {
  // "IfcWall; IfcSlab" names two classes; an empty answer names none.
  VkArray<VkString> classes;
  for (VkString piece : splitAt(text, L';')) {
    piece.trim();
    if (!piece.isEmpty()) classes.append(piece);
  }
  return classes;
}

}  // namespace WQ_IFCEXPORT
