#pragma once
// The token level of the STEP reader: a cursor over the file's text that
// skips blanks and comments and reads keywords, numbers, instance names and
// strings. A malformed token throws StepSyntaxError with its offset; the
// reader catches it. Internal to the library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VkDAI::detail {

struct StepSyntaxError {
  std::size_t offset;
  std::string message;
};

class StepCursor {
 public:
  explicit StepCursor(std::string_view text);

  // Skips blanks and comments; true when text remains.
  bool skipSpace() {
    // Most tokens follow each other directly: check that first.
    if (m_pos < m_text.size() && !isSpaceOrComment(m_text[m_pos])) return true;
    return skipSpaceSlowly();
  }
  char peek() {
    skipSpace();
    return m_pos < m_text.size() ? m_text[m_pos] : '\0';
  }
  std::size_t offset() const { return m_pos; }
  bool consume(char c) {
    if (peek() != c) return false;
    ++m_pos;
    return true;
  }
  void expect(char c, const char* where) {
    if (!consume(c)) failExpected(c, where);
  }
  [[noreturn]] void fail(const std::string& message) const { throw StepSyntaxError{m_pos, message}; }

  // A keyword (letters, digits, '_' and '-', starting with a letter, '_' or
  // '!'); fails when there is none.
  std::string_view keyword();
  // True (and consumed) when the next keyword is this one, in any case.
  bool tryKeyword(std::string_view word);
  // The digits after '#'.
  std::uint32_t instanceName();
  // A number token; integer tells whether it had no '.' and no exponent.
  double number(bool& integer, long long& integerValue);
  // The characters between the quotes of a string, quotes still doubled;
  // plain is true when they hold no quote, backslash or byte above 127.
  std::string_view stringBody(bool& plain);
  // The hexadecimal digits between the double quotes of a binary.
  std::string_view binaryBody();
  // The literal between the dots of an enumeration (".SOLIDWALL.").
  std::string_view enumerationLiteral();

 private:
  static bool isSpaceOrComment(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '/' || c == '\f' || c == '\v';
  }
  bool skipSpaceSlowly();
  [[noreturn]] void failExpected(char c, const char* where);

  std::string_view m_text;
  std::size_t m_pos = 0;
};

// The 1-based line of an offset, counting '\n'.
std::uint32_t lineOf(std::string_view text, std::size_t offset);

}  // namespace VkDAI::detail
