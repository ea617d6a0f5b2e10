#pragma once
// Writing a file so that a failure leaves nothing behind: the output goes to
// a temporary file in the target's folder, which replaces the target by a
// rename only when everything was written and flushed to the disk, so that
// neither a failed write nor a crash of the machine can leave a half or an
// empty target. A folder that does not exist or cannot be written fails at
// open(); an old target stays untouched until the commit. The temporary file
// is removed when the write fails, when the process is interrupted or
// terminated (see vk_dai_temp_files.h), and when the object goes. The file
// written keeps the mode of the file it replaces; a new file gets the mode
// the process's umask gives. Paths are bytes, passed to the system as they
// are. Failures carry the system's reason ("No space left on device").
// writeAt() and readAt() may be called from several threads at once (at
// places apart); the first failure's reason is the one kept. Internal to
// the library.

#include <sys/types.h>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace VkDAI::detail {

class TempFileGuard;

class AtomicFile {
 public:
  AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();

  // Creates the temporary file; false with the reason when it cannot be made.
  bool open(const std::string& targetPath, std::string& error);
  const std::string& tempPath() const { return m_temp; }
  // Appends bytes; false once a write failed (the reason is kept for commit).
  bool write(const char* data, std::size_t size);
  // For a writer that places its bytes itself (a library that writes at
  // addresses of its own), never mixed with write(): the bytes at offset,
  // false once a write failed, as write().
  bool writeAt(const char* data, std::size_t size, off_t offset);
  // The end of the furthest writeAt() done so far: no byte beyond it was
  // ever written, and all of them read as zeros.
  off_t placedEnd() const { return m_placedEnd.load(std::memory_order_acquire); }
  // What writeAt() put at offset; bytes past the end read as zeros. False
  // when the system could not read.
  bool readAt(char* data, std::size_t size, off_t offset) const;
  // Cuts or extends the file to size bytes; false (with the reason kept) on
  // failure, as a write.
  bool resize(off_t size);
  // Starts putting what was written so far on the disk (up to the end of
  // what write() or writeAt() put there), without waiting for it, so that
  // the commit's sync finds little left to do; false (with the reason kept)
  // when handing the written bytes to the system failed. One thread at a
  // time.
  bool startWriteBack();
  // The reason of the first failed write, else "".
  std::string writeError() const;
  bool failed() const { return m_failed.load(std::memory_order_acquire); }
  // Flushes, syncs to the disk, gives the file its mode and renames it onto
  // the target; false with the reason (and the temporary file removed) when
  // any step fails or a write failed before.
  bool commit(std::string& error);
  void discard();

 private:
  bool fail(std::string& error, const std::string& reason);
  // Keeps the reason of the first failed write; false, for the caller to return.
  bool writeFailed(int systemError);

  std::string m_target;
  std::string m_temp;
  std::FILE* m_file = nullptr;
  mode_t m_mode = 0644;
  off_t m_writtenBack = 0;            // bytes whose write-back was started
  std::atomic<off_t> m_placedEnd{0};  // the end of the furthest writeAt()
  mutable std::mutex m_errorMutex;
  std::string m_writeError;  // under the mutex
  std::atomic<bool> m_failed{false};
  std::unique_ptr<TempFileGuard> m_guard;
};

// The part of a path after its last '/'.
std::string baseName(const std::string& path);

}  // namespace VkDAI::detail
