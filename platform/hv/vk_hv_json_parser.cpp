#include "hv/vk_hv_json_parser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "hv/vk_hv_json_document.h"
#include "kernel/vk_error.h"
#include "kernel/vk_string.h"

namespace {

constexpr const char* kControlInText =
    "a control character inside a text (write it as an escape such as \\n or \\u0009)";

// A decimal of at most 15 significant digits and 22 after the point, without
// an exponent (the numbers of model files: coordinates such as 12.345), read
// as its digits divided by a power of ten. Both are exact doubles and the
// division rounds once, correctly: the very double a full decimal reader
// gives, for a small part of its work. Other numbers are left to it. The
// digits are told one by one, by the parser as it scans them or by
// exactDecimal below.
class ExactDecimal {
 public:
  // False once the decimal has more significant digits than are read exactly.
  bool addDigit(char c, bool afterPoint) {
    if (afterPoint) ++m_afterPoint;
    if (m_digits == 0 && c == '0') return true;  // leading zeros are no significant digits
    if (++m_significant > kMostDigits) return false;
    m_digits = m_digits * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
  }
  // The significant digits as an integer (without a point, the integer itself).
  std::uint64_t digits() const { return m_digits; }
  bool value(bool negative, double& value) const {
    if (m_afterPoint >= static_cast<int>(std::size(kPowersOfTen))) return false;
    value = static_cast<double>(m_digits) / kPowersOfTen[m_afterPoint];
    if (negative) value = -value;
    return true;
  }

 private:
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  static constexpr int kMostDigits = 15;  // below 2^53, so every such integer is a double
  std::uint64_t m_digits = 0;
  int m_significant = 0;
  int m_afterPoint = 0;
};

bool exactDecimal(std::string_view number, double& value) {
  const bool negative = number.front() == '-';
  ExactDecimal decimal;
  bool pointSeen = false;
  for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      pointSeen = true;
      continue;
    }
    if (c < '0' || c > '9') return false;  // an exponent
    if (!decimal.addDigit(c, pointSeen)) return false;
  }
  return decimal.value(negative, value);
}

class Parser {
 public:
  Parser(VkHvJsonInput& input, VkHvJsonEvents& events) : m_input(input), m_events(events) {}

  void run() {
    skipByteOrderMark();
    Token t = scan();
    for (;;) {
      // A value begins with t.
      switch (t) {
        case Token::kOpenObject:
          m_valueBegun = true;
          m_events.openObject();
          m_inObject.push_back(true);
          t = scan();
          if (t != Token::kCloseObject) {
            key(t);
            t = scan();
            continue;
          }
          m_inObject.pop_back();
          m_events.close();
          break;
        case Token::kOpenArray:
          m_valueBegun = true;
          m_events.openArray();
          m_inObject.push_back(false);
          t = scan();
          if (t != Token::kCloseArray) continue;
          m_inObject.pop_back();
          m_events.close();
          break;
        case Token::kText:
          m_events.text(m_text);
          break;
        case Token::kInteger:
          m_events.integer(m_integer);
          break;
        case Token::kUnsigned:
          m_events.unsignedInteger(m_unsigned);
          break;
        case Token::kNumber:
          if (!std::isfinite(m_number)) {
            const std::string where = m_events.path();
            const std::string reason = "a number that is not finite (" + vkhvPrintableBytes(*m_raw) + ")";
            throw VkError(eInvalidInput, VkString::fromUtf8(where.empty() ? reason : where + ": " + reason));
          }
          m_events.number(m_number);
          break;
        case Token::kTrue:
        case Token::kFalse:
          m_events.boolean(t == Token::kTrue);
          break;
        case Token::kNull:
          m_events.null();
          break;
        default:
          unexpected(t);
      }
      m_valueBegun = true;
      // The value is complete: the containers it completes close, else the next value comes.
      for (;;) {
        if (m_inObject.empty()) {
          m_documentRead = true;
          t = scan();
          if (t != Token::kEnd) unexpected(t);
          return;
        }
        t = scan();
        if (t == Token::kComma) {
          t = scan();
          if (m_inObject.back()) {
            key(t);
            t = scan();
          }
          break;
        }
        if (t != (m_inObject.back() ? Token::kCloseObject : Token::kCloseArray)) unexpected(t);
        m_inObject.pop_back();
        m_events.close();
      }
    }
  }

