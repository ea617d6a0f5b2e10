// The streaming parser behind the compact document: texts come out with
// their escapes decoded and their UTF-8 as it is, integers keep their kind
// while they fit 64 bits, decimals are the nearest double, and a file read in chunks makes the same document
// as the same text in memory, whatever lies across the ends of the chunks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "hv/vk_hv_json_document.h"

namespace {

using Kind = VkHvJsonDocument::Kind;

VkHvJsonDocument parseText(const std::string& text) {
  VkHvJsonInput input(text);
  return VkHvJsonDocument::parse(input);
}

TEST(HvJsonParser, TextsAreDecoded) {
  const struct {
    const char* json;
    std::string text;
  } cases[] = {
      {R"(["plain"])", "plain"},
      {R"(["a\"b\\c\/d"])", "a\"b\\c/d"},
      {R"(["\b\f\n\r\t"])", "\b\f\n\r\t"},
      {R"(["\u00e9\u20AC"])", "\xC3\xA9\xE2\x82\xAC"},
      {R"(["\ud83d\ude00 after a pair"])", "\xF0\x9F\x98\x80 after a pair"},
      {"[\"caf\xC3\xA9 kept\"]", "caf\xC3\xA9 kept"},
      {R"(["\u0000"])", std::string(1, '\0')},
      {R"([""])", ""},
  };
  for (const auto& c : cases) {
    const VkHvJsonDocument document = parseText(c.json);
    ASSERT_EQ(document.kind(1), Kind::kText) << c.json;
    EXPECT_EQ(document.text(1), c.text) << c.json;
  }
  // Member names are decoded the same way.
  const VkHvJsonDocument named = parseText(R"({"a\"b\u00e9": 1})");
  EXPECT_EQ(named.name(named.nameOf(1)), "a\"b\xC3\xA9");
}

TEST(HvJsonParser, NamesAlikeInLengthAndEndsStayApart) {
  // The names differ only in their second byte, and "" is the shortest
  // name: each is still its own name wherever it comes.
  const VkHvJsonDocument document =
      parseText(R"([{"axxb": 1, "ayxb": 2, "": 3}, {"ayxb": 4, "": 5, "axxb": 6}, {"axxb": 7}])");
  const std::pair<VkHvJsonDocument::Node, const char*> members[] = {
      {2, "axxb"}, {3, "ayxb"}, {4, ""}, {6, "ayxb"}, {7, ""}, {8, "axxb"}, {10, "axxb"}};
  for (const auto& [node, name] : members) {
    EXPECT_EQ(document.name(document.nameOf(node)), name) << "node " << node;
    EXPECT_EQ(document.nameOf(node), document.findName(std::string_view(name))) << "node " << node;
  }
  EXPECT_NE(document.findName(std::string_view("axxb")), document.findName(std::string_view("ayxb")));
}

TEST(HvJsonParser, IntegersKeepTheirKindWhileTheyFit) {
  constexpr auto kMaxUnsigned = std::numeric_limits<std::uint64_t>::max();
  constexpr auto kMinInteger = std::numeric_limits<std::int64_t>::min();
  const struct {
    const char* json;
    Kind kind;
    double value;        // for numbers
    std::uint64_t bits;  // for integers, as stored
  } cases[] = {
      {"[0]", Kind::kUnsigned, 0, 0},
      {"[-0]", Kind::kInteger, 0, 0},
      {"[100]", Kind::kUnsigned, 0, 100},
      // Up to 15 significant digits an integer is read as its digits go by, beyond by a full reader.
      {"[999999999999999]", Kind::kUnsigned, 0, 999999999999999},
      {"[1000000000000000]", Kind::kUnsigned, 0, 1000000000000000},
      {"[-999999999999999]", Kind::kInteger, 0, static_cast<std::uint64_t>(-999999999999999)},
      {"[-1000000000000001]", Kind::kInteger, 0, static_cast<std::uint64_t>(-1000000000000001)},
      {"[18446744073709551615]", Kind::kUnsigned, 0, kMaxUnsigned},
      {"[18446744073709551616]", Kind::kNumber, 18446744073709551616.0, 0},
      {"[-9223372036854775808]", Kind::kInteger, 0, static_cast<std::uint64_t>(kMinInteger)},
      {"[-9223372036854775809]", Kind::kNumber, -9223372036854775809.0, 0},
      {"[1.5]", Kind::kNumber, 1.5, 0},
      {"[-2.5e-3]", Kind::kNumber, -2.5e-3, 0},
      {"[1E2]", Kind::kNumber, 100.0, 0},
      {"[0.1]", Kind::kNumber, 0.1, 0},
      {"[1e-400]", Kind::kNumber, 0.0, 0},
  };
  for (const auto& c : cases) {
    const VkHvJsonDocument document = parseText(c.json);
    ASSERT_EQ(document.kind(1), c.kind) << c.json;
    if (c.kind == Kind::kNumber) {
      EXPECT_EQ(document.number(1), c.value) << c.json;
    } else {
      EXPECT_EQ(document.unsignedInteger(1), c.bits) << c.json;
    }
  }
}

