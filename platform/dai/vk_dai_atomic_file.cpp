#include "dai/vk_dai_atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VkDAI::detail {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AtomicFile::~AtomicFile() {
  discard();
}

bool AtomicFile::open(const std::string& targetPath, std::string& error) {
  discard();
  if (targetPath.empty() || targetPath.back() == '/') {
    error = "no file name given";
    return false;
  }
  m_target = targetPath;
  // Same folder as the target, so the rename never crosses file systems.
  std::vector<char> name(targetPath.begin(), targetPath.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  m_temp = name.data();
  fchmod(fd, 0644);
  m_file = fdopen(fd, "wb");
  if (!m_file) {
    error = std::strerror(errno);
    close(fd);
    discard();
    return false;
  }
  return true;
}

bool AtomicFile::closeStream() {
  if (!m_file) return true;
  const bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  return ok && closed;
}

bool AtomicFile::commit(std::string& error) {
  if (m_temp.empty()) {
    error = "nothing to commit";
    return false;
  }
  if (!closeStream()) {
    error = std::strerror(errno ? errno : EIO);
    discard();
    return false;
  }
  if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    error = std::strerror(errno);
    discard();
    return false;
  }
  m_temp.clear();
  return true;
}

void AtomicFile::discard() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (!m_temp.empty()) {
    std::remove(m_temp.c_str());
    m_temp.clear();
  }
}

}  // namespace VkDAI::detail
