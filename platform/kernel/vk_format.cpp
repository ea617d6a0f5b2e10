/*
 * Formats printf-style text into narrow or wide strings with a single parser, formatWith,
 * instantiated for both character types. The parser pulls its arguments through ArgSource, which
 * reads either a C va_list or an array of tagged values. Numbers and pointers go to the C
 * library's snprintf with a rebuilt directive, while characters and texts are converted and padded
 * here. Results are appended, so what the output string already holds stays in front.
 */
#include "kernel/vk_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kernel/vk_string.h"

namespace {

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kMax, kSize, kPtrDiff, kLongDouble, kInt64 };

// Where the formatter takes its arguments from.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  virtual std::int64_t nextSigned(Length len) = 0;
  virtual std::uint64_t nextUnsigned(Length len) = 0;
  virtual double nextReal(Length len) = 0;
  // Exactly one of the two is set; both null for a null pointer argument.
  virtual void nextText(const char*& narrow, const wchar_t*& wide, bool wantWide) = 0;
  virtual const void* nextPointer() = 0;
};

// Each call takes the next variadic argument with the type that the directive names, so format and
// arguments must agree exactly. It works on its own copy of the list, and the caller still has to
// end the original.
class VaSource final : public ArgSource {
 public:
  explicit VaSource(va_list args) { va_copy(m_args, args); }
  ~VaSource() override { va_end(m_args); }
  std::int64_t nextSigned(Length len) override {
    switch (len) {
      case Length::kLong:
        return va_arg(m_args, long);
      case Length::kLongLong:
      case Length::kInt64:
        return va_arg(m_args, long long);
      case Length::kMax:
        return va_arg(m_args, intmax_t);
      case Length::kSize:
      case Length::kPtrDiff:
        return va_arg(m_args, ptrdiff_t);
      default:
        // char and short arrive here too: they are promoted to int when passed through "...", and
        // formatWith cuts them back.
        return va_arg(m_args, int);
    }
  }
  std::uint64_t nextUnsigned(Length len) override {
    switch (len) {
      case Length::kLong:
        return va_arg(m_args, unsigned long);
      case Length::kLongLong:
      case Length::kInt64:
        return va_arg(m_args, unsigned long long);
      case Length::kMax:
        return va_arg(m_args, uintmax_t);
      case Length::kSize:
      case Length::kPtrDiff:
        return va_arg(m_args, size_t);
      default:
        return va_arg(m_args, unsigned int);
    }
  }
  double nextReal(Length len) override {
    // Narrowed to double because the directive handed to snprintf carries no L.
    if (len == Length::kLongDouble) return static_cast<double>(va_arg(m_args, long double));
    return va_arg(m_args, double);
  }
  void nextText(const char*& narrow, const wchar_t*& wide, bool wantWide) override {
    narrow = nullptr;
    wide = nullptr;
    if (wantWide) {
      wide = va_arg(m_args, const wchar_t*);
    } else {
      narrow = va_arg(m_args, const char*);
    }
  }
  const void* nextPointer() override { return va_arg(m_args, const void*); }

 private:
  va_list m_args;
};

// Arguments packed by the typed front ends. A directive that does not fit its
// argument converts it; a missing argument reads as 0 or an empty text.
class TypedSource final : public ArgSource {
 public:
  TypedSource(const VkFormatArg* args, std::size_t count) : m_args(args), m_count(count) {}
  std::int64_t nextSigned(Length) override {
    const VkFormatArg* a = next();
    if (!a) return 0;
    switch (a->kind) {
      case VkFormatArg::kSigned:
        return a->i;
      case VkFormatArg::kUnsigned:
        return static_cast<std::int64_t>(a->u);
      case VkFormatArg::kReal:
        return static_cast<std::int64_t>(a->d);
      default:
        return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(a->ptr));
    }
  }
  // Keeps the 64-bit pattern, so -1 becomes the largest unsigned value until formatWith cuts it to
  // the directive's size.
  std::uint64_t nextUnsigned(Length len) override { return static_cast<std::uint64_t>(nextSigned(len)); }
  double nextReal(Length) override {
    const VkFormatArg* a = next();
    if (!a) return 0.0;
    switch (a->kind) {
      case VkFormatArg::kReal:
        return a->d;
      case VkFormatArg::kSigned:
        return static_cast<double>(a->i);
      case VkFormatArg::kUnsigned:
        return static_cast<double>(a->u);
      default:
        return 0.0;
    }
  }
  // The stored kind decides between narrow and wide, whatever the directive asked for. A number or
  // plain pointer leaves both null, which textOf prints as "(null)".
  void nextText(const char*& narrow, const wchar_t*& wide, bool) override {
    narrow = nullptr;
    wide = nullptr;
    const VkFormatArg* a = next();
    if (!a) {
      narrow = "";
    } else if (a->kind == VkFormatArg::kNarrowText) {
      narrow = a->narrow;
    } else if (a->kind == VkFormatArg::kWideText) {
      wide = a->wide;
    }
  }
  const void* nextPointer() override {
    const VkFormatArg* a = next();
    return a ? a->ptr : nullptr;
  }

 private:
  // Once the arguments run out the index stays put, and every later call yields null.
  const VkFormatArg* next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }
  const VkFormatArg* m_args;
  std::size_t m_count;
  std::size_t m_next = 0;
};

