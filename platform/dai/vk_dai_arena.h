#pragma once
// A bump allocator owned by one model: attribute values, aggregate items and
// texts are carved from large chunks and released together with the model.
// Nothing is freed one by one, which is what keeps a stored point small.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dai/vk_dai_pages.h"
#include "dai/vk_dai_value.h"

namespace VkDAI::detail {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Unset values, 8-byte aligned.
  Value* allocateValues(std::size_t count);
  // The bytes (not zero-terminated). A long text equal to one stored
  // recently is not stored again but shared: stored texts never change, and
  // the same description or type name comes back for thousands of elements.
  const char* copyText(std::string_view text);
  // A wide text of kWideRememberedFrom to TextRoom::kMostCharacters
  // characters, kept as UTF-8 (as vkUtf8FromWide gives it). One met
  // recently is found by its characters and not encoded again: the
  // descriptions of the property sets, hundreds of characters and not all
  // ASCII, come back for every set written.
  std::string_view keepWideText(std::wstring_view wide);
  // Below this, encoding a text costs about what finding it would.
  static constexpr std::size_t kWideRememberedFrom = 64;

  // The free room at the end, at least maxBytes (a few KiB at most), for a
  // text to be written in place: copyText given the text written there
  // keeps it without a copy. Until then the room is still free; what was
  // written there and not kept must be cleared (TextRoom does both).
  char* textRoom(std::size_t maxBytes);
  // Zeroes the bytes written at a room the arena did not keep: the arena
  // hands out unset values by handing out zeroed bytes.
  void clearRoom(const char* at, std::size_t written);

 private:
  void* allocate(std::size_t bytes, std::size_t align);
  MappedPages mapChunk(std::size_t size);
  std::size_t nextChunkSize() const;
  void startChunk(std::size_t chunkSize);
  const char* keepText(std::string_view text);
  const char* sharedText(std::string_view text);

  // A text stored before, found again by a hash of a few of its bytes. One
  // per slot: a text that takes the slot of another makes that one be
  // copied again when it comes back, never a wrong text.
  struct RecentText {
    const char* at;
    std::size_t size;
  };
  std::unique_ptr<RecentText[]> m_recentTexts;  // made with the first long text
  // A wide text kept recently and where its UTF-8 is, one per slot as above.
  struct RecentWideText {
    std::wstring wide;
    std::string_view utf8;
  };
  std::unique_ptr<RecentWideText[]> m_recentWideTexts;  // made with the first long wide text

  std::vector<MappedPages> m_chunks;
  PagesAhead m_ahead;  // of the latest chunk
  std::byte* m_next = nullptr;
  std::size_t m_left = 0;
  std::size_t m_chunkSize = 0;  // of the chunk m_next points into
};

// A wide text encoded as UTF-8 (as vkUtf8FromWide gives it) straight into
// the arena's free room, in one pass: storing it with copyText then costs no
// copy. The room is cleared when this goes unless the arena kept the text.
class TextRoom {
 public:
  TextRoom(Arena& arena, std::wstring_view wide);
  ~TextRoom() { m_arena.clearRoom(m_at, m_written); }
  TextRoom(const TextRoom&) = delete;
  TextRoom& operator=(const TextRoom&) = delete;

  std::string_view text() const { return {m_at, m_size}; }
  // Texts up to this many characters take a room; longer ones are copied.
  static constexpr std::size_t kMostCharacters = 1024;

 private:
  Arena& m_arena;
  char* m_at;
  std::size_t m_size;
  std::size_t m_written;  // the text, or the characters narrowed before it was found not ASCII
};

}  // namespace VkDAI::detail
