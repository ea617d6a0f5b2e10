#pragma once
// The bytes of a JSON text as the parser reads them: from a text in memory
// or from an open file, read in chunks so that a file is never held whole.
// The input counts what it reads: a file longer than the byte limit ends the
// reading with VkError(eInvalidInput) at the first chunk past the limit (a
// pipe or a device such as /dev/zero included), a failing read with
// VkError(eFileReadError) and the system's reason. The line and column of a
// place, for messages, are counted only when asked for: the lines of a chunk
// once it is read through, the rest up to the place then.

#include <cstddef>
#include <cstdint>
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

  // The bytes after those given last (the whole text in memory, or the
  // next chunk of the file); empty at the end of the text. The bytes given
  // before are gone then.
  std::string_view next();
  // The offset in the text of the first byte next() gave last.
  std::uint64_t offsetOfBytes() const { return m_firstOffset; }

  // Where the byte at offset lies: line and column counted from 1 (the end
  // of the text included). The offset lies in the bytes next() gave last,
  // at their end, or in a line that goes on into them.
  struct Place {
    std::uint64_t line;
    std::uint64_t column;
  };
  Place placeOf(std::uint64_t offset) const;

 private:
  static constexpr std::size_t kChunkBytes = 1 << 18;
  static constexpr std::size_t kHeadBytes = 64;

  bool refill();

  int m_fd = -1;
  std::uint64_t m_maxBytes = 0;
  std::uint64_t m_readBytes = 0;  // from the file so far
  std::vector<char> m_chunk;
  std::string_view m_text;          // the text in memory, until next() gives it
  std::string_view m_bytes;         // what next() gave last
  std::uint64_t m_firstOffset = 0;  // of m_bytes in the text
  // The lines of the text before m_bytes: how many began, and the offset
  // where the last one began.
  std::uint64_t m_linesBefore = 1;
  std::uint64_t m_lineStartBefore = 0;
  std::string m_head;
};
