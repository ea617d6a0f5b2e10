#pragma once
// The bytes of a JSON text as the parser reads them: from a text in memory
// or from an open file, read in chunks so that a file is never held whole.
// The input counts what it reads: a file longer than the byte limit ends the
// reading with VkError(eInvalidInput) at the first chunk past the limit (a
// pipe or a device such as /dev/zero included), a failing read with
// VkError(eFileReadError) and the system's reason. It also keeps the line
// and column of every byte read, for messages about a place in the text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class VkHvJsonInput {
 public:
  // A text in memory (kept by the caller while it is read).
  explicit VkHvJsonInput(std::string_view text);
  // An open file descriptor (kept open by the caller), read up to maxBytes.
  VkHvJsonInput(int fd, std::uint64_t maxBytes);
  VkHvJsonInput(const VkHvJsonInput&) = delete;
  VkHvJsonInput& operator=(const VkHvJsonInput&) = delete;

  // The first bytes of the text (up to 64), read ahead when needed.
  std::string_view head();

  // Where the byte at offset lies, for an offset at or shortly before the
  // last byte read (the parser reports the byte it failed on).
  struct Place {
    std::uint64_t line;
    std::uint64_t column;
  };
  Place placeOf(std::uint64_t offset) const;
  // True once the parser asked for more than the text holds.
  bool exhausted() const { return m_exhausted; }

  // The iterator the parser reads through: one pass, every copy shares the input.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Iterator() = default;
    explicit Iterator(VkHvJsonInput* input) : m_input(input) {}
    const char& operator*() const { return *m_input->m_next; }
    Iterator& operator++() {
      m_input->advance();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      m_input->advance();
      return before;
    }
    // The end is the default iterator; an input iterator is at the end when
    // nothing is left to read.
    bool operator==(const Iterator& other) const { return atEnd() == other.atEnd(); }

   private:
    bool atEnd() const { return !m_input || !m_input->available(); }
    VkHvJsonInput* m_input = nullptr;
  };
  Iterator begin() { return Iterator(this); }
  Iterator end() { return Iterator(); }

 private:
  static constexpr std::size_t kChunkBytes = 1 << 18;
  static constexpr std::size_t kHeadBytes = 64;

  bool available() {
    if (m_next != m_last || refill()) return true;
    m_exhausted = true;
    return false;
  }
  void advance() {
    if (*m_next == '\n') {
      m_previousLineStart = m_lineStart;
      m_lineStart = m_offset + 1;
      ++m_line;
    }
    ++m_next;
    ++m_offset;
  }
  bool refill();

  int m_fd = -1;
  std::uint64_t m_maxBytes = 0;
  std::uint64_t m_readBytes = 0;  // from the file so far
  std::vector<char> m_chunk;
  const char* m_next = nullptr;
  const char* m_last = nullptr;
  std::uint64_t m_offset = 0;  // of m_next in the text
  std::uint64_t m_line = 1;
  std::uint64_t m_lineStart = 0;
  std::uint64_t m_previousLineStart = 0;
  std::string m_head;
  bool m_exhausted = false;
};
