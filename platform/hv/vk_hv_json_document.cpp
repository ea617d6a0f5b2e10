#include "hv/vk_hv_json_document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>

#include "hv/vk_hv_json_parser.h"
#include "kernel/vk_error.h"

// Texts in blocks of their own kind: short ones one after the other in
// shared blocks, each behind its length; long ones taken over whole from the
// parser, behind a length with kOwnBuffer set and a pointer to them.
struct VkHvJsonDocument::Arena {
  static constexpr std::size_t kBlockBytes = 1 << 16;
  static constexpr std::size_t kShortText = 1 << 12;
  static constexpr std::uint64_t kOwnBuffer = 1ull << 63;

  const char* add(std::string& text) {
    if (text.size() >= kShortText) {
      std::string& kept = large.emplace_back(std::move(text));
      const std::string* address = &kept;
      char* record = reserve(sizeof(std::uint64_t) + sizeof address);
      const std::uint64_t length = kept.size() | kOwnBuffer;
      std::memcpy(record, &length, sizeof length);
      std::memcpy(record + sizeof length, &address, sizeof address);
      largeBytes += kept.capacity();
      return record;
    }
    char* record = reserve(sizeof(std::uint64_t) + text.size());
    const std::uint64_t length = text.size();
    std::memcpy(record, &length, sizeof length);
    std::memcpy(record + sizeof length, text.data(), text.size());
    return record;
  }

  static std::string_view read(const char* record) {
    std::uint64_t length;
    std::memcpy(&length, record, sizeof length);
    if (length & kOwnBuffer) {
      const std::string* text;
      std::memcpy(&text, record + sizeof length, sizeof text);
      return *text;
    }
    return {record + sizeof length, length};
  }

  char* reserve(std::size_t bytes) {
    if (bytes > left) {
      blocks.push_back(std::make_unique<char[]>(kBlockBytes));
      free = blocks.back().get();
      left = kBlockBytes;
    }
    char* at = free;
    free += bytes;
    left -= bytes;
    return at;
  }

  std::vector<std::unique_ptr<char[]>> blocks;
  char* free = nullptr;
  std::size_t left = 0;
  std::deque<std::string> large;
  std::size_t largeBytes = 0;
};

VkHvJsonDocument::VkHvJsonDocument() : m_texts(std::make_unique<Arena>()) {}
VkHvJsonDocument::VkHvJsonDocument(VkHvJsonDocument&&) noexcept = default;
VkHvJsonDocument& VkHvJsonDocument::operator=(VkHvJsonDocument&&) noexcept = default;
VkHvJsonDocument::~VkHvJsonDocument() = default;

VkHvJsonDocument::Name VkHvJsonDocument::findName(std::string_view name) const {
  const auto found = m_nameIds.find(name);
  return found == m_nameIds.end() ? 0 : found->second;
}

