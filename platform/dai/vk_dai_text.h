#pragma once
// ASCII case folding for schema names. EXPRESS names are ASCII and compare
// without regard to case; these helpers fold only A-Z, so they are cheap
// enough for a lookup per created instance.

#include <cstddef>
#include <string>
#include <string_view>

namespace VkDAI {

inline char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline int asciiICompare(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(asciiLower(a[i]));
    const unsigned char y = static_cast<unsigned char>(asciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
inline bool asciiIEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && asciiICompare(a, b) == 0;
}

inline std::string asciiLowerCopy(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = asciiLower(c);
  return r;
}
inline std::string asciiUpperCopy(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = asciiUpper(c);
  return r;
}

// Hash and equality for maps keyed by names without regard to case.
struct AsciiIHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    std::size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(asciiLower(c))) * 1099511628211ull;
    return h;
  }
};
struct AsciiIEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return asciiIEquals(a, b); }
};

}  // namespace VkDAI
