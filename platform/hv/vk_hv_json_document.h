#pragma once
// A JSON document held compactly, for the model reader. The text is read in
// one pass by the streaming parser of vk_hv_json_parser.h (from memory, or
// from a file in chunks) and every value becomes one node of 12 bytes in
// document order: a container is followed by its children and knows where
// they end, texts live in an arena and member names are kept once each. A
// model file so costs about one and a half times its size while it is read,
// not the many times a tree of values would, and nothing of it is left once
// the document is gone.
//
// A text that is not JSON throws VkError(eInvalidInput) "line L, column C:
// <why>", followed by " (in <path>)" where the parser had got inside the
// document; a number too large for a double "<path>: a number that is not
// finite (1e999)".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hv/vk_hv_json_input.h"

class VkHvJsonDocument {
 public:
  enum class Kind : std::uint8_t { kNull, kBoolean, kInteger, kUnsigned, kNumber, kText, kArray, kObject };
  // Nodes are numbered in document order; the root is node 0.
  using Node = std::uint32_t;
  // Member names are numbered from 1; 0 stands for no name (an array element, the root).
  using Name = std::uint32_t;

  static VkHvJsonDocument parse(VkHvJsonInput& input);
  VkHvJsonDocument(VkHvJsonDocument&&) noexcept;
  VkHvJsonDocument& operator=(VkHvJsonDocument&&) noexcept;
  ~VkHvJsonDocument();

  Kind kind(Node node) const { return static_cast<Kind>(word(node, 0) & 0xF); }
  // The member name of a node inside an object.
  Name nameOf(Node node) const { return word(node, 0) >> 4; }
  std::string_view name(Name name) const { return m_names[name - 1]; }
  // The number of a member name; 0 when no member of the document has it.
  Name findName(std::string_view name) const;
  // The same, remembered by the name's address: readers ask for the same
  // few literal names very often.
  Name findName(const char* name) const;

  bool boolean(Node node) const { return payload(node) != 0; }
  std::int64_t integer(Node node) const { return static_cast<std::int64_t>(payload(node)); }
  std::uint64_t unsignedInteger(Node node) const { return payload(node); }
  double number(Node node) const;
  std::string_view text(Node node) const;
  // The elements of an array or the members of an object.
  std::uint32_t childCount(Node node) const { return word(node, 1); }
  Node firstChild(Node node) const { return node + 1; }
  // The node after this one and everything inside it. Inline: readers step
  // through the elements of arrays with it, one call per element.
  Node next(Node node) const {
    const Kind k = kind(node);
    return k == Kind::kArray || k == Kind::kObject ? word(node, 2) : node + 1;
  }
  // The member of an object with the name (the last when it is given
  // twice); 0 for none. The members of the few objects asked last are
  // indexed by name: readers ask one object for many members in turn.
  Node member(Node object, Name name) const;
  // The same, found by looking through the members: it changes nothing (no
  // index, no remembered names), so several threads may ask at once.
  Node memberScanned(Node object, Name name) const;
  // The path of a node from the root, as messages show it ("levels[1].name";
  // empty for the root).
  std::string pathOf(Node node) const;

  // The memory the document holds, for the benchmarks.
  std::size_t memoryBytes() const;

 private:
  class Builder;
  friend class Builder;
  static constexpr unsigned kChunkShift = 12;
  static constexpr std::uint32_t kChunkNodes = 1u << kChunkShift;

  VkHvJsonDocument();
  std::uint32_t word(Node node, int i) const {
    return m_chunks[node >> kChunkShift][(node & (kChunkNodes - 1)) * 3 + i];
  }
  std::uint32_t& word(Node node, int i) {
    return m_chunks[node >> kChunkShift][(node & (kChunkNodes - 1)) * 3 + i];
  }
  std::uint64_t payload(Node node) const {
    return static_cast<std::uint64_t>(word(node, 1)) | static_cast<std::uint64_t>(word(node, 2)) << 32;
  }

  std::vector<std::unique_ptr<std::uint32_t[]>> m_chunks;
  std::uint32_t m_size = 0;
  struct Arena;
  std::unique_ptr<Arena> m_texts;
  std::vector<std::string_view> m_names;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Name, NameHash, std::equal_to<>> m_nameIds;
  struct CachedName {
    const char* address = nullptr;
    std::string text;  // what was at the address, for a name that no longer is
    Name name = 0;
  };
  mutable std::vector<CachedName> m_nameCache;
  // The member index: for each of a few objects, by name, the member and
  // the stamp of the object's indexing when it has one.
  struct IndexedObject {
    Node object = 0;
    std::uint32_t stamp = 0;
  };
  static constexpr std::size_t kIndexedObjects = 4;
  void indexMembers(std::size_t slot, Node object) const;
  mutable IndexedObject m_indexed[kIndexedObjects];
  mutable std::size_t m_nextIndexSlot = 0;
  mutable std::uint32_t m_lastStamp = 0;
  mutable std::vector<Node> m_memberNodes;            // kIndexedObjects rows of a node per name
  mutable std::vector<std::uint32_t> m_memberStamps;  // the same, the stamp each was set under
};

// Bytes as a message shows them: printable ASCII as it is, any other byte
// as \xNN; more than max bytes end in "...".
std::string vkhvPrintableBytes(std::string_view bytes, std::size_t max = 40);

// A path of a message cut in the middle when it is long ("a[0][0]...[0].b"),
// so that a deeply nested document cannot make a message of its own size.
std::string vkhvShortenJsonPath(std::string path);
