#include "dai/vk_dai_step_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "kernel/vk_string.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VkDAI::detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kHex[] = "0123456789ABCDEF";

void appendHex(TextOut& out, char32_t value, int digits) {
  char buf[8];
  for (int k = digits - 1; k >= 0; --k) {
    buf[k] = kHex[value & 0xF];
    value >>= 4;
  }
  out.append(std::string_view(buf, static_cast<std::size_t>(digits)));
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool readHex(std::string_view s, std::size_t at, int digits, char32_t& value) {
  if (at + static_cast<std::size_t>(digits) > s.size()) return false;
  value = 0;
  for (int k = 0; k < digits; ++k) {
    const int h = hexValue(s[at + k]);
    if (h < 0) return false;
    value = (value << 4) | static_cast<char32_t>(h);
  }
  return true;
}

// The characters that stand for themselves in a STEP string: printable
// ASCII but the quote and the backslash.
bool isPlain(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '\'' && c != '\\';
}

#if defined(__SSE2__)
// One bit per byte of the sixteen, set for a plain one. The compares are
// signed: bytes of 0x80 and beyond are negative, so below the space.
unsigned plainBits(__m128i bytes) {
  const __m128i printable =
      _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7F)));
  const __m128i special =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, printable)));
}
unsigned plainBits16(const char* at) {
  return plainBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}
// The upper eight bytes read as zeros, which are not plain.
unsigned plainBits8(const char* at) {
  return plainBits(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
}
#endif

// The length of the run of plain characters that starts at i. Every text
// written passes here, most of them short and plain all through (GlobalIds,
// names): sixteen bytes at a time, then the text's last sixteen (or eight)
// bytes once more for its end, the byte that ends a run found from the bits
// rather than one byte at a time. Only a text of fewer than eight bytes is
// walked byte by byte.
std::size_t plainRun(std::string_view s, std::size_t i) {
  const char* const data = s.data();
  const std::size_t size = s.size();
  std::size_t j = i;
#if defined(__SSE2__)
  // The run from j, given the bits of a block that starts at or before j
  // (the text's last block overlaps what was looked at already): the bits
  // shifted in from beyond the block are zeros, not plain, so a run ends at
  // the block's end at the latest.
  const auto runFrom = [&](unsigned bits, std::size_t blockStart) {
    return j + static_cast<std::size_t>(std::countr_one(bits >> (j - blockStart))) - i;
  };
  for (; j + 16 <= size; j += 16) {
    const unsigned bits = plainBits16(data + j);
    if (bits != 0xFFFF) return runFrom(bits, j);
  }
  if (j == size) return j - i;
  if (size >= 16) return runFrom(plainBits16(data + size - 16), size - 16);
  if (j + 8 <= size) {
    const unsigned bits = plainBits8(data + j);
    if (bits != 0xFF) return runFrom(bits, j);
    j += 8;
    if (j == size) return j - i;
  }
  if (size >= 8) return runFrom(plainBits8(data + size - 8), size - 8);
#endif
  while (j < size && isPlain(static_cast<unsigned char>(data[j]))) ++j;
  return j - i;
}

// Whole numbers below 10^15 (0., 1., 3000.) are the commonest reals of a
// model: written as integers, several times faster, with the text the
// shortest form gives them, which writes them without an exponent unless
// the exponent form is shorter (1e+05 for 100000: left to the caller).
bool appendWholeReal(TextOut& out, double value) {
  if (!(value > -1e15 && value < 1e15)) return false;
  const auto whole = static_cast<long long>(value);
  if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value))) return false;
  constexpr std::size_t kMost = 24;
  char* const begin = out.room(kMost);
  char* const end = std::to_chars(begin, begin + kMost - 1, whole).ptr;
  const char* const first = begin + (whole < 0 ? 1 : 0);
  const auto digits = end - first;
  const char* last = end;
  while (last - first > 1 && last[-1] == '0') --last;
  const auto significant = last - first;
  // d.dde+XX: the significant digits, a point when there are several, and
  // four characters of exponent (below 10^15 it has two digits).
  if (digits > significant + (significant > 1 ? 1 : 0) + 4) return false;
  *end = '.';
  out.advance(end + 1);
  return true;
}

}  // namespace

// The shortest text that reads back as the value, in STEP form: a mantissa
// that always has its point ("3." for 3) and an upper-case exponent.
void appendReal(TextOut& out, double value) {
  if (appendWholeReal(out, value)) return;
  constexpr std::size_t kMost = 40;
  char* const begin = out.room(kMost);
  char* end = std::to_chars(begin, begin + kMost - 1, value).ptr;
  // An exponent has two or three digits (e+05, e-308): its 'e' is the
  // fourth or fifth character from the end, and no other character there
  // is one. Only the mantissa before it is searched for the point.
  const auto length = end - begin;
  char* exponent = end;
  if (length >= 4 && end[-4] == 'e') {
    exponent = end - 4;
  } else if (length >= 5 && end[-5] == 'e') {
    exponent = end - 5;
  }
  if (exponent != end) *exponent = 'E';
  if (!std::memchr(begin, '.', static_cast<std::size_t>(exponent - begin))) {
    std::memmove(exponent + 1, exponent, static_cast<std::size_t>(end - exponent));
    *exponent = '.';
    ++end;
  }
  out.advance(end);
}

void appendInteger(TextOut& out, long long value) {
  constexpr std::size_t kMost = 24;
  char* const begin = out.room(kMost);
  out.advance(std::to_chars(begin, begin + kMost, value).ptr);
}