// Decimals are read to the nearest double, as a full decimal reader (the C
// library's) rounds them: the short ones of model files by a quicker way,
// which must give the very same bits, the rest as before. The cases sit on
// both sides of where the quicker way gives up (15 significant digits, 22
// after the point, an exponent), and many short decimals of model files.
TEST(HvJsonParser, DecimalsAreTheNearestDouble) {
  std::vector<std::string> numbers = {"0.1",
                                      "-0.0",
                                      "0.0",
                                      "-0.5",
                                      "0.5e0",
                                      "123456789012345.6",
                                      "12345678901234.5",
                                      "999999999999999.0",
                                      "9007199254740993.0",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "1.0000000000000000000001",
                                      "0.30000000000000004",
                                      "2.2250738585072014e-308",
                                      "1.7976931348623157e308",
                                      "5e-324",
                                      "1.25E+2",
                                      "-120.000",
                                      "3.141592653589793"};
  // Coordinates in metres and millimetres as generated buildings write them.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const std::uint64_t whole = (seed >> 20) % 100000, part = (seed >> 5) % 1000000;
    const int places = 1 + static_cast<int>((seed >> 50) % 9);
    std::string digits = std::to_string(part);
    digits = std::string(6 - std::min<std::size_t>(6, digits.size()), '0') + digits + "000";
    numbers.push_back((i % 3 == 0 ? "-" : "") + std::to_string(whole) + "." + digits.substr(0, places));
  }
  for (const std::string& number : numbers) {
    const VkHvJsonDocument document = parseText("[" + number + "]");
    ASSERT_EQ(document.kind(1), Kind::kNumber) << number;
    const double expected = std::strtod(number.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(document.number(1)), std::bit_cast<std::uint64_t>(expected))
        << number;
  }
}

VkHvJsonDocument parseFile(const std::string& text) {
  const std::string path = ::testing::TempDir() + "/hv-json-" + std::to_string(getpid()) + ".json";
  std::ofstream(path, std::ios::binary) << text;
  const int fd = ::open(path.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << path;
  VkHvJsonInput fileInput(fd, 1ull << 30);
  VkHvJsonDocument document = VkHvJsonDocument::parse(fileInput);
  ::close(fd);
  std::remove(path.c_str());
  return document;
}

void expectSameDocument(const VkHvJsonDocument& a, const VkHvJsonDocument& b) {
  ASSERT_EQ(a.next(0), b.next(0)) << "the documents hold different numbers of values";
  for (VkHvJsonDocument::Node node = 0; node < a.next(0); ++node) {
    ASSERT_EQ(a.kind(node), b.kind(node)) << "node " << node;
    ASSERT_EQ(a.nameOf(node) == 0, b.nameOf(node) == 0) << "node " << node;
    if (a.nameOf(node) != 0) {
      ASSERT_EQ(a.name(a.nameOf(node)), b.name(b.nameOf(node))) << "node " << node;
    }
    switch (a.kind(node)) {
      case Kind::kText:
        ASSERT_EQ(a.text(node), b.text(node)) << "node " << node;
        break;
      case Kind::kArray:
      case Kind::kObject:
        ASSERT_EQ(a.childCount(node), b.childCount(node)) << "node " << node;
        ASSERT_EQ(a.next(node), b.next(node)) << "node " << node;
        break;
      default:
        ASSERT_EQ(a.unsignedInteger(node), b.unsignedInteger(node)) << "node " << node;
    }
  }
}

TEST(HvJsonParser, AFileReadInChunksMakesTheSameDocument) {
  // Values of every kind, again and again, shifted by a byte each time so
  // that every kind of token and escape lies across the end of a chunk: also
  // the plain numbers and texts that are read in one go inside a chunk.
  std::string text = "{\"values\": [";
  for (int i = 0; text.size() < 3u * (1 << 18); ++i) {
    text += std::string(i % 7, ' ') + R"({"name\u00e9": "a\"b\\c\ud83d\ude00)" + std::string(i % 13, 'x') +
            "\", \"n\": -12.5e-1, \"i\": " + std::to_string(i) + ", \"u\": 18446744073709551615, " +
            "\"d\": -0.250, \"z\": 0, \"plain\": \"" + std::string(i % 11, 'p') + "\", " +
            "\"on\": true, \"off\": false, \"none\": null, \"list\": [[], {}]},\n";
  }
  text += "\"" + std::string(100000, 'y') + "\"]}";  // a text longer than the arena's blocks
  expectSameDocument(parseText(text), parseFile(text));
}

// Numbers and plain texts are read in one go where they end inside a chunk,
// and byte by byte where they may go on into the next: the end of a chunk
// at every byte of a value, and right after it, gives the same value.
TEST(HvJsonParser, AValueCutByTheEndOfAChunkIsReadWhole) {
  constexpr std::size_t kChunk = 1 << 18;
  const std::string values[] = {
      "-0.250", "3.8", "0", "-7", "123456", "\"plain text\"", "\"\"", "-12.5e-1", "\"caf\xC3\xA9\"", "true"};
  for (const std::string& value : values) {
    for (std::size_t inside = 0; inside <= value.size(); ++inside) {
      // The value begins `inside` bytes before the chunk's end.
      const std::string text = "[" + std::string(kChunk - 1 - inside, ' ') + value + "]";
      SCOPED_TRACE(value + ", " + std::to_string(inside) + " bytes of it in the first chunk");
      expectSameDocument(parseText(text), parseFile(text));
    }
  }
}

}  // namespace
