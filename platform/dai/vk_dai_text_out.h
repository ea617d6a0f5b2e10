#pragma once
// A text sink for the writers: bytes collect in a fixed buffer that is handed
// to a flush function whenever it fills, so a whole model is written in big
// pieces without being held in memory. Without a flush function the text
// stays in memory. A failed flush fails the sink: later output is dropped and
// finish() answers false. Internal to the library.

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
  static constexpr std::size_t kChunk = 1 << 20;

  TextOut() = default;
  explicit TextOut(Flush flush) : m_flush(std::move(flush)), m_buffer(new char[kChunk]) {}

  void put(char c) {
    if (!m_buffer) {
      m_memory.push_back(c);
      return;
    }
    if (m_used == kChunk) drain();
    m_buffer[m_used++] = c;
  }
  void append(std::string_view s) {
    if (!m_buffer) {
      m_memory.append(s);
      return;
    }
    if (s.size() > kChunk - m_used) {
      drain();
      if (s.size() > kChunk) {
        emit(s.data(), s.size());
        return;
      }
    }
    std::memcpy(m_buffer.get() + m_used, s.data(), s.size());
    m_used += s.size();
  }
  // Hands out what is left; false when any flush failed.
  bool finish() {
    drain();
    return m_good;
  }
  bool good() const { return m_good; }
  // The text of a sink without a flush function.
  const std::string& text() const { return m_memory; }

 private:
  void drain() {
    emit(m_buffer.get(), m_used);
    m_used = 0;
  }
  void emit(const char* data, std::size_t size) {
    if (m_good && size && m_flush && !m_flush(data, size)) m_good = false;
  }

  Flush m_flush;
  std::unique_ptr<char[]> m_buffer;  // streaming sinks only
  std::size_t m_used = 0;
  std::string m_memory;  // sinks without a flush function
  bool m_good = true;
};

}  // namespace VkDAI::detail
