/*
 * Two byte sinks, one appending to a string and one writing through C stdio, keep a sticky m_good
 * flag: the first failure clears it and nothing here sets it again.
 */
#include "kernel/vk_stream_buf.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkStreamBuf, VkRxObject)

VkSmartPtr<VkMemoryStreamBuf> VkMemoryStreamBuf::createObject(std::size_t limit) {
  return VkRxObjectImpl<VkMemoryStreamBuf>::createObject(limit);
}

bool VkMemoryStreamBuf::putBytes(const void* data, std::size_t size) {
  if (!m_good) return false;
  // A write that would pass the limit is refused whole: with limit 10 and 8 bytes held, 3 more
  // append nothing, while 2 more fit.
  if (m_limit != std::string::npos && m_data.size() + size > m_limit) {
    m_good = false;
    return false;
  }
  m_data.append(static_cast<const char*>(data), size);
  return true;
}

VkSmartPtr<VkFileStreamBuf> VkFileStreamBuf::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  return VkRxObjectImpl<VkFileStreamBuf>::createObject(f);
}

VkFileStreamBuf::~VkFileStreamBuf() {
  close();
}

bool VkFileStreamBuf::putBytes(const void* data, std::size_t size) {
  if (!m_good || !m_file) return false;
  if (size && std::fwrite(data, 1, size, m_file) != size) m_good = false;
  return m_good;
}

bool VkFileStreamBuf::flush() {
  if (m_file && std::fflush(m_file) != 0) m_good = false;
  return m_good;
}

bool VkFileStreamBuf::close() {
  // The destructor after an explicit close finds no file here.
  if (!m_file) return m_good;
  flush();
  if (std::fclose(m_file) != 0) m_good = false;
  m_file = nullptr;
  return m_good;
}
