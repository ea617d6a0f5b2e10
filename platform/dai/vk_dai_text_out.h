#pragma once
// A text sink for the writers: bytes collect in a fixed buffer that is handed
// to a flush function whenever it fills, so a whole model is written in big
// pieces without being held in memory. A flush function may also take the
// buffer itself and leave another in its place, so that a thread of its own
// writes the piece without a copy. Without a flush function the text stays
// in memory. A failed flush fails the sink: later output is dropped and
// finish() answers false. Internal to the library.
//
// put() and append() are the writers' inner loop: while the text fits the
// buffer they are a compare and a copy, inlined; everything else (a full
// buffer, a growing memory text) is out of line.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VkDAI::detail {

class TextOut {
 public:
  using Flush = std::function<bool(const char* data, std::size_t size)>;
  // Takes the full piece (its first size bytes are the text) and leaves a
  // buffer of kChunk bytes in its place, the same or another, also when it
  // fails.
  using Handover = std::function<bool(std::unique_ptr<char[]>& piece, std::size_t size)>;
  static constexpr std::size_t kChunk = 1 << 20;

  TextOut() = default;
  explicit TextOut(Flush flush);
  explicit TextOut(Handover handover);
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  void put(char c) {
    if (m_cursor == m_end) makeRoom(1);
    *m_cursor++ = c;
  }
  void append(std::string_view s) {
    if (s.empty()) return;
    if (s.size() > static_cast<std::size_t>(m_end - m_cursor)) {
      appendBeyondRoom(s);
      return;
    }
    std::memcpy(m_cursor, s.data(), s.size());
    m_cursor += s.size();
  }
  // Room for up to n bytes (n at most kChunk) that the caller writes at the
  // returned place, then hands back with advance(end of what it wrote):
  // numbers are formatted straight into the buffer.
  char* room(std::size_t n) {
    if (n > static_cast<std::size_t>(m_end - m_cursor)) makeRoom(n);
    return m_cursor;
  }
  void advance(char* end) { m_cursor = end; }
  // Hands on a piece made elsewhere (kChunk bytes, its first size bytes the
  // text) after what was put before, as the flush function's own piece, so
  // that text formatted in another sink's buffers reaches a streaming sink
  // without a copy. The piece is left holding a buffer of kChunk bytes,
  // the same or another; a sink that does not take buffers copies it.
  void handOver(std::unique_ptr<char[]>& piece, std::size_t size);
  // Hands out what is left; false when any flush failed.
  bool finish();
  bool good() const { return m_good; }
  // The text of a sink without a flush function.
  std::string_view text() const;
  // Empties a sink without a flush function, keeping its memory for the
  // next text.
  void clear();

 private:
  // Room for n more bytes at the cursor: the buffer drained (streaming) or
  // the memory text grown.
  void makeRoom(std::size_t n);
  void appendBeyondRoom(std::string_view s);
  void drain();

  Handover m_handover;
  std::unique_ptr<char[]> m_buffer;  // streaming sinks only
  std::string m_memory;              // sinks without a flush function
  char* m_cursor = nullptr;
  char* m_end = nullptr;
  bool m_good = true;
};

}  // namespace VkDAI::detail