 private:
  enum class Token : std::uint8_t {
    kOpenObject,
    kCloseObject,
    kOpenArray,
    kCloseArray,
    kComma,
    kColon,
    kText,
    kInteger,
    kUnsigned,
    kNumber,
    kTrue,
    kFalse,
    kNull,
    kInvalid,  // a word or number gone wrong, in m_raw
    kStray,    // a byte no token begins with, in m_raw
    kEnd
  };
  // Of a text's raw bytes only the first are kept, for a message, which shows no more.
  static constexpr std::size_t kRawTextBytes = 48;

  // The byte at hand, -1 at the end of the text.
  int peek() { return m_at != m_end || more() ? static_cast<unsigned char>(*m_at) : -1; }
  bool more() {
    const std::string_view bytes = m_input.next();
    m_bytes = m_at = bytes.data();
    m_end = m_at + bytes.size();
    m_bytesOffset = m_input.offsetOfBytes();
    if (bytes.empty()) m_atEnd = true;
    return !bytes.empty();
  }
  std::uint64_t offset() const { return m_bytesOffset + static_cast<std::uint64_t>(m_at - m_bytes); }
  // Moves past the byte at hand, keeping it in the raw token.
  void take() {
    m_raw->push_back(*m_at);
    ++m_at;
  }

  void skipByteOrderMark() {
    if (peek() != 0xEF) return;
    for (const int expected : {0xEF, 0xBB, 0xBF}) {
      const int c = peek();
      if (c < 0) unexpected(Token::kInvalid);
      take();
      if (c != expected) unexpected(Token::kInvalid);
    }
    m_raw->clear();
  }

  Token scan() {
    for (;;) {
      for (; m_at != m_end; ++m_at) {
        const char c = *m_at;
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return scanToken();
      }
      if (!more()) {
        m_tokenStart = offset();
        return Token::kEnd;
      }
    }
  }

  Token scanToken() {
    if (m_rawIsWord) {
      // The word's place and bytes, for a message about a token right after it.
      m_rawIsWord = false;
      std::swap(m_raw, m_word);
      m_wordStart = m_tokenStart;
      m_wordEnd = m_tokenEnd;
    } else {
      m_wordEnd = kNoWord;
    }
    m_tokenStart = offset();
    switch (*m_at) {
      case '{':
        return punctuation(Token::kOpenObject);
      case '}':
        return punctuation(Token::kCloseObject);
      case '[':
        return punctuation(Token::kOpenArray);
      case ']':
        return punctuation(Token::kCloseArray);
      case ',':
        return punctuation(Token::kComma);
      case ':':
        return punctuation(Token::kColon);
      default:
        return scanValueToken();
    }
  }

