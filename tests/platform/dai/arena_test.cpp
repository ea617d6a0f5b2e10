// The model's arena: what it hands out stays where it was put while the
// arena grows, through small, large and unaligned requests alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dai/vk_dai_arena.h"
#include "kernel/vk_string.h"

namespace VkDAI::detail {
namespace {

TEST(ArenaTest, BlocksKeepTheirContentAndAlignmentAsTheArenaGrows) {
  // Texts of odd lengths between value blocks, so that values need padding;
  // the long texts take chunks of their own, the many short ones fill and
  // outgrow the chunks several times over.
  const std::size_t textLengths[] = {1, 7, 13, 100, 3000, 70000, 300000, 5'000'000};
  Arena arena;
  struct Copy {
    const char* at;
    std::string text;
  };
  std::vector<Copy> texts;
  std::vector<std::pair<Value*, std::size_t>> values;
  for (int round = 0; round < 4000; ++round) {
    const std::size_t length =
        textLengths[round % std::size(textLengths)] + static_cast<std::size_t>(round % 5);
    if (length < 10'000 || round < 40) {
      std::string text(length, static_cast<char>('a' + round % 26));
      texts.push_back({arena.copyText(text), text});
    }
    const std::size_t count = 1 + static_cast<std::size_t>(round % 37);
    Value* v = arena.allocateValues(count);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(v) % alignof(Value), 0u) << round;
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(v[i].kind, ValueKind::kUnset) << round;
      v[i].kind = ValueKind::kInteger;
      v[i].integer = round;
    }
    values.emplace_back(v, count);
  }
  for (const Copy& c : texts) EXPECT_EQ(std::string(c.at, c.text.size()), c.text);
  for (std::size_t r = 0; r < values.size(); ++r) {
    for (std::size_t i = 0; i < values[r].second; ++i) ASSERT_EQ(values[r].first[i].integer, std::int64_t(r));
  }
}

// Long texts that come back are shared; texts that only look alike where
// the arena samples them (length, start, middle and end) stay apart, and a
// text pushed out by others is stored again, right.
TEST(ArenaTest, RepeatedLongTextsAreSharedAndLookalikesKeptApart) {
  Arena arena;
  const std::string description(600, 'd');
  const char* first = arena.copyText(description);
  EXPECT_EQ(arena.copyText(std::string(description)), first);
  std::string lookalike = description;
  for (std::size_t at : {std::size_t{100}, std::size_t{450}}) {
    lookalike[at] = 'x';
    const char* other = arena.copyText(lookalike);
    EXPECT_NE(other, first);
    EXPECT_EQ(std::string(other, lookalike.size()), lookalike);
  }
  std::vector<std::string> many;
  for (int i = 0; i < 20000; ++i) many.push_back(description + std::to_string(i));
  std::vector<const char*> stored;
  for (const std::string& text : many) stored.push_back(arena.copyText(text));
  for (std::size_t i = 0; i < many.size(); ++i) {
    ASSERT_EQ(std::string(stored[i], many[i].size()), many[i]) << i;
    ASSERT_EQ(std::string(arena.copyText(many[i]), many[i].size()), many[i]) << i;
  }
  EXPECT_EQ(std::string(first, description.size()), description);
  EXPECT_EQ(std::string(arena.copyText(description), description.size()), description);
}

// Long wide texts are kept as their UTF-8, encoded once while they come
// back; a text that differs only where the arena samples it not, or one
// pushed out by others, is encoded again, right. Storing the kept text
// (as an instance does next) finds it where it is.
TEST(ArenaTest, RepeatedLongWideTextsAreEncodedOnceAndLookalikesKeptApart) {
  Arena arena;
  const std::wstring description =
      L"Indicators of a \u201Cfunctional unit\u201D, in m\u00B2 \U0001F3E0 " + std::wstring(600, L'd');
  const std::string_view first = arena.keepWideText(description);
  EXPECT_EQ(first, vkUtf8FromWide(description));
  EXPECT_EQ(arena.keepWideText(std::wstring(description)).data(), first.data());
  EXPECT_EQ(arena.copyText(first), first.data());
  std::wstring lookalike = description;
  for (std::size_t at : {std::size_t{40}, std::size_t{500}}) {
    lookalike[at] = L'\u00E9';
    const std::string_view other = arena.keepWideText(lookalike);
    EXPECT_NE(other.data(), first.data());
    EXPECT_EQ(other, vkUtf8FromWide(lookalike));
  }
  std::vector<std::wstring> many;
  for (int i = 0; i < 2000; ++i) many.push_back(description.substr(0, 64 + i % 400) + std::to_wstring(i));
  std::vector<std::string> kept;
  for (const std::wstring& text : many) kept.emplace_back(arena.keepWideText(text));
  for (std::size_t i = 0; i < many.size(); ++i) {
    ASSERT_EQ(kept[i], vkUtf8FromWide(many[i])) << i;
    ASSERT_EQ(arena.keepWideText(many[i]), kept[i]) << i;
  }
  EXPECT_EQ(std::string(first), vkUtf8FromWide(description));
  EXPECT_EQ(arena.keepWideText(description), vkUtf8FromWide(description));
}

// A text encoded in the free room and not kept leaves no byte behind: the
// arena hands out unset values as zeroed bytes, and the room is where the
// next values go. Among the texts one found not ASCII after its ASCII start
// was narrowed in place, and the empty text, which takes no room at all.
TEST(ArenaTest, TextRoomsNotKeptLeaveTheirRoomZeroed) {
  Arena arena;
  const std::wstring texts[] = {L"", L"Wall", std::wstring(40, L'x') + L"\u00e4" + std::wstring(20, L'y'),
                                L"Stra\u00dfe \U0001F600"};
  for (const std::wstring& text : texts) {
    {
      const TextRoom room(arena, text);
      EXPECT_EQ(room.text(), vkUtf8FromWide(text));
    }
    const std::size_t count = 32;
    const auto* bytes = reinterpret_cast<const unsigned char*>(arena.allocateValues(count));
    EXPECT_TRUE(std::all_of(bytes, bytes + count * sizeof(Value), [](unsigned char b) { return b == 0; }))
        << vkUtf8FromWide(text);
  }
  const TextRoom kept(arena, L"Kept where written");
  EXPECT_EQ(arena.copyText(kept.text()), kept.text().data());
}

TEST(ArenaTest, EmptyRequestsTakeNoRoom) {
  Arena arena;
  EXPECT_EQ(arena.allocateValues(0), nullptr);
  EXPECT_STREQ(arena.copyText(""), "");
}

}  // namespace
}  // namespace VkDAI::detail
