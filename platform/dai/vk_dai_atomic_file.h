#pragma once
// Writing a file so that a failure leaves nothing behind: the output goes to
// a temporary file in the target's folder, which replaces the target by a
// rename only when everything was written. A folder that does not exist or
// cannot be written fails at open(); an old target stays untouched until the
// commit. Internal to the library.

#include <cstdio>
#include <string>

namespace VkDAI::detail {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();

  // Creates the temporary file; false with a message when it cannot be made.
  bool open(const std::string& targetPath, std::string& error);
  const std::string& tempPath() const { return m_temp; }
  // The open temporary file, for writers that write through stdio.
  std::FILE* stream() const { return m_file; }
  // Closes the stream (for writers that reopen the path with their own library).
  bool closeStream();
  // Closes and renames onto the target; false (and the temporary removed)
  // when closing or renaming failed.
  bool commit(std::string& error);
  void discard();

 private:
  std::string m_target;
  std::string m_temp;
  std::FILE* m_file = nullptr;
};

// The part of a path after its last '/'.
std::string baseName(const std::string& path);

}  // namespace VkDAI::detail
