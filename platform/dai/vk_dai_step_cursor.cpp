/*
 * Reads STEP tokens one at a time straight from the caller's text, moving a single position
 * forward. Each token reader first skips blanks and comments, then checks and consumes its token
 * or throws with the current offset. Keywords, strings, binaries and enumeration literals come
 * back as views into the text, which must outlive both the cursor and those views.
 */
#include "dai/vk_dai_step_cursor.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "dai/vk_dai_text.h"

namespace VkDAI::detail {

namespace {

bool isKeywordStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '!';
}
// The hyphen is allowed inside a keyword but not at its start, so that ISO-10303-21 reads as one
// word.
bool isKeywordChar(char c) {
  return isKeywordStart(c) || (c >= '0' && c <= '9') || c == '-';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

StepCursor::StepCursor(std::string_view text) : m_text(text) {
  // Offsets still count the three bytes of the mark.
  if (m_text.starts_with("\xEF\xBB\xBF")) m_pos = 3;  // a UTF-8 byte-order mark
}

// The slow half of skipSpace(). A '/' that does not open a comment counts as text and is left for
// the token reader to reject.
bool StepCursor::skipSpaceSlowly() {
  while (m_pos < m_text.size()) {
    const char c = m_text[m_pos];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++m_pos;
    } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*') {
      const std::size_t end = m_text.find("*/", m_pos + 2);
      if (end == std::string_view::npos) fail("unterminated comment");
      m_pos = end + 2;
    } else {
      return true;
    }
  }
  return false;
}

void StepCursor::failExpected(char c, const char* where) {
  const char found = peek();
  fail(std::string("expected '") + c + "' " + where + ", found " +
       (found ? std::string("'") + found + "'" : std::string("the end of the file")));
}

std::string_view StepCursor::keyword() {
  skipSpace();
  if (m_pos >= m_text.size() || !isKeywordStart(m_text[m_pos])) fail("expected a keyword");
  const std::size_t start = m_pos;
  while (m_pos < m_text.size() && isKeywordChar(m_text[m_pos])) ++m_pos;
  return m_text.substr(start, m_pos - start);
}

// On a mismatch only blanks and comments have been consumed, so callers can try one word after
// another.
bool StepCursor::tryKeyword(std::string_view word) {
  skipSpace();
  if (m_text.size() - m_pos < word.size() || !asciiIEquals(m_text.substr(m_pos, word.size()), word))
    return false;
  const std::size_t end = m_pos + word.size();
  // Reject a mere prefix: "END" must not match the start of "ENDSEC".
  if (end < m_text.size() && isKeywordChar(m_text[end])) return false;
  m_pos = end;
  return true;
}

std::uint32_t StepCursor::instanceName() {
  expect('#', "for an instance name");
  const std::size_t start = m_pos;
  std::uint64_t value = 0;
  while (m_pos < m_text.size() && isDigit(m_text[m_pos])) {
    value = value * 10 + static_cast<std::uint64_t>(m_text[m_pos] - '0');
    // Checking after every digit keeps the value far below 64-bit overflow, however many digits
    // follow. 4294967280 is the largest number accepted.
    if (value > 0xFFFFFFF0u) fail("instance number too large");
    ++m_pos;
  }
  if (m_pos == start) fail("expected digits after '#'");
  if (value == 0) fail("instance number 0");
  return static_cast<std::uint32_t>(value);
}

// The scan only finds where the token ends; from_chars then decides whether it is valid by having
// to use all of it. "1.5.2" is scanned whole but parsed only up to "1.5", so it fails.
// integerValue is meaningful only when integer comes back true.
double StepCursor::number(bool& integer, long long& integerValue) {
  skipSpace();
  const std::size_t start = m_pos;
  if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
  integer = true;
  while (m_pos < m_text.size()) {
    const char c = m_text[m_pos];
    if (isDigit(c)) {
      ++m_pos;
    } else if (c == '.' || c == 'E' || c == 'e') {
      integer = false;
      ++m_pos;
      if ((c == 'E' || c == 'e') && m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
        ++m_pos;
      }
    } else {
      break;
    }
  }
  std::string_view token = m_text.substr(start, m_pos - start);
  // from_chars accepts a leading minus but no plus.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (integer) {
    const auto [p, ec] = std::from_chars(first, last, integerValue);
    if (ec != std::errc() || p != last) fail("malformed integer '" + std::string(token) + "'");
    return static_cast<double>(integerValue);
  }
  double value = 0;
  const auto [p, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || p != last) fail("malformed real '" + std::string(token) + "'");
  return value;
}

std::string_view StepCursor::stringBody(bool& plain) {
  expect('\'', "for a string");
  const std::size_t start = m_pos;
  plain = true;
  for (;;) {
    const std::size_t quote = m_text.find('\'', m_pos);
    if (quote == std::string_view::npos) {
      // Go back to the string's beginning, so that the error's offset points there.
      m_pos = start;
      fail("unterminated string");
    }
    if (plain) {
      const std::string_view part = m_text.substr(m_pos, quote - m_pos);
      plain = std::none_of(part.begin(), part.end(),
                           [](char c) { return c == '\\' || static_cast<unsigned char>(c) >= 0x80; });
    }
    // A doubled quote stands for one quote and does not end the string: 'it''s' returns it''s with
    // plain false, leaving the caller to undouble it.
    if (quote + 1 < m_text.size() && m_text[quote + 1] == '\'') {
      plain = false;
      m_pos = quote + 2;
      continue;
    }
    m_pos = quote + 1;
    return m_text.substr(start, quote - start);
  }
}

std::string_view StepCursor::binaryBody() {
  expect('"', "for a binary");
  const std::size_t start = m_pos;
  while (m_pos < m_text.size() && m_text[m_pos] != '"') {
    const char c = m_text[m_pos];
    if (!(isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) fail("malformed binary");
    ++m_pos;
  }
  if (m_pos >= m_text.size()) fail("unterminated binary");
  // The length uses the position before the increment, which then steps over the closing quote.
  return m_text.substr(start, m_pos++ - start);
}

std::string_view StepCursor::enumerationLiteral() {
  expect('.', "for an enumeration");
  const std::size_t start = m_pos;
  while (m_pos < m_text.size() && isKeywordChar(m_text[m_pos])) ++m_pos;
  // At least one character and a closing dot are needed: ".T." gives T, while ".." fails.
  if (m_pos == start || m_pos >= m_text.size() || m_text[m_pos] != '.') fail("malformed enumeration");
  return m_text.substr(start, m_pos++ - start);
}

// Counts from the start of the text on each call, so the cost grows with the offset. An offset
// past the end gives the last line.
std::uint32_t lineOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return static_cast<std::uint32_t>(
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1);
}

}  // namespace VkDAI::detail
