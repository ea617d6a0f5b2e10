// The console side of a command's questions: answers line by line, defaults
// for empty answers, integers asked again until one is given, and the end of
// the input cancelling the question.

#include <gtest/gtest.h>

#include <sstream>

#include "host/console_user_io.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

struct Console {
  explicit Console(const std::string& answers) : in(answers), io(in, out) {}
  // As commands see it, with the interface's defaults.
  VkEdUserIO& user() { return io; }
  std::istringstream in;
  std::ostringstream out;
  VkStaticRxObject<ConsoleUserIO> io;
};

TEST(ConsoleUserIO, TextAnswersWithDefaultsKeywordsAndLineEnds) {
  Console c("\nKitchen\r\n  spaced  \n");
  EXPECT_EQ(c.user().getString(L"Room:", 0, L"Hall", L"Hall Kitchen"), VkString(L"Hall"));  // empty: default
  EXPECT_EQ(c.user().getString(L"Room:", 0, L"Hall"), VkString(L"Kitchen"));                // CR dropped
  EXPECT_EQ(c.user().getString(L"Name:"), VkString(L"  spaced  "));                         // kept as typed
  EXPECT_NE(c.out.str().find("Room: [Hall Kitchen] "), std::string::npos) << c.out.str();
}

TEST(ConsoleUserIO, IntegersAreAskedAgainUntilOneIsGiven) {
  const struct {
    const char* answers;
    int expected;
    int refusals;
  } cases[] = {
      {"7\n", 7, 0},
      {" -12 \n", -12, 0},
      {"\n", 3, 0},  // empty: the default
      {"seven\n7\n", 7, 1},
      {"7.5\n1e3\n0x10\n8\n", 8, 3},
      {"99999999999\n-2147483648\n", -2147483648, 1},  // beyond 32 bits, then the smallest int
  };
  for (const auto& t : cases) {
    Console c(t.answers);
    EXPECT_EQ(c.user().getInt(L"Count:", 0, 3), t.expected) << t.answers;
    std::size_t refusals = 0;
    for (std::size_t at = c.out.str().find("is not an integer"); at != std::string::npos;
         at = c.out.str().find("is not an integer", at + 1)) {
      ++refusals;
    }
    EXPECT_EQ(refusals, static_cast<std::size_t>(t.refusals)) << t.answers;
  }
}

TEST(ConsoleUserIO, TheEndOfTheInputCancelsTheQuestion) {
  for (const char* answers : {"", "not a number\n"}) {
    Console c(answers);
    try {
      c.user().getInt(L"Count:");
      FAIL() << "answered from nothing";
    } catch (const VkError& e) {
      EXPECT_EQ(e.code(), eUserCancelled);
      EXPECT_NE(e.description().toUtf8().find("Count:"), std::string::npos);
    }
  }
}

}  // namespace
