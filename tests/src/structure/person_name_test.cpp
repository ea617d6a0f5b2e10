/*
 * Checks how parsePersonName() sorts the words of an author text into prefix titles, given name,
 * middle names, family name and suffix titles. Each table row holds one text and the five expected
 * parts, with lists flattened by joined() so they compare as plain text.
 */
#include "structure/person_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace WQ_IFCEXPORT;

namespace {

// Two titles give "Jr.|III."; an empty list gives an empty text.
std::string joined(const VkArray<VkString>& words) {
  std::string text;
  for (const VkString& word : words) text += (text.empty() ? "" : "|") + word.toUtf8();
  return text;
}

struct NameCase {
  const wchar_t* author;
  const char* prefixes;
  const char* given;
  const char* middles;
  const char* family;
  const char* suffixes;
};

class PersonNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PersonNameTest, SplitsTheAuthorIntoTheFiveParts) {
  const NameCase& c = GetParam();
  const PersonName name = parsePersonName(c.author);
  EXPECT_EQ(joined(name.prefixTitles), c.prefixes);
  EXPECT_EQ(name.givenName.toUtf8(), c.given);
  EXPECT_EQ(joined(name.middleNames), c.middles);
  EXPECT_EQ(name.familyName.toUtf8(), c.family);
  EXPECT_EQ(joined(name.suffixTitles), c.suffixes);
}

// Text before the first comma is moved behind the rest: "A B, C" reads as C, A, B, and "Smith,
// John, Jr." as "John,", "Jr.", "Smith", where Jr. no longer stands last and so becomes a middle
// name. A single name left after the titles is the given name.
INSTANTIATE_TEST_SUITE_P(
    Authors, PersonNameTest,
    ::testing::Values(NameCase{L"Smith, John Paul", "", "John", "Paul", "Smith", ""},
                      NameCase{L"John Smith", "", "John", "", "Smith", ""},
                      NameCase{L"Smith, John", "", "John", "", "Smith", ""},
                      NameCase{L"Smith,John Paul", "", "John", "Paul", "Smith", ""},
                      NameCase{L"  John   Smith  ", "", "John", "", "Smith", ""},
                      NameCase{L"A B, C", "", "C", "A", "B", ""},
                      NameCase{L"Smith, John, Jr.", "", "John,", "Jr.", "Smith", ""},
                      NameCase{L"Single", "", "Single", "", "", ""},
                      NameCase{L"Dr. Smith", "Dr.", "Smith", "", "", ""},
                      NameCase{L"John Jr. III.", "", "John", "", "", "Jr.|III."},
                      NameCase{L"Dr. John Q. Smith Jr.", "Dr.", "John", "Q.", "Smith", "Jr."},
                      NameCase{L", John Smith", "", "John", "", "Smith", ""},
                      NameCase{L",", "", "", "", "", ""}, NameCase{L"", "", "", "", "", ""}));

// Of w0 to w149 only the first hundred count: w0 is given, w99 family and the 98 between are
// middle names.
TEST(PersonName, ReadsAtMostAHundredWordsBeforeTheLast) {
  VkString author;
  for (int i = 0; i < 150; ++i) author += VkString::formatted(L"w%d ", i);
  const PersonName name = parsePersonName(author);
  EXPECT_EQ(name.givenName, VkString(L"w0"));
  EXPECT_EQ(name.familyName, VkString(L"w99"));
  EXPECT_EQ(name.middleNames.size(), 98u);
}

}  // namespace
