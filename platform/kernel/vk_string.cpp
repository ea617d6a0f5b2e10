#include "kernel/vk_string.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>

const VkString VkString::kEmpty;
const VkAnsiString VkAnsiString::kEmpty;

char32_t vkFoldCase(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // Latin-1 capitals, except the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // Latin Extended-A pairs capital/small, with the odd ranges that shift by one.
  if (c >= 0x100 && c <= 0x137) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  // Greek and Cyrillic capitals.
  if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2)) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

namespace {

char32_t upperOf(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t(1);
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// Narrow texts fold only their ASCII letters: their bytes are UTF-8, and
// the platform's narrow names (entities, enumerations) are ASCII.
char32_t foldNarrow(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char32_t>(c + 32) : static_cast<unsigned char>(c);
}

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

int vkICompare(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t x = vkFoldCase(static_cast<char32_t>(a[i]));
    const char32_t y = vkFoldCase(static_cast<char32_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int vkICompare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t x = foldNarrow(a[i]);
    const char32_t y = foldNarrow(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class D, class C>
D& VkStringT<D, C>::makeUpper() {
  for (auto& c : m_text) {
    if constexpr (sizeof(C) == 1) {
      if (c >= 'a' && c <= 'z') c = static_cast<C>(c - 32);
    } else {
      c = static_cast<C>(upperOf(static_cast<char32_t>(c)));
    }
  }
  return self();
}

template <class D, class C>
D& VkStringT<D, C>::makeLower() {
  for (auto& c : m_text) {
    if constexpr (sizeof(C) == 1) {
      c = static_cast<C>(foldNarrow(c));
    } else {
      c = static_cast<C>(vkFoldCase(static_cast<char32_t>(c)));
    }
  }
  return self();
}

template <class D, class C>
D& VkStringT<D, C>::trimLeft() {
  std::size_t i = 0;
  while (i < m_text.size() && isSpace(static_cast<char32_t>(m_text[i]))) ++i;
  m_text.erase(0, i);
  return self();
}

template <class D, class C>
D& VkStringT<D, C>::trimRight() {
  std::size_t n = m_text.size();
  while (n > 0 && isSpace(static_cast<char32_t>(m_text[n - 1]))) --n;
  m_text.resize(n);
  return self();
}

template <class D, class C>
int VkStringT<D, C>::replace(View from, View to) {
  if (from.empty()) return 0;
  int count = 0;
  StdString out;
  std::size_t start = 0;
  for (std::size_t p = m_text.find(from); p != StdString::npos; p = m_text.find(from, start)) {
    out.append(m_text, start, p - start);
    out.append(to);
    start = p + from.size();
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_text, start, StdString::npos);
  m_text.swap(out);
  return count;
}

template <class D, class C>
int VkStringT<D, C>::replace(C from, C to) {
  int count = 0;
  for (auto& c : m_text) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

template <class D, class C>
int VkStringT<D, C>::remove(C c) {
  const auto before = m_text.size();
  std::erase(m_text, c);
  return static_cast<int>(before - m_text.size());
}

template class VkStringT<VkString, wchar_t>;
template class VkStringT<VkAnsiString, char>;

char32_t vkNextCodePoint(std::string_view s, std::size_t& i) {
  constexpr char32_t kReplacement = 0xFFFD;
  const unsigned char b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t c = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07;
    extra = 3;
  } else {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  static constexpr char32_t kMinOfLength[] = {0, 0x80, 0x800, 0x10000};
  if (c < kMinOfLength[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

namespace {

// Writes the code point as UTF-8 (U+FFFD for a surrogate or a value beyond
// U+10FFFF) and returns the end of what it wrote, at most four bytes.
char* putUtf8(char32_t c, char* out) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The lone surrogates that stand for the raw bytes 0x80..0xFF of a file name.
constexpr char32_t kRawByteBase = 0xDC00;
constexpr char32_t kFirstRawByte = kRawByteBase + 0x80, kLastRawByte = kRawByteBase + 0xFF;

// Wide texts are narrowed a block of sixteen characters at a time: the plain
// loop is left unvectorised (the bytes written might overlap the text), and
// every text written to a model passes here.
constexpr std::size_t kAsciiBlock = 16;

// Writes the block's characters as bytes to out and returns their bits ORed:
// below 0x80 when all of them are ASCII, which are then written as they are.
// (The saturating packs keep each ASCII character and make something else
// of any other, which the bits show.)
std::uint32_t narrowBlock(const wchar_t* in, char* out) {
#if defined(__SSE2__)
  if constexpr (sizeof(wchar_t) == 4) {
    const auto* words = reinterpret_cast<const __m128i*>(in);
    const __m128i a = _mm_loadu_si128(words), b = _mm_loadu_si128(words + 1);
    const __m128i c = _mm_loadu_si128(words + 2), d = _mm_loadu_si128(words + 3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
    const __m128i bits = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), bits);
    return lanes[0] | lanes[1] | lanes[2] | lanes[3];
  }
#endif
  std::uint32_t seen = 0;
  for (std::size_t k = 0; k < kAsciiBlock; ++k) {
    seen |= static_cast<std::uint32_t>(in[k]);
    out[k] = static_cast<char>(in[k]);
  }
  return seen;
}

// Like narrowBlock for the fewer than a block's characters at a text's end.
std::uint32_t narrowTail(const wchar_t* in, std::size_t count, char* out) {
  std::uint32_t seen = 0;
  for (std::size_t k = 0; k < count; ++k) {
    seen |= static_cast<std::uint32_t>(in[k]);
    out[k] = static_cast<char>(in[k]);
  }
  return seen;
}

// vkUtf8FromWideInto, with the raw bytes of a file name written back as
// bytes when asked.
std::size_t encodeWide(std::wstring_view s, bool rawBytes, char* out) {
  char* at = out;
  std::size_t i = 0;
  bool asciiSoFar = true;  // a raw byte too takes one byte: the length does not tell
  while (i < s.size()) {
    // Most texts are ASCII all through, and the others mostly: their ASCII
    // runs go a block at a time, one byte a character.
    if (i + kAsciiBlock <= s.size()) {
      if (narrowBlock(s.data() + i, at) < 0x80) {
        i += kAsciiBlock;
        at += kAsciiBlock;
        continue;
      }
    } else if (asciiSoFar) {
      // The end of a text ASCII so far, most texts being short: the last
      // block again where there is one (its start is written already, with
      // the same bytes), else its characters in one loop, and the one by
      // one walk below only for an end that is not all ASCII.
      const std::size_t rest = s.size() - i;
      const bool ascii = s.size() >= kAsciiBlock ? narrowBlock(s.data() + s.size() - kAsciiBlock,
                                                               out + s.size() - kAsciiBlock) < 0x80
                                                 : narrowTail(s.data() + i, rest, at) < 0x80;
      if (ascii) return s.size();
    }
    // The block (or the end) holds another character: its characters one by one.
    asciiSoFar = false;
    const std::size_t blockEnd = std::min(s.size(), i + kAsciiBlock);
    for (; i < blockEnd; ++i) {
      char32_t c = static_cast<char32_t>(s[i]);
      if (c < 0x80) {
        *at++ = static_cast<char>(c);
        continue;
      }
      // A wide text from a 16-bit source may carry surrogate pairs: join them.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) {
        const char32_t low = static_cast<char32_t>(s[i + 1]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      if (rawBytes && c >= kFirstRawByte && c <= kLastRawByte) {
        *at++ = static_cast<char>(c - kRawByteBase);
      } else {
        at = putUtf8(c, at);
      }
    }
  }
  return static_cast<std::size_t>(at - out);
}

std::string utf8FromWide(std::wstring_view s, bool rawBytes) {
  std::string out(s.size(), '\0');
  if (vkNarrowAscii(s, out.data())) return out;
  // Room for the longest form, then a string of the length written.
  std::string encoded(kMaxUtf8PerWide * s.size(), '\0');
  return std::string(encoded.data(), encodeWide(s, rawBytes, encoded.data()));
}

}  // namespace

void vkAppendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, putUtf8(c, bytes));
}

bool vkNarrowAscii(std::wstring_view s, char* out) {
  // No early exit, so that the loop runs on whole blocks of characters.
  std::uint32_t seen = 0;
  std::size_t i = 0;
  for (; i + kAsciiBlock <= s.size(); i += kAsciiBlock) seen |= narrowBlock(s.data() + i, out + i);
  for (; i < s.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(s[i]);
    seen |= c;
    out[i] = static_cast<char>(c);
  }
  return seen < 0x80;
}

std::size_t vkUtf8FromWideInto(std::wstring_view s, char* out) {
  return encodeWide(s, false, out);
}

std::string vkUtf8FromWide(std::wstring_view s) {
  return utf8FromWide(s, false);
}

std::wstring vkWideFromUtf8(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(static_cast<wchar_t>(vkNextCodePoint(s, i)));
  return out;
}

VkString::VkString(const VkAnsiString& s, VkCodePageId) : VkStringT(vkWideFromUtf8(s.view())) {}
VkString VkString::fromUtf8(std::string_view s) {
  return VkString(vkWideFromUtf8(s));
}
std::string VkString::toUtf8() const {
  return vkUtf8FromWide(m_text);
}
VkString VkString::fromFileName(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t start = i;
    char32_t c = vkNextCodePoint(bytes, i);
    if (c == 0xFFFD && bytes.substr(start, 3) != "\xEF\xBF\xBD")
      c = kRawByteBase + static_cast<unsigned char>(bytes[start]);
    out.push_back(static_cast<wchar_t>(c));
  }
  return VkString(std::move(out));
}
std::string VkString::toFileName() const {
  return utf8FromWide(m_text, true);
}
VkAnsiString::VkAnsiString(const VkString& s, VkCodePageId) : VkStringT(vkUtf8FromWide(s.view())) {}
