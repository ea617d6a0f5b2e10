#pragma once
// A byte sink. A write that fails leaves the stream failed: good() answers
// false from then on and later writes do nothing, so a writer can stream
// freely and look once at the end.

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "kernel/vk_rx_object.h"

class VkStreamBuf : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkStreamBuf);

 public:
  virtual bool putBytes(const void* data, std::size_t size) = 0;
  bool putString(std::string_view s) { return putBytes(s.data(), s.size()); }
  // Pushes buffered bytes out; false when that failed.
  virtual bool flush() = 0;
  virtual bool good() const = 0;
};
using VkStreamBufPtr = VkSmartPtr<VkStreamBuf>;

// Bytes collected in memory, optionally up to a limit beyond which writes fail.
class VkMemoryStreamBuf : public VkStreamBuf {
 public:
  static VkSmartPtr<VkMemoryStreamBuf> createObject(std::size_t limit = std::string::npos);
  bool putBytes(const void* data, std::size_t size) override;
  bool flush() override { return m_good; }
  bool good() const override { return m_good; }
  const std::string& data() const { return m_data; }
  // Hands the bytes over without copying them; the stream is left empty.
  std::string takeData() { return std::exchange(m_data, std::string()); }

 protected:
  explicit VkMemoryStreamBuf(std::size_t limit) : m_limit(limit) {}

 private:
  std::string m_data;
  std::size_t m_limit;
  bool m_good = true;
};

// Bytes written to a file opened for writing (truncated).
class VkFileStreamBuf : public VkStreamBuf {
 public:
  // Null when the file cannot be opened.
  static VkSmartPtr<VkFileStreamBuf> open(const std::string& path);
  ~VkFileStreamBuf() override;
  bool putBytes(const void* data, std::size_t size) override;
  bool flush() override;
  bool good() const override { return m_good; }
  // Flushes and closes the file; false when anything failed.
  bool close();

 protected:
  explicit VkFileStreamBuf(std::FILE* file) : m_file(file) {}

 private:
  std::FILE* m_file;
  bool m_good = true;
};
