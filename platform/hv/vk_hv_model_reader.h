#pragma once
// The model file reader: a JSON file (docs/model-format.md) becomes a new
// database in internal units. A bad file is refused as a whole: the reader
// throws VkError(eInvalidInput) "<file>: <JSON path>: <why>" (a missing
// field, a value of the wrong kind, a duplicate id, a reference to an id
// that does not exist, a coordinate that is not finite or out of range, a
// profile loop of fewer than 3 points or not closed, links that come round
// to where they start, ...) or, for a text that is not JSON, "<file>: line
// L, column C: <why>", and no database is made. The file is read in one
// pass and held only in a compact form while it is read (about one and a
// half times its size). A file that cannot be opened throws
// VkError(eFileOpenError) with the system's reason, one that fails while it
// is read VkError(eFileReadError), and a model that does not fit in memory
// VkError(eOutOfMemory).

#include <cstdint>
#include <string>

#include "hv/vk_hv_database.h"

// The version of the format this reader reads.
constexpr int kVkHvModelFormatVersion = 1;

struct VkHvModelReadSettings {
  // The largest model file read (2 GiB, far more than the file of any real
  // building); a larger one, or a pipe or device that gives more, is refused
  // before it can fill the memory.
  static constexpr std::uint64_t kDefaultMaxFileBytes = 2ull << 30;
  std::uint64_t maxFileBytes = kDefaultMaxFileBytes;
  // How many threads make the elements' extrusion and sweep solids ahead of
  // the reader (0: the reader makes them itself); by default one fewer than
  // the machine's cores, at most 3. The model read is the same either way.
  unsigned solidThreads = defaultSolidThreads();
  static unsigned defaultSolidThreads();
};

VkSmartPtr<VkHvDatabase> vkhvReadModelFile(const VkString& path,
                                           const VkHvModelReadSettings& settings = VkHvModelReadSettings());
// The same for a text already in memory; sourceName prefixes the messages.
VkSmartPtr<VkHvDatabase> vkhvReadModelText(const std::string& text, const VkString& sourceName,
                                           const VkHvModelReadSettings& settings = VkHvModelReadSettings());