VkHvJsonDocument::Name VkHvJsonDocument::findName(const char* name) const {
  // The literals of the readers lie close together, a few bytes apart: a
  // multiplicative hash of the address spreads them over the slots, where
  // the address's low bits alone put many pairs of them in one.
  constexpr unsigned kSlotBits = 10;
  if (m_nameCache.empty()) m_nameCache.resize(std::size_t{1} << kSlotBits);
  const std::uint64_t address = reinterpret_cast<std::uintptr_t>(name);
  CachedName& slot = m_nameCache[(address * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
  if (slot.address != name || std::strcmp(slot.text.c_str(), name) != 0)
    slot = {name, name, findName(std::string_view(name))};
  return slot.name;
}

VkHvJsonDocument::Node VkHvJsonDocument::member(Node object, Name name) const {
  // An object of a few members is quicker to look through than to index.
  constexpr std::uint32_t kIndexedFrom = 4;
  if (childCount(object) < kIndexedFrom) return memberScanned(object, name);
  std::size_t slot = 0;
  while (slot < kIndexedObjects && (m_indexed[slot].object != object || m_indexed[slot].stamp == 0)) ++slot;
  if (slot == kIndexedObjects) {
    slot = m_nextIndexSlot;
    m_nextIndexSlot = (m_nextIndexSlot + 1) % kIndexedObjects;
    indexMembers(slot, object);
  }
  const std::size_t at = slot * (m_names.size() + 1) + name;
  return m_memberStamps[at] == m_indexed[slot].stamp ? m_memberNodes[at] : 0;
}

VkHvJsonDocument::Node VkHvJsonDocument::memberScanned(Node object, Name name) const {
  Node found = 0;
  Node child = firstChild(object);
  for (std::uint32_t i = 0; i < childCount(object); ++i, child = next(child)) {
    if (nameOf(child) == name) found = child;
  }
  return found;
}

void VkHvJsonDocument::indexMembers(std::size_t slot, Node object) const {
  const std::size_t row = m_names.size() + 1;
  if (m_memberNodes.empty()) {
    m_memberNodes.resize(kIndexedObjects * row);
    m_memberStamps.resize(kIndexedObjects * row);
  }
  if (++m_lastStamp == 0) {
    // The stamps came round: none of the old ones may pass for a new one.
    std::fill(m_memberStamps.begin(), m_memberStamps.end(), 0);
    for (IndexedObject& indexed : m_indexed) indexed.stamp = 0;
    m_lastStamp = 1;
  }
  m_indexed[slot] = {object, m_lastStamp};
  Node child = firstChild(object);
  for (std::uint32_t i = 0; i < childCount(object); ++i, child = next(child)) {
    const std::size_t at = slot * row + nameOf(child);
    m_memberNodes[at] = child;
    m_memberStamps[at] = m_lastStamp;
  }
}

double VkHvJsonDocument::number(Node node) const {
  const std::uint64_t bits = payload(node);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string_view VkHvJsonDocument::text(Node node) const {
  return Arena::read(reinterpret_cast<const char*>(payload(node)));
}

std::string VkHvJsonDocument::pathOf(Node node) const {
  std::string out;
  // Down from the root, into the child whose nodes hold the node.
  for (Node at = 0; at != node;) {
    Node child = firstChild(at);
    std::uint32_t index = 0;
    while (next(child) <= node) {
      child = next(child);
      ++index;
    }
    if (kind(at) == Kind::kArray) {
      out += '[' + std::to_string(index) + ']';
    } else {
      if (!out.empty()) out += '.';
      out += name(nameOf(child));
    }
    at = child;
  }
  return vkhvShortenJsonPath(std::move(out));
}

std::size_t VkHvJsonDocument::memoryBytes() const {
  std::size_t names = 0;
  for (const std::string_view name : m_names) names += name.size() + 64;
  return m_chunks.size() * kChunkNodes * 3 * sizeof(std::uint32_t) +
         m_texts->blocks.size() * Arena::kBlockBytes + m_texts->largeBytes + names;
}

std::string vkhvPrintableBytes(std::string_view bytes, std::size_t max) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 0xF];
    }
  }
  if (bytes.size() > max) out += "...";
  return out;
}

std::string vkhvShortenJsonPath(std::string path) {
  constexpr std::size_t kLongest = 200, kHead = 80, kTail = 100;
  if (path.size() <= kLongest) return path;
  // Cut where a member or an element begins, so that what is left reads as a path.
  const auto isStart = [&](std::size_t i) { return path[i] == '.' || path[i] == '['; };
  std::size_t head = kHead;
  while (head > 0 && !isStart(head)) --head;
  std::size_t tail = path.size() - kTail;
  while (tail < path.size() && !isStart(tail)) ++tail;
  if (head == 0) head = kHead;
  if (tail == path.size()) tail = path.size() - kTail;
  return path.substr(0, head) + "..." + path.substr(tail);
}

// Turns the parser's events into nodes. Containers are open on a stack that
// also tells where in the document the parser is, for its error messages.
class VkHvJsonDocument::Builder final : public VkHvJsonEvents {
 public:
  explicit Builder(VkHvJsonDocument& document) : m_document(document) {}

  void null() override { scalar(Kind::kNull, 0); }
  void boolean(bool value) override { scalar(Kind::kBoolean, value ? 1 : 0); }
  void integer(std::int64_t value) override { scalar(Kind::kInteger, static_cast<std::uint64_t>(value)); }
  void unsignedInteger(std::uint64_t value) override { scalar(Kind::kUnsigned, value); }
  void number(double value) override {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    scalar(Kind::kNumber, bits);
  }
  void text(std::string& value) override {
    scalar(Kind::kText, reinterpret_cast<std::uintptr_t>(m_document.m_texts->add(value)));
  }
  void key(std::string& name) override { m_open.back().name = intern(name); }
  void openObject() override { open(Kind::kObject); }
  void openArray() override { open(Kind::kArray); }
  void close() override {
    const Open done = m_open.back();
    m_open.pop_back();
    m_document.word(done.node, 1) = done.count;
    m_document.word(done.node, 2) = m_document.m_size;
    memberDone();
  }

