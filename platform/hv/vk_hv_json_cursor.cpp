/*
 * Reads typed values out of a parsed document and turns any mismatch into an error that names the
 * place. Member reads go through member(), which settles what counts as absent, and element reads
 * through at(), which remembers its last position. Paths are not stored: they are put together
 * from the chain of parent cursors when asked for, so a successful read builds no path text.
 */
#include "hv/vk_hv_json_cursor.h"

#include <cmath>
#include <limits>

#include "kernel/vk_error.h"

namespace {
using Kind = VkHvJsonDocument::Kind;

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::kNull:
      return "null";
    case Kind::kObject:
      return "an object";
    case Kind::kArray:
      return "an array";
    case Kind::kText:
      return "a text";
    case Kind::kBoolean:
      return "a boolean";
    case Kind::kInteger:
    case Kind::kUnsigned:
      return "an integer";
    case Kind::kNumber:
      return "a number";
  }
  return "a value of another kind";
}
}  // namespace

// Recurses to the root first, so the parts come out from the outermost inwards; the root has no
// parent and adds nothing.
void VkHvJsonCursor::appendPath(std::string& out) const {
  if (!m_parent) return;
  m_parent->appendPath(out);
  if (m_key) {
    // No dot at the very start: a member of a root array reads "[2].name", one of a root object
    // just "name".
    if (!out.empty()) out += '.';
    out += m_key;
  } else {
    out += '[' + std::to_string(m_index) + ']';
  }
}

std::string VkHvJsonCursor::path() const {
  std::string out;
  appendPath(out);
  return out.empty() ? "$" : vkhvShortenJsonPath(std::move(out));
}

void VkHvJsonCursor::fail(const std::string& reason) const {
  throw VkError(eInvalidInput, VkString::fromUtf8(path() + ": " + reason));
}

void VkHvJsonCursor::failKind(const char* expected) const {
  fail(std::string("expected ") + expected + ", found " + kindName(kind()));
}

std::optional<VkHvJsonDocument::Node> VkHvJsonCursor::member(const char* key) const {
  object();
  const VkHvJsonDocument::Name name =
      m_leavesDocument ? m_document->findName(std::string_view(key)) : m_document->findName(key);
  // Name 0 means that no object in the document uses this key, so there is nothing to search.
  if (name == 0) return std::nullopt;
  const VkHvJsonDocument::Node found =
      m_leavesDocument ? m_document->memberScanned(m_node, name) : m_document->member(m_node, name);
  // Node 0 is the root, which is nobody's member, so it can stand for "not found". A null value
  // counts as absent too.
  if (found == 0 || m_document->kind(found) == Kind::kNull) return std::nullopt;
  return found;
}

bool VkHvJsonCursor::has(const char* key) const {
  return member(key).has_value();
}

VkHvJsonCursor VkHvJsonCursor::operator[](const char* key) const {
  const auto found = member(key);
  // The temporary cursor exists only to put the key on the path; its node is not read, as fail()
  // throws.
  if (!found) VkHvJsonCursor(*this, m_node, key, 0).fail("missing");
  return VkHvJsonCursor(*this, *found, key, 0);
}

std::optional<VkHvJsonCursor> VkHvJsonCursor::optional(const char* key) const {
  const auto found = member(key);
  if (!found) return std::nullopt;
  return VkHvJsonCursor(*this, *found, key, 0);
}

std::size_t VkHvJsonCursor::size() const {
  // Objects have children as well, so without this check their members would count as elements.
  if (!isArray()) failKind("an array");
  return m_document->childCount(m_node);
}

VkHvJsonCursor VkHvJsonCursor::at(std::size_t index) const {
  if (index >= size()) fail("has no element " + std::to_string(index));
  // Children link forwards only, so a smaller index restarts at the first child. After at(5),
  // at(7) takes two steps, while at(3) takes three from the start.
  if (index < m_lastIndex || m_lastNode == 0) {
    m_lastIndex = 0;
    m_lastNode = m_document->firstChild(m_node);
  }
  for (; m_lastIndex < index; ++m_lastIndex) m_lastNode = m_document->next(m_lastNode);
  return VkHvJsonCursor(*this, m_lastNode, nullptr, index);
}

const VkHvJsonCursor& VkHvJsonCursor::object() const {
  if (!isObject()) failKind("an object");
  return *this;
}

std::string VkHvJsonCursor::text() const {
  return std::string(textView());
}

std::string_view VkHvJsonCursor::textView() const {
  if (!isText()) failKind("a text");
  return m_document->text(m_node);
}

VkString VkHvJsonCursor::wideText() const {
  if (!isText()) failKind("a text");
  return VkString::fromUtf8(m_document->text(m_node));
}

double VkHvJsonCursor::number() const {
  double v;
  switch (kind()) {
    case Kind::kNumber:
      v = m_document->number(m_node);
      break;
    case Kind::kInteger:
      v = static_cast<double>(m_document->integer(m_node));
      break;
    case Kind::kUnsigned:
      v = static_cast<double>(m_document->unsignedInteger(m_node));
      break;
    default:
      failKind("a number");
  }
  // Checked after the switch, whose default case throws, so v is set here.
  if (!std::isfinite(v)) fail("not a finite number");
  return v;
}

long long VkHvJsonCursor::integer() const {
  if (kind() == Kind::kUnsigned) {
    const std::uint64_t u = m_document->unsignedInteger(m_node);
    // 9223372036854775808 is one too many for long long and is refused rather than wrapped to a
    // negative value.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) fail("integer out of range");
    return static_cast<long long>(u);
  }
  if (kind() != Kind::kInteger) failKind("an integer");
  return m_document->integer(m_node);
}

int VkHvJsonCursor::integer(int low, int high) const {
  const long long v = integer();
  // Compared before narrowing: 4294967297 cast first could pass as 1.
  if (v < low || v > high) fail("must be from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(v);
}

bool VkHvJsonCursor::boolean() const {
  if (!isBoolean()) failKind("a boolean");
  return m_document->boolean(m_node);
}

// The fallback covers an absent or null member only; one of another kind, such as the text "true",
// still fails.
bool VkHvJsonCursor::boolean(const char* key, bool fallback) const {
  const auto v = optional(key);
  return v ? v->boolean() : fallback;
}

std::string VkHvJsonCursor::text(const char* key, const std::string& fallback) const {
  const auto v = optional(key);
  return v ? v->text() : fallback;
}

VkString VkHvJsonCursor::wideText(const char* key, const VkString& fallback) const {
  const auto v = optional(key);
  return v ? v->wideText() : fallback;
}
