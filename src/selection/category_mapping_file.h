#pragma once
// The reader of a category mapping file: UTF-16 text, one line per category,
// TAB-separated fields
//   category label, sub-category label (empty for a top-level category),
//   IFC class, ignored, ignored (the rest of the line);
// a line whose first unit is '#' is a comment. A byte order mark FE FF or
// FF FE sets the byte order; without one the text is taken as big-endian
// unless its zero bytes stand at odd offsets, as little-endian ASCII-range
// text has them. Only characters of the Basic Multilingual Plane are read:
// a surrogate ends the input there. A line holds at most 2047 units before
// its line feed; a longer one ends the reading, and neither it nor any later
// line is read. Fields are not trimmed; a carriage return before the line
// feed stays in the last field.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// One line that names a category and a class.
struct CategoryMappingLine {
  VkString category;
  VkString subCategory;
  VkAnsiString ifcClass;
  unsigned lineNumber = 0;  // from 1
};

class CategoryMappingFileReader {
 public:
  static constexpr std::size_t kMaxLineUnits = 2047;

  enum class ByteOrder { kBigEndian, kLittleEndian };
  enum class End {
    kNotYet,
    kEndOfInput,
    kLineTooLong,    // the line of endLineNumber has more than kMaxLineUnits units
    kDecodingError,  // the line of endLineNumber holds a surrogate
  };

  // Reads from the stream, which must stay open while the reader is used.
  explicit CategoryMappingFileReader(std::istream& in);

  // The next line with a category label, a class and all four TABs; false
  // once the reading has ended (see end()). Comments and lines short of
  // fields are passed over.
  bool next(CategoryMappingLine& line);

  ByteOrder byteOrder() const { return m_byteOrder; }
  // False when the byte order was told from the text itself.
  bool hasByteOrderMark() const { return m_hasMark; }
  End end() const { return m_end; }
  // The number of the line that ended the reading early.
  unsigned endLineNumber() const { return m_lineNumber; }

 private:
  bool fillBuffer();
  bool readByte(unsigned char& byte);
  // The next unit; false at the end of the input or on a surrogate.
  bool readUnit(char16_t& unit);
  // The next line without its line feed; false when the reading has ended.
  bool readLine(std::u16string& line);
  void detectByteOrder();

  std::istream& m_in;
  std::vector<unsigned char> m_buffer;
  std::size_t m_position = 0;
  ByteOrder m_byteOrder = ByteOrder::kBigEndian;
  bool m_hasMark = false;
  bool m_inputEnded = false;
  End m_end = End::kNotYet;
  unsigned m_lineNumber = 0;
};

}  // namespace WQ_IFCEXPORT
