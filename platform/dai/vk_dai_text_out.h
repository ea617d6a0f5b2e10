#pragma once
// A text sink for the writers: bytes collect in a buffer that is handed to a
// flush function whenever it grows past a threshold, so a whole model is
// written in big pieces without being held in memory. Without a flush
// function the text stays in memory. A failed flush fails the sink: later
// output is dropped and finish() answers false. Internal to the library.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace VkDAI::detail {

class TextOut {
 public:
  using Flush = std::function<bool(const char* data, std::size_t size)>;
  static constexpr std::size_t kChunk = 1 << 20;

  TextOut() = default;
  explicit TextOut(Flush flush) : m_flush(std::move(flush)) { m_buffer.reserve(kChunk + 4096); }

  void put(char c) {
    m_buffer.push_back(c);
    if (m_buffer.size() >= kChunk) drain();
  }
  void append(std::string_view s) {
    m_buffer.append(s);
    if (m_buffer.size() >= kChunk) drain();
  }
  // Hands out what is left; false when any flush failed.
  bool finish() {
    drain();
    return m_good;
  }
  bool good() const { return m_good; }
  // The text so far (all of it without a flush function).
  const std::string& text() const { return m_buffer; }
  std::size_t bytesWritten() const { return m_written + m_buffer.size(); }

 private:
  void drain() {
    if (!m_flush) return;
    if (m_good && !m_buffer.empty() && !m_flush(m_buffer.data(), m_buffer.size())) m_good = false;
    m_written += m_buffer.size();
    m_buffer.clear();
  }

  Flush m_flush;
  std::string m_buffer;
  std::size_t m_written = 0;
  bool m_good = true;
};

}  // namespace VkDAI::detail