  // A token that keeps raw bytes. Out of line: what texts and numbers need
  // (registers, stack) is then not set up for every punctuation mark, more
  // than half of a file's tokens.
  [[gnu::noinline]] Token scanValueToken() {
    m_raw->clear();
    const char c = *m_at;
    switch (c) {
      case '"':
        m_lastTextOrNumber = Last::kText;
        scanText();
        return Token::kText;
      case 't':
        return word(scanLiteral("true", Token::kTrue));
      case 'f':
        return word(scanLiteral("false", Token::kFalse));
      case 'n':
        return word(scanLiteral("null", Token::kNull));
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          m_lastTextOrNumber = Last::kNumber;
          return word(scanNumber());
        }
        take();
        return Token::kStray;
    }
  }

  Token word(Token token) {
    m_rawIsWord = true;
    m_tokenEnd = offset();
    return token;
  }

  // A punctuation mark keeps no raw bytes: it is one byte, which a message
  // about it finds again from the token (punctuationByte).
  Token punctuation(Token token) {
    ++m_at;
    return token;
  }
  static char punctuationByte(Token t) {
    switch (t) {
      case Token::kOpenObject:
        return '{';
      case Token::kCloseObject:
        return '}';
      case Token::kOpenArray:
        return '[';
      case Token::kCloseArray:
        return ']';
      case Token::kComma:
        return ',';
      case Token::kColon:
        return ':';
      default:
        return 0;
    }
  }

  Token scanLiteral(const char* word, Token token) {
    for (; *word; ++word) {
      const int c = peek();
      if (c < 0) return Token::kInvalid;
      take();
      if (c != *word) return Token::kInvalid;
    }
    return token;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, the byte that breaks it ending an invalid token.
  Token scanNumber() {
    Token token;
    if (takeNumberInBytes(token)) return token;
    bool whole = true;
    if (peek() == '-') take();
    if (peek() == '0') {
      take();
    } else if (!takeDigits()) {
      return invalidNumber();
    }
    if (peek() == '.') {
      whole = false;
      take();
      if (!takeDigits()) return invalidNumber();
    }
    if (const int c = peek(); c == 'e' || c == 'E') {
      whole = false;
      take();
      if (const int sign = peek(); sign == '+' || sign == '-') take();
      if (!takeDigits()) return invalidNumber();
    }
    return numberOfRaw(whole);
  }
  // The value of the number in m_raw.
  Token numberOfRaw(bool whole) {
    const char* first = m_raw->data();
    const char* last = first + m_raw->size();
    if (whole) {
      // An integer too large for 64 bits is read as a number.
      if ((*m_raw)[0] == '-') {
        if (std::from_chars(first, last, m_integer).ec == std::errc()) return Token::kInteger;
      } else if (std::from_chars(first, last, m_unsigned).ec == std::errc()) {
        return Token::kUnsigned;
      }
    }
    if (exactDecimal(*m_raw, m_number)) return Token::kNumber;
    // Beyond the range of a double, the C library's value: infinite (refused
    // as a value) or, below the smallest, zero or a subnormal.
    if (std::from_chars(first, last, m_number).ec != std::errc())
      m_number = std::strtod(m_raw->c_str(), nullptr);
    return Token::kNumber;
  }
  // The numbers of model files (-?(0|[1-9][0-9]*)(.[0-9]+)?) where a byte
  // after them in the bytes at hand ends them: taken in one go, without the
  // byte-by-byte way's checks for the end of the bytes, and read as their
  // digits go by where they are read exactly (an integer or a decimal of up
  // to 15 significant digits: the value the conversions of m_raw give). Any
  // other number, or one that may go on into the next bytes, is left to the
  // byte-by-byte way untouched.
  bool takeNumberInBytes(Token& token) {
    ExactDecimal decimal;
    bool exact = true;
    const auto scanDigits = [&](const char* at, bool afterPoint) {
      for (; at != m_end && *at >= '0' && *at <= '9'; ++at)
        exact = exact && decimal.addDigit(*at, afterPoint);
      return at;
    };
    const char* at = m_at;
    const bool negative = *at == '-';
    if (negative) ++at;
    const char* const integerPart = at;
    at = scanDigits(at, false);
    if (at == integerPart || (*integerPart == '0' && at - integerPart > 1)) return false;
    const bool pointed = at != m_end && *at == '.';
    if (pointed) {
      const char* const fraction = at + 1;
      at = scanDigits(fraction, true);
      if (at == fraction) return false;
    }
    if (at == m_end || *at == 'e' || *at == 'E') return false;
    m_raw->assign(m_at, at);
    m_at = at;
    if (exact && !pointed && negative) {
      m_integer = -static_cast<std::int64_t>(decimal.digits());
      token = Token::kInteger;
    } else if (exact && !pointed) {
      m_unsigned = decimal.digits();
      token = Token::kUnsigned;
    } else if (exact && decimal.value(negative, m_number)) {
      token = Token::kNumber;
    } else {
      token = numberOfRaw(!pointed);
    }
    return true;
  }
  bool takeDigits() {
    bool any = false;
    for (int c = peek(); c >= '0' && c <= '9'; c = peek()) {
      const char* run = m_at;
      while (m_at != m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
      m_raw->append(run, m_at);
      any = true;
    }
    return any;
  }
  Token invalidNumber() {
    if (peek() >= 0) take();
    return Token::kInvalid;
  }

  // A byte a text keeps as it is, one that needs no check.
  static bool plainInText(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return c != '"' && c != '\\' && c >= 0x20 && c < 0x80;
  }

  void scanText() {
    if (takePlainTextInBytes()) return;
    m_text.clear();
    take();  // the opening quote
    for (;;) {
      const char* run = m_at;
      while (m_at != m_end && plainInText(*m_at)) ++m_at;
      keep(run, m_at);
      const int c = peek();
      if (c < 0) fail(offset(), "a text that is not closed before the end of the file");
      if (c == '"') {
        take();
        return;
      }
      if (c == '\\') {
        scanEscape();
      } else if (c < 0x20) {
        fail(offset(), kControlInText);
      } else if (c >= 0x80) {
        scanUtf8();
      }
    }
  }
  // A text of plain bytes (most names and texts of model files) that closes
  // in the bytes at hand, taken in one go; false, with nothing taken, for
  // one with escapes, control characters or UTF-8, or that may go on into
  // the next bytes. It keeps no raw token: its raw bytes are the text
  // itself between its quotes, which a message about it makes again.
  bool takePlainTextInBytes() {
    const char* const first = m_at + 1;
    const char* last = first;
    while (last != m_end && plainInText(*last)) ++last;
    if (last == m_end || *last != '"') return false;
    m_text.assign(first, last);
    m_at = last + 1;
    return true;
  }
  // Bytes of the text, kept as they are.
  void keep(const char* first, const char* last) {
    m_text.append(first, last);
    if (m_raw->size() < kRawTextBytes)
      m_raw->append(first, std::min<std::size_t>(last - first, kRawTextBytes - m_raw->size()));
  }
  // The next byte of the text, moving past it; fails at the end of the file.
  unsigned char nextInText() {
    if (peek() < 0) fail(offset(), "a text that is not closed before the end of the file");
    const auto c = static_cast<unsigned char>(*m_at);
    keep(m_at, m_at + 1);
    ++m_at;
    return c;
  }

  void scanEscape() {
    const std::uint64_t backslash = offset();
    nextInText();
    const unsigned char c = nextInText();
    m_text.resize(m_text.size() - 2);  // the escape, for what it stands for
    switch (c) {
      case '"':
      case '\\':
      case '/':
        m_text.push_back(static_cast<char>(c));
        break;
      case 'b':
        m_text.push_back('\b');
        break;
      case 'f':
        m_text.push_back('\f');
        break;
      case 'n':
        m_text.push_back('\n');
        break;
      case 'r':
        m_text.push_back('\r');
        break;
      case 't':
        m_text.push_back('\t');
        break;
      case 'u': {
        char32_t code = hexDigits(backslash);
        if (code >= 0xDC00 && code <= 0xDFFF) badEscape(backslash, kAfterDigits);
        if (code >= 0xD800 && code <= 0xDBFF) {
          // A high surrogate and the low one that must follow: one code point.
          const std::uint64_t second = offset();
          if (const unsigned char b = nextInText(); b != '\\') badEscape(backslash, b);
          if (const unsigned char u = nextInText(); u != 'u') badEscape(second, u, kEscapedQuote);
          const char32_t low = hexDigits(second);
          if (low < 0xDC00 || low > 0xDFFF) badEscape(second, kAfterDigits);
          m_text.resize(m_text.size() - 2);
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        vkAppendUtf8(m_text, code);
        break;
      }
      default:
        badEscape(backslash, c);
    }
  }
  // The four hex digits of \uXXXX (its backslash and u are read), moved past.
  char32_t hexDigits(std::uint64_t backslash) {
    char32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const unsigned char c = nextInText();
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                               : -1;
      if (digit < 0) badEscape(backslash, c);
      code = code * 16 + static_cast<char32_t>(digit);
    }
    m_text.resize(m_text.size() - 4);
    return code;
  }
  // An escape that went wrong at the byte read last, c: named by that byte
  // (a control character, one of no UTF-8, one well past the escape's
  // backslash) or else a bad escape.
  static constexpr unsigned char kAfterDigits = '0';  // the escape's digits are read, and wrong
  static constexpr bool kEscapedQuote = false;
  [[noreturn]] void badEscape(std::uint64_t backslash, unsigned char c, bool quoteEnds = true) {
    const std::uint64_t at = offset() - 1;
    if (c < 0x20) fail(at, kControlInText);
    // A quote where the escape needed a digit or a backslash ends the text.
    if (c == '"' && quoteEnds) unexpected(Token::kText);
    if (c >= 0x80) fail(at, "bytes inside a text that are not UTF-8");
    fail(at, at <= backslash + 5 ? "a bad escape inside a text" : "a text that is not valid JSON");
  }

  // A sequence of 2 to 4 bytes of the shortest UTF-8 form of a code point up to U+10FFFF.
  void scanUtf8() {
    const std::uint64_t lead = offset();
    const unsigned char first = nextInText();
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // of the second byte
    if (first >= 0xC2 && first <= 0xDF) {
      length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
      length = 3;
      if (first == 0xE0) low = 0xA0;
      if (first == 0xED) high = 0x9F;  // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
      length = 4;
      if (first == 0xF0) low = 0x90;
      if (first == 0xF4) high = 0x8F;
    } else {
      fail(lead, "bytes inside a text that are not UTF-8");
    }
    for (int i = 1; i < length; ++i) {
      const unsigned char c = nextInText();
      if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
        fail(lead, "bytes inside a text that are not UTF-8");
    }
  }

  void key(Token t) {
    if (t != Token::kText) unexpected(t);
    m_events.key(m_text);
    t = scan();
    if (t != Token::kColon) unexpected(t);
  }

  // A token where it does not belong, or bytes that are none. What is not
  // a text or a number is told with the word or number right before it
  // ("10]", "1true"); a byte of no UTF-8 after a text as a byte of a text.
  [[noreturn]] void unexpected(Token t) {
    if (const char c = punctuationByte(t)) m_raw->assign(1, c);
    // The raw bytes of a text taken in one go, as the byte-by-byte way
    // keeps them: the opening quote, the text's first bytes, the closing
    // quote. (Those of any other text begin with the quote.)
    if (t == Token::kText && m_raw->empty()) *m_raw = '"' + m_text.substr(0, kRawTextBytes - 1) + '"';
    if (!m_valueBegun && m_atEnd)
      fail(offset(), offset() == 0 ? "the file is empty" : "the file holds nothing but white space");
    const bool number = isNumber(t) || (*m_raw)[0] == '-' || ((*m_raw)[0] >= '0' && (*m_raw)[0] <= '9');
    const bool joinsWord = t != Token::kText && t != Token::kEnd && !number;
    if (joinsWord && m_lastTextOrNumber == Last::kText && static_cast<unsigned char>(m_raw->back()) >= 0x80)
      fail(offset() - 1, "bytes inside a text that are not UTF-8");
    if (joinsWord && m_wordEnd == m_tokenStart) {
      m_raw->insert(0, *m_word);
      m_tokenStart = m_wordStart;
    }
    // A number is known to be complete only past its end.
    if (m_atEnd) fail(isNumber(t) ? m_tokenEnd - 1 : offset(), "the file ends before the document does");
    if (m_documentRead) fail(m_tokenStart, "more text after the end of the document");
    if (t == Token::kText) {
      fail(m_tokenStart,
           "not valid JSON: unexpected text " + vkhvPrintableBytes(*m_raw) + " (a comma or colon missing?)");
    }
    fail(m_tokenStart, "not valid JSON: unexpected \"" + vkhvPrintableBytes(*m_raw) + "\"");
  }

  static bool isNumber(Token t) {
    return t == Token::kInteger || t == Token::kUnsigned || t == Token::kNumber;
  }

  [[noreturn]] void fail(std::uint64_t at, const std::string& reason) const {
    const VkHvJsonInput::Place place = m_input.placeOf(at);
    std::string message =
        "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + reason;
    const std::string where = m_events.path();
    if (!where.empty()) message += " (in " + where + ")";
    throw VkError(eInvalidInput, VkString::fromUtf8(message));
  }

  VkHvJsonInput& m_input;
  VkHvJsonEvents& m_events;
  const char* m_bytes = nullptr;  // what the input gave last
  const char* m_at = nullptr;
  const char* m_end = nullptr;
  std::uint64_t m_bytesOffset = 0;
  bool m_atEnd = false;  // the parser looked past the last byte
  // Of the token scanned last: where it began and, for a word or number,
  // ended, its raw bytes (of a text the first few) and its value.
  std::uint64_t m_tokenStart = 0;
  std::uint64_t m_tokenEnd = 0;
  // The raw bytes are those of the token and of the word before it by turns:
  // moving on to the next token swaps the two pointers, not their bytes.
  std::string m_rawBytes[2];
  std::string* m_raw = &m_rawBytes[0];
  // Whether a text or a number was scanned last; of the word (number or
  // literal) before the token at hand, where it is and its bytes.
  enum class Last : std::uint8_t { kNone, kText, kNumber };
  Last m_lastTextOrNumber = Last::kNone;
  static constexpr std::uint64_t kNoWord = ~std::uint64_t{0};
  bool m_rawIsWord = false;  // m_raw holds the word scanned last, not yet in m_word
  std::uint64_t m_wordStart = 0;
  std::uint64_t m_wordEnd = kNoWord;
  std::string* m_word = &m_rawBytes[1];
  std::string m_text;
  std::int64_t m_integer = 0;
  std::uint64_t m_unsigned = 0;
  double m_number = 0.0;
  // The open containers, innermost last: whether each is an object (bytes,
  // which push and pop quicker than the bits of a vector<bool>).
  std::vector<std::uint8_t> m_inObject;
  bool m_valueBegun = false;
  bool m_documentRead = false;
};

}  // namespace

void vkhvParseJson(VkHvJsonInput& input, VkHvJsonEvents& events) {
  Parser(input, events).run();
}