template <class C>
void appendAscii(std::basic_string<C>& out, const char* s, std::size_t n) {
  // Going through unsigned char keeps a byte above 127 from being sign-extended into a wrong wide
  // character.
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<C>(static_cast<unsigned char>(s[i])));
}

// One number formatted by the C library, however long the result.
template <class C, class V>
void appendPrintf(std::basic_string<C>& out, const std::string& spec, V value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  // Zero is a normal result, for example "%.0d" with the value 0, and a negative one is an
  // encoding error; neither appends anything.
  if (n <= 0) return;
  // snprintf returns the full length without the terminator, so 127 characters still fit in the
  // buffer. Printing 1e300 with "%f" takes 308, which goes the long way round with a second call.
  if (static_cast<std::size_t>(n) < sizeof small) {
    appendAscii(out, small, static_cast<std::size_t>(n));
    return;
  }
  std::string large(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(large.data(), large.size(), spec.c_str(), value);
  appendAscii(out, large.data(), static_cast<std::size_t>(n));
}

template <class C>
void appendPadded(std::basic_string<C>& out, const std::basic_string<C>& text, int width, bool leftAlign) {
  // Width counts elements of the output string, which are bytes in a narrow one. The text "ab" at
  // width 5 gets three blanks; a width of -1, meaning none, gets no padding.
  const int pad = width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0;
  if (!leftAlign) out.append(pad, C(' '));
  out.append(text);
  if (leftAlign) out.append(pad, C(' '));
}

template <class C>
std::basic_string<C> textOf(const char* narrow, const wchar_t* wide, int precision) {
  std::basic_string<C> t;
  if constexpr (sizeof(C) == sizeof(wchar_t)) {
    if (wide) {
      t = wide;
    } else if (narrow) {
      t = vkWideFromUtf8(narrow);
    } else {
      t = L"(null)";
    }
  } else {
    if (narrow) {
      t = narrow;
    } else if (wide) {
      t = vkUtf8FromWide(wide);
    } else {
      t = "(null)";
    }
  }
  // The cut comes after conversion and counts elements of the output string. The whole source text
  // is read first, so it must be terminated even when a precision is given.
  if (precision >= 0 && static_cast<std::size_t>(precision) < t.size()) t.resize(precision);
  return t;
}

// Widths and precisions are cut to a million characters, which no message
// needs and no number overflows.
constexpr std::int64_t kMaxCount = 1000000;

int clampedCount(std::int64_t n) {
  return static_cast<int>(std::min(n, kMaxCount));
}

// The decimal digits at p (moved past them); -1 when there are none.
template <class C>
int readCount(const C*& p) {
  if (!(*p >= C('0') && *p <= C('9'))) return -1;
  // Capping at every digit keeps n * 10 + 9 at or below 10,000,009, so a digit run of any length
  // can't overflow, while p still moves past all of it.
  std::int64_t n = 0;
  while (*p >= C('0') && *p <= C('9')) n = std::min(n * 10 + (*p++ - C('0')), kMaxCount);
  return static_cast<int>(n);
}

// Copies plain characters and handles one directive per round. Arguments are taken in the order
// width, precision, value, as C does, so a '*' uses one up before the value is read. Each
// directive leaves p on its conversion letter, and the loop's own step moves past it.
template <class C>
void formatWith(std::basic_string<C>& out, const C* fmt, ArgSource& src) {
  if (!fmt) return;
  for (const C* p = fmt; *p; ++p) {
    if (*p != C('%')) {
      out.push_back(*p);
      continue;
    }
    // Remembers the '%' so that an unknown directive can be copied whole.
    const C* start = p++;
    if (*p == C('%')) {
      out.push_back(C('%'));
      continue;
    }
    std::string flags;
    while (*p == C('-') || *p == C('+') || *p == C(' ') || *p == C('#') || *p == C('0')) {
      flags.push_back(static_cast<char>(*p++));
    }
    int width = -1;
    if (*p == C('*')) {
      // Held in 64 bits so that negating the smallest int can't overflow.
      std::int64_t given = static_cast<int>(src.nextSigned(Length::kNone));
      if (given < 0) {
        // A negative width means left alignment: -8 acts like the flag '-' with width 8.
        flags.push_back('-');
        given = -given;
      }
      width = clampedCount(given);
      ++p;
    } else {
      width = readCount(p);
    }
    int precision = -1;
    if (*p == C('.')) {
      ++p;
      if (*p == C('*')) {
        // A negative precision counts as none, as in C.
        const std::int64_t given = static_cast<int>(src.nextSigned(Length::kNone));
        precision = given < 0 ? -1 : clampedCount(given);
        ++p;
      } else {
        // A dot without digits means precision 0, so the -1 from readCount is raised to 0.
        precision = std::max(readCount(p), 0);
      }
    }
    Length len = Length::kNone;
    if (*p == C('h')) {
      // The increment inside the test moves past the first letter, the comma expression past a
      // second one.
      len = (*++p == C('h')) ? (++p, Length::kChar) : Length::kShort;
    } else if (*p == C('l')) {
      len = (*++p == C('l')) ? (++p, Length::kLongLong) : Length::kLong;
    } else if (*p == C('j')) {
      len = Length::kMax, ++p;
    } else if (*p == C('z')) {
      len = Length::kSize, ++p;
    } else if (*p == C('t')) {
      len = Length::kPtrDiff, ++p;
    } else if (*p == C('L')) {
      // The tests for I64 below stop at the first mismatch, so they don't read beyond the
      // terminator.
      len = Length::kLongDouble, ++p;
    } else if (p[0] == C('I') && p[1] == C('6') && p[2] == C('4')) {
      len = Length::kInt64, p += 3;
    }
    const C conv = *p;
    // Rebuilt from the parsed parts because '*' has been resolved and the length changes: "%*hd"
    // with width 6 becomes "%6lld".
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    switch (conv) {
      case C('d'):
      case C('i'): {
        std::int64_t v = src.nextSigned(len);
        // Values are widened for snprintf, so the size that the directive names is applied first.
        // "%hhd" with 300 prints 44, and a typed 5000000000 under "%d" prints 705032704.
        if (len == Length::kChar) v = static_cast<signed char>(v);
        if (len == Length::kShort) v = static_cast<short>(v);
        if (len == Length::kNone) v = static_cast<int>(v);
        appendPrintf(out, spec + "lld", static_cast<long long>(v));
        continue;
      }
      case C('u'):
      case C('o'):
      case C('x'):
      case C('X'): {
        std::uint64_t v = src.nextUnsigned(len);
        if (len == Length::kChar) v = static_cast<unsigned char>(v);
        if (len == Length::kShort) v = static_cast<unsigned short>(v);
        // Without this cut a typed -1 under "%x" would print sixteen f's and not eight.
        if (len == Length::kNone) v = static_cast<unsigned int>(v);
        appendPrintf(out, spec + "ll" + static_cast<char>(conv), static_cast<unsigned long long>(v));
        continue;
      }
      case C('f'):
      case C('F'):
      case C('e'):
      case C('E'):
      case C('g'):
      case C('G'):
      case C('a'):
      case C('A'): {
        appendPrintf(out, spec + static_cast<char>(conv), src.nextReal(len));
        continue;
      }
      case C('p'):
        appendPrintf(out, spec + "p", src.nextPointer());
        continue;
      case C('c'): {
        const auto code = static_cast<char32_t>(src.nextUnsigned(len));
        std::basic_string<C> one;
        if constexpr (sizeof(C) == 1) {
          // One character may take several bytes in UTF-8, and the width then counts those bytes.
          one = vkUtf8FromWide(std::wstring(1, static_cast<wchar_t>(code)));
        } else {
          one.push_back(static_cast<C>(code));
        }
        appendPadded(out, one, width, flags.find('-') != std::string::npos);
        continue;
      }
      case C('s'):
      case C('S'): {
        const char* narrow = nullptr;
        const wchar_t* wide = nullptr;
        // Only the variadic source needs the wide hint, since its arguments carry no type.
        src.nextText(narrow, wide, len == Length::kLong || conv == C('S'));
        appendPadded(out, textOf<C>(narrow, wide, precision), width, flags.find('-') != std::string::npos);
        continue;
      }
      default:
        // An unknown or cut-off directive is copied as it stands.
        out.append(start, (*p ? p + 1 : p));
        // p is on the terminator here, and the loop's step would run past it.
        if (!*p) return;
        continue;
    }
  }
}

}  // namespace

// The source copies args, so the caller's list isn't advanced and may be used again.
void vkFormatAppendV(std::wstring& out, const wchar_t* format, va_list args) {
  VaSource src(args);
  formatWith(out, format, src);
}

void vkFormatAppendV(std::string& out, const char* format, va_list args) {
  VaSource src(args);
  formatWith(out, format, src);
}

void vkFormatAppendC(std::wstring& out, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  vkFormatAppendV(out, format, args);
  va_end(args);
}

void vkFormatAppendC(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vkFormatAppendV(out, format, args);
  va_end(args);
}

// The array and the texts it points to are read during this call only. Arguments beyond those the
// format uses are ignored.
void vkFormatAppendTyped(std::wstring& out, const wchar_t* format, const VkFormatArg* args,
                         std::size_t count) {
  TypedSource src(args, count);
  formatWith(out, format, src);
}

void vkFormatAppendTyped(std::string& out, const char* format, const VkFormatArg* args, std::size_t count) {
  TypedSource src(args, count);
  formatWith(out, format, src);
}
