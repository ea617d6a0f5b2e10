#include "dai/vk_dai_atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "dai/vk_dai_temp_files.h"

namespace VkDAI::detail {

namespace {

std::string systemReason(int error) {
  return std::strerror(error ? error : EIO);
}

// The mode a new file gets: read-write for all less the process's umask,
// which Linux tells in /proc (asking umask() itself would change it for a
// moment, under the feet of other threads).
mode_t newFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 0644;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AtomicFile::AtomicFile() = default;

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
  {
    const std::lock_guard lock(m_errorMutex);
    m_writeError.clear();
  }
  m_failed.store(false, std::memory_order_release);
  m_writtenBack = 0;
  m_placedEnd.store(0, std::memory_order_relaxed);
  struct stat existing {};
  m_mode = ::stat(targetPath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                   : newFileMode();
  // Same folder as the target, so the rename never crosses file systems.
  // The temporary file stays readable by its owner alone until the commit.
  std::vector<char> name(targetPath.begin(), targetPath.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  int fd;
  {
    // Listed before a signal can come: one that came in between would leave the file.
    const HeldSignals held;
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      error = systemReason(errno);
      return false;
    }
    m_temp = name.data();
    m_guard = std::make_unique<TempFileGuard>(m_temp);
  }
  m_file = fdopen(fd, "wb");
  if (!m_file) {
    error = systemReason(errno);
    ::close(fd);
    discard();
    return false;
  }
  return true;
}

std::string AtomicFile::writeError() const {
  const std::lock_guard lock(m_errorMutex);
  return m_writeError;
}

bool AtomicFile::writeFailed(int systemError) {
  const std::string reason = systemReason(systemError);
  const std::lock_guard lock(m_errorMutex);
  if (m_writeError.empty()) m_writeError = reason;
  m_failed.store(true, std::memory_order_release);
  return false;
}

bool AtomicFile::write(const char* data, std::size_t size) {
  if (failed() || !m_file) return false;
  if (std::fwrite(data, 1, size, m_file) != size) return writeFailed(errno);
  return true;
}

bool AtomicFile::writeAt(const char* data, std::size_t size, off_t offset) {
  if (failed() || !m_file) return false;
  const int fd = fileno(m_file);
  while (size) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return writeFailed(n < 0 ? errno : ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  off_t end = m_placedEnd.load(std::memory_order_relaxed);
  while (offset > end && !m_placedEnd.compare_exchange_weak(end, offset, std::memory_order_release)) {
  }
  return true;
}

bool AtomicFile::readAt(char* data, std::size_t size, off_t offset) const {
  if (!m_file) return false;
  const int fd = fileno(m_file);
  while (size) {
    const ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      std::memset(data, 0, size);
      return true;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

bool AtomicFile::resize(off_t size) {
  if (failed() || !m_file) return false;
  if (::ftruncate(fileno(m_file), size) != 0) return writeFailed(errno);
  return true;
}

bool AtomicFile::startWriteBack() {
  if (failed() || !m_file) return false;
  if (std::fflush(m_file) != 0) return writeFailed(errno);
  const off_t end = std::max(::ftello(m_file), m_placedEnd.load(std::memory_order_relaxed));
  if (end > m_writtenBack) {
    // Only a hint: a failure to write shows at the commit's sync.
    ::sync_file_range(fileno(m_file), m_writtenBack, end - m_writtenBack, SYNC_FILE_RANGE_WRITE);
    m_writtenBack = end;
  }
  return true;
}

bool AtomicFile::fail(std::string& error, const std::string& reason) {
  error = reason;
  discard();
  return false;
}

bool AtomicFile::commit(std::string& error) {
  if (m_temp.empty() || !m_file) return fail(error, "nothing to commit");
  if (failed()) return fail(error, writeError());
  const int fd = fileno(m_file);
  if (std::fflush(m_file) != 0 || std::ferror(m_file)) return fail(error, systemReason(errno));
  // On the disk before the rename: a crash of the machine after it must not
  // find an empty target.
  if (::fsync(fd) != 0) return fail(error, systemReason(errno));
  if (::fchmod(fd, m_mode) != 0) return fail(error, systemReason(errno));
  const int closed = std::fclose(m_file);
  m_file = nullptr;
  if (closed != 0) return fail(error, systemReason(errno));
  if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) return fail(error, systemReason(errno));
  m_temp.clear();
  m_guard.reset();
  // The rename itself is on the disk once the folder is.
  const int folder = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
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
  m_guard.reset();
}

}  // namespace VkDAI::detail