  // Where the parser is: the members and elements of the open containers.
  // The innermost open container is reading its next value; the others
  // are inside the container they hold last.
  std::string path() const override {
    std::string out;
    for (std::size_t i = 0; i < m_open.size(); ++i) {
      const Open& o = m_open[i];
      if (!o.isObject) {
        const std::uint32_t index = i + 1 < m_open.size() ? o.count - 1 : o.count;
        out += '[' + std::to_string(index) + ']';
      } else if (o.name != 0) {
        if (!out.empty()) out += '.';
        out += m_document.name(o.name);
      }
    }
    return vkhvShortenJsonPath(std::move(out));
  }

 private:
  struct Open {
    Node node;
    std::uint32_t count;
    Name name;  // of the member being read, in an object
    bool isObject;
  };

  Node add(Kind kind, std::uint64_t payload) {
    if (m_document.m_size == std::numeric_limits<Node>::max()) fail("more values than a document may hold");
    const Node node = m_document.m_size++;
    if ((node & (kChunkNodes - 1)) == 0) {
      m_document.m_chunks.push_back(std::make_unique<std::uint32_t[]>(kChunkNodes * 3));
    }
    Name name = 0;
    if (!m_open.empty()) {
      Open& parent = m_open.back();
      if (parent.count == std::numeric_limits<std::uint32_t>::max()) fail("more values than a list may hold");
      ++parent.count;
      if (parent.isObject) name = parent.name;
    }
    std::uint32_t* const words = &m_document.word(node, 0);
    words[0] = static_cast<std::uint32_t>(kind) | name << 4;
    words[1] = static_cast<std::uint32_t>(payload);
    words[2] = static_cast<std::uint32_t>(payload >> 32);
    return node;
  }
  void scalar(Kind kind, std::uint64_t payload) {
    add(kind, payload);
    memberDone();
  }
  // A member's value is complete: until the next name, the parser is in the object itself.
  void memberDone() {
    if (!m_open.empty() && m_open.back().isObject) m_open.back().name = 0;
  }
  void open(Kind kind) {
    const Node node = add(kind, 0);
    m_open.push_back({node, 0, 0, kind == Kind::kObject});
  }

  Name intern(std::string& text) {
    Name& recent = m_recentNames[recentSlot(text)];
    if (recent != 0 && m_document.name(recent) == text) return recent;
    const auto found = m_document.m_nameIds.find(std::string_view(text));
    if (found != m_document.m_nameIds.end()) return recent = found->second;
    if (m_document.m_names.size() >= (1u << 28) - 1) fail("more member names than a document may hold");
    const Name name = static_cast<Name>(m_document.m_names.size() + 1);
    const auto added = m_document.m_nameIds.emplace(std::move(text), name).first;
    m_document.m_names.push_back(added->first);
    return recent = name;
  }
  // A slot for a name by its length and a few of its bytes, which tell the
  // few names of a file apart without hashing each whole.
  static std::size_t recentSlot(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return (text.size() * 31 + byte(0) * 7 + byte(text.size() / 2) * 3 + byte(text.size() - 1)) %
           kRecentNames;
  }

  [[noreturn]] void fail(const char* reason) const {
    const std::string where = path();
    throw VkError(eInvalidInput, VkString::fromUtf8(where.empty() ? reason : where + ": " + reason));
  }

  VkHvJsonDocument& m_document;
  std::vector<Open> m_open;
  // The member names met last, by recentSlot: a file gives the same few
  // names over and over.
  static constexpr std::size_t kRecentNames = 256;
  std::array<Name, kRecentNames> m_recentNames{};
};

VkHvJsonDocument VkHvJsonDocument::parse(VkHvJsonInput& input) {
  VkHvJsonDocument document;
  Builder builder(document);
  vkhvParseJson(input, builder);
  return document;
}
