/*
 * Asks questions on a text stream and reads one line for each answer. getString and getInt both go
 * through readAnswer, so the end of input throws from either and also ends getInt's retry loop.
 * Keywords are only shown after the prompt; answers are not checked against them.
 */
#include "host/console_user_io.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The whole text as a decimal integer of 32 bits, blanks around it allowed.
bool parseInt(const VkString& text, int& value) {
  const std::string s = VkString(text).trim().toUtf8();
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12x" and "1 2" fail here. 3000000000
  // fits a 64-bit long but is refused by the INT_MAX test.
  if (errno == ERANGE || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

VkString ConsoleUserIO::readAnswer(const VkString& prompt, const VkString& keywords) {
  m_out << prompt.toUtf8();
  if (!keywords.isEmpty()) m_out << " [" << keywords.toUtf8() << "]";
  m_out << ' ' << std::flush;
  std::string line;
  // A last line without a line end still counts as an answer; getline fails only when nothing is
  // left to read.
  if (!std::getline(m_in, line)) {
    m_out << '\n';
    throw VkError(eUserCancelled, L"Input ended while a question was asked: " + prompt);
  }
  // Input with CR LF line ends leaves the CR behind; an empty answer would then not look empty,
  // and getString would miss its default.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return VkString::fromUtf8(line);
}

VkString ConsoleUserIO::getString(const VkString& prompt, int, const VkString& defaultValue,
                                  const VkString& keywords) {
  const VkString answer = readAnswer(prompt, keywords);
  return answer.isEmpty() ? defaultValue : answer;
}

int ConsoleUserIO::getInt(const VkString& prompt, int, int defaultValue, const VkString& keywords) {
  for (;;) {
    const VkString answer = readAnswer(prompt, keywords);
    if (VkString(answer).trim().isEmpty()) return defaultValue;
    int value = 0;
    if (parseInt(answer, value)) return value;
    m_out << "\"" << answer.toUtf8() << "\" is not an integer; please enter a whole number.\n";
  }
}

void ConsoleUserIO::putString(const VkString& text) {
  m_out << text.toUtf8() << std::flush;
}
