// The lexical forms of STEP text: reals and strings.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "dai/vk_dai_step_text.h"

namespace VkDAI::detail {
namespace {

std::string real(double v) {
  TextOut out;
  appendReal(out, v);
  return std::string(out.text());
}

std::string encoded(std::string_view utf8) {
  TextOut out;
  appendStepString(out, utf8);
  return std::string(out.text());
}

std::string decoded(std::string_view raw) {
  std::string text;
  const char* error = nullptr;
  EXPECT_TRUE(decodeStepString(raw, text, error)) << raw;
  return text;
}

// Long texts written through the forms of the texts met before give what
// encoding them gives, each time they come back: plain ones, ones with
// quotes, backslashes and characters beyond ASCII, more of them than the
// forms have slots, and the start of a text at its own place (same place,
// fewer bytes) as a text of its own.
TEST(StepText, StoredTextFormsAreTheEncodedTexts) {
  std::vector<std::string> stored;
  for (int i = 0; i < 1000; ++i) {
    std::string text = "Length of the element, measured along its axis " + std::to_string(i);
    if (i % 3 == 1) text += " (it's the \\ longest side)";
    if (i % 3 == 2) text += " in m\xC2\xB2 \xE2\x80\x99 \xF0\x9F\x98\x80";
    stored.push_back(text);
  }
  std::vector<std::string_view> written;
  for (const std::string& text : stored) written.emplace_back(text);
  written.emplace_back(stored[1].data(), StoredTextForms::kFrom);
  StoredTextForms forms;
  for (int round = 0; round < 3; ++round) {
    for (const std::string_view text : written) {
      TextOut out;
      forms.append(out, text);
      EXPECT_EQ(out.text(), encoded(text)) << "round " << round << ": " << text;
    }
  }
}

TEST(StepText, RealsAreShortestWithADecimalPoint) {
  const std::pair<double, const char*> cases[] = {{0., "0."},
                                                  {1.5, "1.5"},
                                                  {-2.5e-05, "-2.5E-05"},
                                                  {1e20, "1.E+20"},
                                                  {100000., "1.E+05"},
                                                  {123456., "123456."},
                                                  {0.1, "0.1"},
                                                  {-0.0, "-0."},
                                                  {1e-300, "1.E-300"},
                                                  {1e21, "1.E+21"},
                                                  {-3., "-3."},
                                                  {1200000., "1200000."},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {123456.789, "123456.789"},
                                                  {5e-324, "5.E-324"},
                                                  {1.7976931348623157e308, "1.7976931348623157E+308"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(real(value), text);
}

// The shortest form in STEP spelling, made from the library's shortest
// text: what every real must read as, whole numbers included.
std::string shortestInStepForm(double v) {
  char buffer[64];
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
  const std::size_t e = text.find('e');
  if (e != std::string::npos) text[e] = 'E';
  if (text.find('.') == std::string::npos) text.insert(e == std::string::npos ? text.size() : e, ".");
  return text;
}

// Whole numbers around every change between the plain and the exponent
// form (100000 is 1.E+05, 1200000 a tie that keeps the plain form, 10^15
// and beyond), their negatives, and every small one.
TEST(StepText, WholeRealsKeepTheirShortestForm) {
  std::vector<double> values;
  for (int i = -20000; i <= 20000; ++i) values.push_back(i);
  for (double power = 1; power <= 1e22; power *= 10) {
    for (const double digits : {1., 2., 12., 123., 1234567., 999999999.}) {
      for (const double step : {-1., 0., 1.}) values.push_back(digits * power + step);
    }
  }
  values.push_back(std::ldexp(1., 53));
  values.push_back(std::ldexp(1., 53) + 2);
  values.push_back(999999999999999.);
  values.push_back(1e15);
  for (const double v : values) {
    EXPECT_EQ(real(v), shortestInStepForm(v)) << v;
    EXPECT_EQ(real(-v), shortestInStepForm(-v)) << -v;
  }
}

TEST(StepText, RealsReadBackExactly) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::ldexp(mantissa(random), exponent(random));
    const std::string text = real(v);
    ASSERT_EQ(text, shortestInStepForm(v));
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, v) << text;
  }
}

TEST(StepText, StringsEscapeEverythingOutsidePrintableAscii) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "'plain'"},
      {"it's", "'it''s'"},
      {"a\\b", "'a\\\\b'"},
      {"K\xC3\xB6ln", "'K\\X2\\00F6\\X0\\ln'"},
      {"\xC3\xA4\xC3\xB6", "'\\X2\\00E400F6\\X0\\'"},  // one run for neighbours
      {"\xE6\x97\xA5", "'\\X2\\65E5\\X0\\'"},
      {"\xF0\x9F\x98\x80", "'\\X4\\0001F600\\X0\\'"},  // beyond the basic plane
      {"a\nb\t", "'a\\X2\\000A\\X0\\b\\X2\\0009\\X0\\'"},
      {"\xFF", "'\\X2\\FFFD\\X0\\'"},  // not UTF-8: the replacement character
      {"", "''"},
  };
  for (const auto& [utf8, step] : cases) {
    const std::string out = encoded(utf8);
    EXPECT_EQ(out, step);
    for (unsigned char c : out) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << out;
  }
}

