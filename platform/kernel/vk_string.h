#pragma once
// The platform's texts: VkString holds wide characters (BIM names, parameter
// values, messages), VkAnsiString narrow ones (IFC entity, type and
// enumeration names, file contents). Narrow texts are UTF-8; converting between
// the two loses no character.
//
// Both are values (copying copies the text), compare case-sensitively with the
// operators and case-insensitively with iCompare, and format like printf
// (see vk_format.h): str.format(L"%ls has %d items", name, n).

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "kernel/vk_format.h"

// Code page of a narrow text. Every narrow text of the platform is UTF-8; the
// identifiers exist so that callers can say which conversion they mean.
enum VkCodePageId : int {
  kVkCpUndefined = 0,
  kVkCpUtf8 = 45,
};

// Case folding of one character for case-insensitive comparison (Latin,
// Greek and Cyrillic letters; other characters fold to themselves).
char32_t vkFoldCase(char32_t c);
// Case-insensitive comparison of two texts: negative, 0 or positive.
int vkICompare(std::wstring_view a, std::wstring_view b);
int vkICompare(std::string_view a, std::string_view b);

template <class Derived, class CharT>
class VkStringT {
 public:
  using Char = CharT;
  using StdString = std::basic_string<CharT>;
  using View = std::basic_string_view<CharT>;
  static constexpr int kNotFound = -1;

  VkStringT() = default;
  VkStringT(const CharT* s) : m_text(s ? s : View()) {}
  VkStringT(const CharT* s, std::size_t n) : m_text(s, n) {}
  VkStringT(StdString s) : m_text(std::move(s)) {}
  VkStringT(View s) : m_text(s) {}
  VkStringT(CharT c, std::size_t count) : m_text(count, c) {}

  const CharT* c_str() const { return m_text.c_str(); }
  const StdString& str() const { return m_text; }
  View view() const { return m_text; }
  operator View() const { return m_text; }
  std::size_t length() const { return m_text.size(); }
  bool isEmpty() const { return m_text.empty(); }
  void empty() { m_text.clear(); }
  CharT getAt(std::size_t i) const { return i < m_text.size() ? m_text[i] : CharT(0); }
  CharT operator[](std::size_t i) const { return getAt(i); }
  void setAt(std::size_t i, CharT c) {
    if (i < m_text.size()) m_text[i] = c;
  }

  // Case-sensitive comparison: negative, 0 or positive.
  int compare(View other) const { return View(m_text).compare(other); }
  // Case-insensitive comparison.
  int iCompare(View other) const { return vkICompare(View(m_text), other); }
  bool iEquals(View other) const { return iCompare(other) == 0; }

  friend bool operator==(const Derived& a, const Derived& b) { return a.m_text == b.m_text; }
  friend bool operator==(const Derived& a, const CharT* b) { return a.view() == View(b ? b : View()); }
  friend std::strong_ordering operator<=>(const Derived& a, const Derived& b) {
    return a.m_text <=> b.m_text;
  }

  Derived& operator+=(View s) {
    m_text.append(s);
    return self();
  }
  Derived& operator+=(const CharT* s) {
    if (s) m_text.append(s);
    return self();
  }
  Derived& operator+=(CharT c) {
    m_text.push_back(c);
    return self();
  }
  friend Derived operator+(const Derived& a, View b) {
    Derived r(a);
    r += b;
    return r;
  }
  friend Derived operator+(const Derived& a, const CharT* b) {
    Derived r(a);
    r += b;
    return r;
  }
  friend Derived operator+(const CharT* a, const Derived& b) {
    Derived r(a);
    r += b.view();
    return r;
  }
  friend Derived operator+(const Derived& a, CharT b) {
    Derived r(a);
    r += b;
    return r;
  }

  // Positions are indices into the text; kNotFound when absent.
  int find(CharT c, std::size_t start = 0) const { return pos(m_text.find(c, start)); }
  int find(View s, std::size_t start = 0) const { return pos(m_text.find(s, start)); }
  int reverseFind(CharT c) const { return pos(m_text.rfind(c)); }
  int findOneOf(View chars) const { return pos(m_text.find_first_of(chars)); }
  bool startsWith(View s) const { return View(m_text).starts_with(s); }
  bool endsWith(View s) const { return View(m_text).ends_with(s); }

  Derived left(std::size_t n) const { return Derived(m_text.substr(0, n)); }
  Derived right(std::size_t n) const {
    return Derived(n >= m_text.size() ? m_text : m_text.substr(m_text.size() - n));
  }
  Derived mid(std::size_t start, std::size_t n = StdString::npos) const {
    return start >= m_text.size() ? Derived() : Derived(m_text.substr(start, n));
  }

