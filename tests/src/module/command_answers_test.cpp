/*
 * Checks how typed answers turn into option values: a semicolon list of handles, a day.month.year
 * date and a semicolon list of type names. The parsers are called directly with wide text and
 * their results compared with values built by hand, so neither a user dialogue nor an exporter
 * takes part.
 */
#include <gtest/gtest.h>

#include "kernel/vk_error.h"
#include "kernel/vk_time_stamp.h"
#include "module/command_answers.h"

using namespace WQ_IFCEXPORT;

namespace {

struct IdListCase {
  const wchar_t* text;
  std::vector<std::uint64_t> ids;
};

TEST(ParseIdList, ReadsSixtyFourBitHandlesAndSkipsEmptyPieces) {
  // A negative piece is taken as the 64-bit pattern of the signed number: -2000011 becomes 2^64 -
  // 2000011 = 18446744073707551605.
  const IdListCase cases[] = {
      {L"12", {12}},
      {L"12;13;", {12, 13}},
      {L";;", {}},
      {L"", {}},
      {L" 7 ; 8", {7, 8}},
      {L"99999999999", {99999999999ull}},
      {L"18446744073709551615", {18446744073709551615ull}},
      {L"-2000011", {static_cast<std::uint64_t>(-2000011ll)}},
  };
  for (const auto& c : cases) {
    const VkArray<std::uint64_t> ids = parseIdList(c.text);
    EXPECT_EQ(ids.asVector(), c.ids) << VkString(c.text).toUtf8();
  }
}

TEST(ParseIdList, RefusesAPieceThatIsNotANumberAndNamesIt) {
  // 18446744073709551616 is 2^64, one above the largest handle, so it must be refused and not wrap
  // to 0.
  for (const wchar_t* text : {L"5x", L"12;abc", L"1.5", L"18446744073709551616", L"--3"}) {
    try {
      parseIdList(text);
      ADD_FAILURE() << "accepted " << VkString(text).toUtf8();
    } catch (const VkError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
      EXPECT_NE(e.description().find(L"is not an element ID"), VkString::kNotFound);
    }
  }
}

TEST(ParseEditionDate, TakesDayMonthYearAndIgnoresATextWithoutDots) {
  VkTimeStamp expected;
  // setDate takes the month first, while the text gives the day first.
  expected.setDate(12, 31, 2020);
  EXPECT_EQ(parseEditionDate(L"31.12.2020"), expected.packedValue());
  // A fourth piece is ignored.
  EXPECT_EQ(parseEditionDate(L"31.12.2020.7"), expected.packedValue());
  EXPECT_EQ(parseEditionDate(L"2020"), VkTimeStamp().packedValue());
  // With the year missing, that part keeps what a default time stamp holds.
  VkTimeStamp dayAndMonth;
  dayAndMonth.setDay(5);
  dayAndMonth.setMonth(3);
  EXPECT_EQ(parseEditionDate(L"5.3"), dayAndMonth.packedValue());
}

TEST(SplitExcludeList, TrimsEachPieceAndDropsEmptyOnes) {
  EXPECT_EQ(splitExcludeList(L"IfcWall;IfcSlab").asVector(), (std::vector<VkString>{L"IfcWall", L"IfcSlab"}));
  EXPECT_EQ(splitExcludeList(L"IfcWall; IfcSlab ").asVector(), (std::vector<VkString>{L"IfcWall", L"IfcSlab"}));
  EXPECT_TRUE(splitExcludeList(L"").isEmpty());
  EXPECT_TRUE(splitExcludeList(L" ; ").isEmpty());
  EXPECT_EQ(splitExcludeList(L"IfcWall;").asVector(), (std::vector<VkString>{L"IfcWall"}));
  EXPECT_EQ(splitExcludeList(L" IfcDoor").asVector(), (std::vector<VkString>{L"IfcDoor"}));
}

}  // namespace