// Plain text is looked at a block of bytes at a time, the end of a text by
// a block that overlaps the one before: a character that needs care, or the
// edges of printable ASCII, at any place of texts shorter than a block, of
// one block and of several, of whole blocks and not.
TEST(StepText, StringsEscapeACharacterAtAnyPlace) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::pair<const char*, const char*> cases[] = {
      {"'", "''"},
      {"\\", "\\\\"},
      {"\x1F", "\\X2\\001F\\X0\\"},
      {" ", " "},
      {"~", "~"},
      {"\x7F", "\\X2\\007F\\X0\\"},
      {"\xC3\xB6", "\\X2\\00F6\\X0\\"},
      {"\xE6\x97\xA5", "\\X2\\65E5\\X0\\"},
  };
  for (const std::size_t length : {0, 5, 7, 8, 12, 15, 16, 21, 31, 32, 40}) {
    const std::string plain = letters.substr(0, length);
    EXPECT_EQ(encoded(plain), "'" + plain + "'") << length;
    for (const auto& [character, step] : cases) {
      for (std::size_t at = 0; at <= plain.size(); ++at) {
        const std::string text = plain.substr(0, at) + character + plain.substr(at);
        EXPECT_EQ(encoded(text), "'" + plain.substr(0, at) + step + plain.substr(at) + "'")
            << length << " " << at;
      }
    }
  }
}

TEST(StepText, StringsSurviveTheRoundTrip) {
  for (const char* utf8 : {"O'Brien \\ M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC", "''\\\\",
                           "\xF0\x9F\x98\x80 ok", "line\nbreak"}) {
    const std::string out = encoded(utf8);
    EXPECT_EQ(decoded(std::string_view(out).substr(1, out.size() - 2)), utf8);
  }
}

TEST(StepText, DecodesTheOlderEscapesAndRawBytes) {
  EXPECT_EQ(decoded("\\X\\E4"), "\xC3\xA4");
  EXPECT_EQ(decoded("\\S\\d"), "\xC3\xA4");  // 'd' + 128 in ISO 8859-1
  EXPECT_EQ(decoded("\\PA\\\\S\\d"), "\xC3\xA4");
  EXPECT_EQ(decoded("\\X2\\00e4\\X0\\"), "\xC3\xA4");              // lower-case hex
  EXPECT_EQ(decoded("\\X2\\D83DDE00\\X0\\"), "\xF0\x9F\x98\x80");  // a surrogate pair
  EXPECT_EQ(decoded("K\xC3\xB6ln"), "K\xC3\xB6ln");                // raw UTF-8 kept
  EXPECT_EQ(decoded("K\xF6ln"), "K\xC3\xB6ln");                    // raw ISO 8859-1 read as such
}

TEST(StepText, RefusesBrokenEscapes) {
  for (const char* raw : {"\\X2\\00E", "\\X2\\00G4\\X0\\", "\\X\\Z1", "\\Q\\", "\\X4\\0001F60"}) {
    std::string text;
    const char* error = nullptr;
    EXPECT_FALSE(decodeStepString(raw, text, error)) << raw;
    EXPECT_TRUE(error && *error);
  }
}

}  // namespace
}  // namespace VkDAI::detail