  Derived& makeUpper();
  Derived& makeLower();
  Derived& trimLeft();
  Derived& trimRight();
  Derived& trim() {
    trimRight();
    return trimLeft();
  }
  // Replaces every occurrence; returns how many were replaced.
  int replace(View from, View to);
  int replace(CharT from, CharT to);
  // Removes every occurrence of the character; returns how many were removed.
  int remove(CharT c);

  // Replaces the text by the formatted one (printf rules, see vk_format.h).
  template <class... Args>
  Derived& format(const CharT* fmt, const Args&... args) {
    m_text.clear();
    return appendFormat(fmt, args...);
  }
  template <class... Args>
  Derived& appendFormat(const CharT* fmt, const Args&... args) {
    const VkFormatArg packed[sizeof...(Args) + 1] = {vkFormatArg(args)..., VkFormatArg{}};
    vkFormatAppendTyped(m_text, fmt, packed, sizeof...(Args));
    return self();
  }
  Derived& formatV(const CharT* fmt, va_list args) {
    m_text.clear();
    vkFormatAppendV(m_text, fmt, args);
    return self();
  }
  template <class... Args>
  static Derived formatted(const CharT* fmt, const Args&... args) {
    Derived r;
    r.appendFormat(fmt, args...);
    return r;
  }

 protected:
  StdString m_text;

 private:
  static int pos(std::size_t p) { return p == StdString::npos ? kNotFound : static_cast<int>(p); }
  Derived& self() { return static_cast<Derived&>(*this); }
};

class VkAnsiString;

class VkString : public VkStringT<VkString, wchar_t> {
 public:
  using VkStringT::VkStringT;
  VkString() = default;
  // Decodes a narrow text of the given code page (UTF-8 for every code page).
  explicit VkString(const VkAnsiString& s, VkCodePageId cp = kVkCpUtf8);
  static VkString fromUtf8(std::string_view s);
  std::string toUtf8() const;
  // File names are bytes on Linux, not texts: a name is decoded as UTF-8
  // but each byte that is no part of valid UTF-8 is kept as the lone
  // surrogate U+DC80 + byte, which toFileName turns back into that byte, so
  // that every name reaches the file system unchanged.
  static VkString fromFileName(std::string_view bytes);
  std::string toFileName() const;

  static const VkString kEmpty;
};

class VkAnsiString : public VkStringT<VkAnsiString, char> {
 public:
  using VkStringT::VkStringT;
  VkAnsiString() = default;
  // Encodes a wide text in the given code page (UTF-8 for every code page).
  explicit VkAnsiString(const VkString& s, VkCodePageId cp = kVkCpUtf8);

  static const VkAnsiString kEmpty;
};

std::string vkUtf8FromWide(std::wstring_view s);
// Writes the wide text's characters as bytes to out (room for s.size()),
// which is its UTF-8 form when every character is ASCII; false otherwise
// (out then holds no meaningful text).
bool vkNarrowAscii(std::wstring_view s, char* out);
// The most bytes the UTF-8 form of one wide character takes.
inline constexpr std::size_t kMaxUtf8PerWide = 4;
// Writes the UTF-8 form of the wide text, as vkUtf8FromWide gives it, to out
// (room for kMaxUtf8PerWide * s.size() bytes) and returns the bytes written:
// for callers that convert into a buffer of their own.
std::size_t vkUtf8FromWideInto(std::wstring_view s, char* out);
std::wstring vkWideFromUtf8(std::string_view s);

// The code point of the UTF-8 sequence at s[i], moving i past it; an invalid
// sequence (cut off, over-long, a surrogate, beyond U+10FFFF) gives U+FFFD
// and moves one byte.
char32_t vkNextCodePoint(std::string_view s, std::size_t& i);
// Appends a code point as UTF-8; a surrogate or a value beyond U+10FFFF
// becomes U+FFFD.
void vkAppendUtf8(std::string& out, char32_t cp);

// Texts format through their characters.
template <class S>
struct VkFormatArgOf<S, std::enable_if_t<std::is_same_v<S, VkString> || std::is_same_v<S, VkAnsiString> ||
                                         std::is_same_v<S, std::wstring> || std::is_same_v<S, std::string>>> {
  static VkFormatArg make(const S& s) { return vkFormatArg(s.c_str()); }
};

template <>
struct std::hash<VkString> {
  std::size_t operator()(const VkString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
template <>
struct std::hash<VkAnsiString> {
  std::size_t operator()(const VkAnsiString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// Orders texts without regard to case, for maps keyed by names.
struct VkStringLessNoCase {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return vkICompare(a, b) < 0; }
  bool operator()(std::string_view a, std::string_view b) const { return vkICompare(a, b) < 0; }
};