namespace {

// A text with characters to escape, or one too long for a buffer's room:
// run by run.
[[gnu::noinline]] void appendEscapedString(TextOut& out, std::string_view s) {
  enum class Mode { kPlain, kX2, kX4 } mode = Mode::kPlain;
  const auto switchTo = [&](Mode wanted) {
    if (mode == wanted) return;
    if (mode != Mode::kPlain) out.append("\\X0\\");
    if (wanted == Mode::kX2) out.append("\\X2\\");
    if (wanted == Mode::kX4) out.append("\\X4\\");
    mode = wanted;
  };
  out.put('\'');
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
      switchTo(Mode::kPlain);
      if (c == '\'') {
        out.append("''");
        ++i;
      } else if (c == '\\') {
        out.append("\\\\");
        ++i;
      } else {
        // A run of characters that stand for themselves goes out in one piece.
        const std::size_t run = plainRun(s, i);
        out.append(s.substr(i, run));
        i += run;
      }
      continue;
    }
    const char32_t cp = vkNextCodePoint(s, i);
    if (cp < 0x10000) {
      switchTo(Mode::kX2);
      appendHex(out, cp, 4);
    } else {
      switchTo(Mode::kX4);
      appendHex(out, cp, 8);
    }
  }
  switchTo(Mode::kPlain);
  out.put('\'');
}

}  // namespace

// Most texts (names, GlobalIds) are printable ASCII alone: one copy, in the
// room a buffer has. The escaping is a function of its own (kept out of
// line), so that this path saves and restores none of what it needs.
void appendStepString(TextOut& out, std::string_view s) {
  if (s.size() + 2 > TextOut::kChunk || plainRun(s, 0) != s.size()) {
    appendEscapedString(out, s);
    return;
  }
  char* const at = out.room(s.size() + 2);
  at[0] = '\'';
  std::memcpy(at + 1, s.data(), s.size());
  at[s.size() + 1] = '\'';
  out.advance(at + s.size() + 2);
}

void StoredTextForms::append(TextOut& out, std::string_view stored) {
  constexpr std::size_t kSlots = 256;
  if (!m_forms) m_forms = std::make_unique<Form[]>(kSlots);
  const auto place = reinterpret_cast<std::uintptr_t>(stored.data());
  Form& form = m_forms[(place * 0x9E3779B97F4A7C15u) >> 56];
  static_assert(kSlots == 256, "the slot is the hash's top byte");
  if (form.at != stored.data() || form.size != stored.size()) {
    m_encoded.clear();
    appendStepString(m_encoded, stored);
    form.text.assign(m_encoded.text());
    form.at = stored.data();
    form.size = stored.size();
  }
  out.append(form.text);
}

bool decodeStepString(std::string_view s, std::string& utf8, const char*& error) {
  utf8.clear();
  char32_t pendingHigh = 0;  // a high surrogate waiting for its low half
  const auto emit16 = [&](char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (pendingHigh) vkAppendUtf8(utf8, kReplacement);
      pendingHigh = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      vkAppendUtf8(utf8,
                   pendingHigh ? 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00) : kReplacement);
      pendingHigh = 0;
      return;
    }
    if (pendingHigh) vkAppendUtf8(utf8, kReplacement);
    pendingHigh = 0;
    vkAppendUtf8(utf8, unit);
  };
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\'') {
      // Only doubled quotes reach here; the tokenizer ends a string at a single one.
      utf8.push_back('\'');
      i += (i + 1 < s.size() && s[i + 1] == '\'') ? 2 : 1;
      continue;
    }
    if (c != '\\') {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) {
        utf8.push_back(c);
        ++i;
      } else {
        // Raw bytes are not allowed in STEP, but files have them: keep valid
        // UTF-8, read anything else as ISO 8859-1.
        std::size_t j = i;
        vkNextCodePoint(s, j);
        if (j == i + 1) {
          vkAppendUtf8(utf8, b);
          ++i;
        } else {
          utf8.append(s.substr(i, j - i));
          i = j;
        }
      }
      continue;
    }
    const std::string_view rest = s.substr(i);
    if (rest.starts_with("\\\\")) {
      utf8.push_back('\\');
      i += 2;
    } else if (rest.starts_with("\\X2\\") || rest.starts_with("\\X4\\")) {
      const int digits = rest[2] == '2' ? 4 : 8;
      i += 4;
      while (!s.substr(i).starts_with("\\X0\\")) {
        char32_t v;
        if (!readHex(s, i, digits, v)) {
          error = "unterminated or malformed \\X2\\ or \\X4\\ escape";
          return false;
        }
        if (digits == 4) {
          emit16(v);
        } else {
          vkAppendUtf8(utf8, v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF) ? v : kReplacement);
        }
        i += static_cast<std::size_t>(digits);
      }
      i += 4;
      if (pendingHigh) vkAppendUtf8(utf8, kReplacement);
      pendingHigh = 0;
    } else if (rest.starts_with("\\X\\")) {
      char32_t v;
      if (!readHex(s, i + 3, 2, v)) {
        error = "malformed \\X\\ escape";
        return false;
      }
      vkAppendUtf8(utf8, v);
      i += 5;
    } else if (rest.starts_with("\\S\\") && rest.size() >= 4) {
      vkAppendUtf8(utf8, static_cast<unsigned char>(rest[3]) + 0x80u);
      i += 4;
    } else if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\' && rest[2] >= 'A' && rest[2] <= 'I') {
      i += 4;  // code page switch; \S\ is read as ISO 8859-1 in every page
    } else if (rest.starts_with("\\N\\")) {
      i += 3;  // end of a \X2\ or \X4\ run written by an older writer
    } else {
      error = "invalid escape sequence";
      return false;
    }
  }
  return true;
}

}  // namespace VkDAI::detail
