/*
 * Reads a category mapping file as 16-bit text and hands out its usable lines one at a time. Each
 * line is built from units, and each unit from two bytes of a buffer that is refilled from the
 * stream. The byte order is settled once, at construction, from the first buffer. After the input
 * ends, a line is too long or a surrogate turns up, no further lines are read.
 */
#include "selection/category_mapping_file.h"

#include <array>

namespace WQ_IFCEXPORT {

namespace {

constexpr std::size_t kChunkBytes = 4096;
constexpr char16_t kLineFeed = 0x000A;
constexpr char16_t kTab = 0x0009;
constexpr char16_t kComment = u'#';

bool isSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

VkString wideText(const std::u16string& units, std::size_t from, std::size_t to) {
  std::wstring text;
  text.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) text.push_back(static_cast<wchar_t>(units[i]));
  return VkString(std::move(text));
}

}  // namespace

CategoryMappingFileReader::CategoryMappingFileReader(std::istream& in) : m_in(in) {
  // The buffer must be filled first, as the byte order is judged from its content.
  fillBuffer();
  detectByteOrder();
}

bool CategoryMappingFileReader::fillBuffer() {
  m_buffer.resize(kChunkBytes);
  m_in.read(reinterpret_cast<char*>(m_buffer.data()), static_cast<std::streamsize>(m_buffer.size()));
  // A short read shrinks the buffer to the bytes received, so none left over from before are read
  // again.
  m_buffer.resize(static_cast<std::size_t>(m_in.gcount()));
  m_position = 0;
  return !m_buffer.empty();
}

void CategoryMappingFileReader::detectByteOrder() {
  if (m_buffer.size() >= 2) {
    if (m_buffer[0] == 0xFE && m_buffer[1] == 0xFF) {
      m_hasMark = true;
      m_position = 2;
      return;
    }
    if (m_buffer[0] == 0xFF && m_buffer[1] == 0xFE) {
      m_hasMark = true;
      m_byteOrder = ByteOrder::kLittleEndian;
      m_position = 2;
      return;
    }
  }
  // Text of the ASCII range has a zero high byte in every unit: first in
  // big-endian order, second in little-endian order.
  std::array<std::size_t, 2> zeros{};
  // The bytes 41 00 42 00 give zeros[0] = 0 and zeros[1] = 2, hence little-endian; a tie leaves
  // the order as it was.
  for (std::size_t i = 0; i + 1 < m_buffer.size(); i += 2) {
    zeros[0] += m_buffer[i] == 0;
    zeros[1] += m_buffer[i + 1] == 0;
  }
  if (zeros[1] > zeros[0]) m_byteOrder = ByteOrder::kLittleEndian;
}

bool CategoryMappingFileReader::readByte(unsigned char& byte) {
  if (m_position == m_buffer.size() && !fillBuffer()) return false;
  byte = m_buffer[m_position++];
  return true;
}

bool CategoryMappingFileReader::readUnit(char16_t& unit) {
  if (m_inputEnded) return false;
  unsigned char first = 0, second = 0;
  // A last odd byte is no unit.
  if (!readByte(first) || !readByte(second)) {
    m_inputEnded = true;
    m_end = End::kEndOfInput;
    return false;
  }
  unit = m_byteOrder == ByteOrder::kBigEndian ? static_cast<char16_t>(first << 8 | second)
                                              : static_cast<char16_t>(second << 8 | first);
  if (isSurrogate(unit)) {
    m_inputEnded = true;
    m_end = End::kDecodingError;
    return false;
  }
  return true;
}

bool CategoryMappingFileReader::readLine(std::u16string& line) {
  line.clear();
  if (m_end == End::kLineTooLong || m_inputEnded) return false;
  ++m_lineNumber;
  char16_t unit = 0;
  while (readUnit(unit)) {
    if (unit == kLineFeed) return true;
    // The line feed is tested first, so a line of exactly kMaxLineUnits units is still accepted.
    if (line.size() == kMaxLineUnits) {
      m_end = End::kLineTooLong;
      return false;
    }
    line.push_back(unit);
  }
  // The input ended: what was read is the last line. At a decoding error the
  // line number stays on the line that holds it.
  if (line.empty() && m_end == End::kEndOfInput) --m_lineNumber;
  return !line.empty();
}

bool CategoryMappingFileReader::next(CategoryMappingLine& entry) {
  std::u16string line;
  while (readLine(line)) {
    // A comment sign counts only as the first unit of the line.
    if (line.empty() || line.front() == kComment) continue;
    std::array<std::size_t, 4> tabs{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < line.size() && found < tabs.size(); ++i) {
      if (line[i] == kTab) tabs[found++] = i;
    }
    // Four tabs are required, and the first and third fields must not be empty. Walls, tab, tab,
    // IfcWall, tab, tab has its tabs at 5, 6, 14 and 15: it passes with an empty sub-category.
    if (found < tabs.size() || tabs[0] == 0 || tabs[2] == tabs[1] + 1) continue;
    entry.category = wideText(line, 0, tabs[0]);
    entry.subCategory = wideText(line, tabs[0] + 1, tabs[1]);
    entry.ifcClass = VkAnsiString(wideText(line, tabs[1] + 1, tabs[2]));
    entry.lineNumber = m_lineNumber;
    return true;
  }
  return false;
}

}  // namespace WQ_IFCEXPORT
