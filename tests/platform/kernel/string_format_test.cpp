#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/vk_string.h"

namespace {

struct FormatCase {
  const wchar_t* format;
  VkString expected;
  VkString actual;
};

TEST(VkStringFormat, DirectivesOfTheMessagesFormatAsInC) {
  const std::int64_t big = -9000000000LL;
  const std::uint64_t handle = 18446744073709551615ULL;
  const FormatCase cases[] = {
      {L"%d", L"-42", VkString().format(L"%d", -42)},
      {L"%5d|%-5d|", L"   42|42   |", VkString().format(L"%5d|%-5d|", 42, 42)},
      {L"%f", L"1.500000", VkString().format(L"%f", 1.5)},
      {L"%0.3f", L"2.346", VkString().format(L"%0.3f", 2.3456)},
      {L"%lld", L"-9000000000", VkString().format(L"%lld", big)},
      {L"%I64d", L"-9000000000", VkString().format(L"%I64d", big)},
      {L"%llu", L"18446744073709551615", VkString().format(L"%llu", handle)},
      {L"%x", L"ff", VkString().format(L"%x", 255)},
      {L"%s", L"narrow", VkString().format(L"%s", "narrow")},
      {L"%ls", L"wide", VkString().format(L"%ls", VkString(L"wide"))},
      {L"%.2ls", L"wi", VkString().format(L"%.2ls", L"wide")},
      {L"%%", L"100%", VkString().format(L"100%%")},
      {L"%c", L"A", VkString().format(L"%c", 'A')},
      {L"%g", L"1e-05", VkString().format(L"%g", 1e-5)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << "format " << VkString(c.format).toUtf8();
}

TEST(VkStringFormat, InsertedTextKeepsItsPercentSigns) {
  const VkString text(L"50% of %d");
  EXPECT_EQ(VkString().format(L"%ls", text), text);
  EXPECT_EQ(VkString().format(L"[%ls]", text.c_str()), VkString(L"[50% of %d]"));
}

TEST(VkStringFormat, MismatchedArgumentsConvertInsteadOfReadingGarbage) {
  // A 64-bit handle printed with a 32-bit directive must not shift the
  // following arguments.
  const std::uint64_t handle = 5000000000ULL;
  EXPECT_EQ(VkString().format(L"%lld %ls", handle, L"next"), VkString(L"5000000000 next"));
  EXPECT_EQ(VkString().format(L"%d %d", 1), VkString(L"1 0"));
  EXPECT_EQ(VkString().format(L"%ls", static_cast<const wchar_t*>(nullptr)), VkString(L"(null)"));
  EXPECT_EQ(VkString().format(L"%f", 3), VkString(L"3.000000"));
}

TEST(VkStringFormat, LongNumbersAreKeptWhole) {
  EXPECT_EQ(VkString().format(L"%600d", 7), VkString(std::wstring(599, L' ') + L"7"));
  char expected[400];
  std::snprintf(expected, sizeof expected, "%.2f", 1e300);
  EXPECT_EQ(VkAnsiString().format("%.2f", 1e300), VkAnsiString(expected));
  EXPECT_EQ(std::strlen(expected), 304u);  // 301 digits, the point and two decimals
  EXPECT_EQ(VkString().format(L"%-*d|", 700, 1).length(), 701u);
}

TEST(VkStringFormat, AbsurdWidthsAreCutInsteadOfOverflowing) {
  EXPECT_EQ(VkString().format(L"%99999999999999999999d", 1).length(), 1000000u);
  EXPECT_EQ(VkString().format(L"%*d", INT_MIN, 1).length(), 1000000u);    // left-aligned, as C reads it
  EXPECT_EQ(VkString().format(L"%.*f", -3, 0.5), VkString(L"0.500000"));  // a negative precision is none
  EXPECT_EQ(VkString().format(L"%.f", 2.5), VkString(L"2"));
}

TEST(VkStringFormat, NarrowFormatsTakeWideTexts) {
  EXPECT_EQ(VkAnsiString().format("%ls=%s", L"k\u00e4se", "v"), VkAnsiString("k\xc3\xa4se=v"));
}

TEST(VkStringConversion, Utf8RoundTripKeepsEveryCharacter) {
  const VkString text(L"Stra\u00dfe \u00c4rger \u65e5\u672c \U0001F600 'q' \\");
  const VkAnsiString narrow(text, kVkCpUtf8);
  EXPECT_EQ(VkString(narrow, kVkCpUtf8), text);
  EXPECT_EQ(narrow.length(), text.toUtf8().size());
}

// The ASCII start of a text is copied byte for byte, the rest encoded: the
// texts cross from the one to the other at each place.
TEST(VkStringConversion, Utf8OfTextsThatLeaveAsciiAnywhere) {
  const struct {
    const wchar_t* wide;
    const char* utf8;
  } cases[] = {
      {L"", ""},
      {L"IfcWall", "IfcWall"},
      {L"\x7f\x80", "\x7f\xc2\x80"},
      {L"\u00e4b",
       "\xc3\xa4"
       "b"},
      {L"ab\u00e4c",
       "ab\xc3\xa4"
       "c"},
      {L"x\U0001F600", "x\xF0\x9F\x98\x80"},
      {L"ab\xD800", "ab\xEF\xBF\xBD"},          // a lone surrogate
      {L"a\xD83D\xDE00", "a\xF0\x9F\x98\x80"},  // a surrogate pair of a 16-bit source
      // past the length of a vector of characters: the ASCII start is kept
      {L"0123456789abcdef0123456789abcdef0123456789\u00e4",
       "0123456789abcdef0123456789abcdef0123456789\xc3\xa4"},
      {L"0123456789abcdef0123456789abcdef\u00e40123456789",
       "0123456789abcdef0123456789abcdef\xc3\xa4"
       "0123456789"},
  };
  for (const auto& c : cases) EXPECT_EQ(VkString(c.wide).toUtf8(), c.utf8) << c.utf8;
}

// Characters beyond ASCII at every place of texts about the length of a step
// of sixteen, among them ones a narrowing to bytes would take for ASCII or
// for NUL (0x100, 0x10000 and a negative value), are all seen and encoded.
TEST(VkStringConversion, Utf8OfEveryPlaceOfACharacterBeyondAscii) {
  const struct {
    wchar_t wide;
    const char* utf8;
  } others[] = {{L'\u00e4', "\xc3\xa4"},
                {static_cast<wchar_t>(0x100), "\xc4\x80"},
                {static_cast<wchar_t>(0x10000), "\xf0\x90\x80\x80"},
                {static_cast<wchar_t>(-1), "\xef\xbf\xbd"}};
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string ascii = std::string("0123456789abcdefghijklmnopqrstuvwxyzABCD").substr(0, length);
    std::vector<char> out(kMaxUtf8PerWide * length);
    EXPECT_EQ(
        std::string(out.data(), vkUtf8FromWideInto(std::wstring(ascii.begin(), ascii.end()), out.data())),
        ascii);
    for (const auto& other : others) {
      for (std::size_t at = 0; at < length; ++at) {
        std::wstring wide(ascii.begin(), ascii.end());
        wide[at] = other.wide;
        const std::string expected = ascii.substr(0, at) + other.utf8 + ascii.substr(at + 1);
        EXPECT_EQ(std::string(out.data(), vkUtf8FromWideInto(wide, out.data())), expected)
            << "length " << length << ", at " << at;
      }
    }
    // A surrogate pair of a 16-bit source, across a block's end too.
    for (std::size_t at = 0; at + 1 < length; ++at) {
      std::wstring wide(ascii.begin(), ascii.end());
      wide[at] = static_cast<wchar_t>(0xD83D);
      wide[at + 1] = static_cast<wchar_t>(0xDE00);
      const std::string expected = ascii.substr(0, at) + "\xF0\x9F\x98\x80" + ascii.substr(at + 2);
      EXPECT_EQ(std::string(out.data(), vkUtf8FromWideInto(wide, out.data())), expected)
          << "length " << length << ", pair at " << at;
    }
  }
}

TEST(VkStringConversion, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(VkString::fromUtf8("a\xff"
                               "b"),
            VkString(L"a\ufffdb"));
  EXPECT_EQ(VkString::fromUtf8("\xe6\x97"), VkString(L"\ufffd\ufffd"));  // cut-off sequence
  EXPECT_EQ(VkString::fromUtf8("\xc0\xaf"), VkString(L"\ufffd\ufffd"));  // over-long '/'
}

// A file name's bytes come back unchanged, whether they are UTF-8 or not;
// its text shows the UTF-8 as it is.
TEST(VkStringConversion, FileNamesKeepTheirBytes) {
  const std::string names[] = {"plain.ifc",
                               "caf\xC3\xA9.ifc",
                               "raw-\xFF\xFE.ifc",
                               "cut-\xE2\x82.ifc",
                               "surrogate-\xED\xA0\x80.ifc",
                               "replacement-\xEF\xBF\xBD.ifc",
                               "\x80"};
  for (const std::string& name : names) {
    EXPECT_EQ(VkString::fromFileName(name).toFileName(), name) << name;
  }
  EXPECT_EQ(VkString::fromFileName("caf\xC3\xA9"), VkString(L"caf\u00e9"));
  EXPECT_EQ(VkString::fromFileName("a\xEF\xBF\xBD").toUtf8(), "a\xEF\xBF\xBD");
  // As a text (a message), a raw byte shows as the replacement character.
  EXPECT_EQ(VkString::fromFileName("a\xFF").toUtf8(), "a\xEF\xBF\xBD");
}

// A raw byte takes one byte like an ASCII character, so a name's length
// does not show that it held one: at every place of names about the length
// of a step of sixteen, the byte still comes back, and so does the rest.
TEST(VkStringConversion, FileNamesKeepARawByteAtEveryPlace) {
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string ascii = std::string("0123456789abcdefghijklmnopqrstuvwxyzABCD").substr(0, length);
    for (std::size_t at = 0; at < length; ++at) {
      std::string name = ascii;
      name[at] = '\xE9';  // not 0xFF, which a narrowing to bytes would make of any raw byte
      EXPECT_EQ(VkString::fromFileName(name).toFileName(), name) << "length " << length << ", at " << at;
    }
  }
}

TEST(VkStringCompare, CaseInsensitiveComparisonFoldsLettersBeyondAscii) {
  EXPECT_EQ(VkString(L"IfcWall").iCompare(L"IFCWALL"), 0);
  EXPECT_EQ(VkString(L"\u00c4RGER").iCompare(L"\u00e4rger"), 0);
  EXPECT_EQ(VkString(L"\u0416").iCompare(L"\u0436"), 0);  // Cyrillic Zhe
  EXPECT_LT(VkString(L"abc").iCompare(L"ABD"), 0);
  EXPECT_GT(VkString(L"abcd").iCompare(L"ABC"), 0);
  EXPECT_EQ(VkAnsiString("IfcDoorStyle").iCompare("ifcdoorstyle"), 0);
  EXPECT_NE(VkString(L"a").compare(L"A"), 0);
}

TEST(VkStringEdit, FindCutReplaceAndTrim) {
  VkString s(L"  C:\\a.b\\model.ifc  ");
  s.trim();
  EXPECT_EQ(s, VkString(L"C:\\a.b\\model.ifc"));
  EXPECT_EQ(s.reverseFind(L'.'), 12);
  EXPECT_EQ(s.left(12), VkString(L"C:\\a.b\\model"));
  EXPECT_EQ(s.mid(100), VkString());
  EXPECT_EQ(s.find(L"zz"), VkString::kNotFound);
  VkString r(L"a b  c");
  EXPECT_EQ(r.remove(L' '), 3);
  EXPECT_EQ(r, VkString(L"abc"));
  VkString t(L"x-y-z");
  EXPECT_EQ(t.replace(L"-", L"--"), 2);
  EXPECT_EQ(t, VkString(L"x--y--z"));
  EXPECT_EQ(VkString(L"\u00e4bc").makeUpper(), VkString(L"\u00c4BC"));
}

}  // namespace
