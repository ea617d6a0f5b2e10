#pragma once
// A position in a JSON document that knows its path ("elements[3].type"),
// for the model reader: every accessor checks the kind of value it reads and
// fails with VkError(eInvalidInput) "<path>: <why>" when the value is
// missing, of the wrong kind, or (for numbers) not finite. Asking an object
// for its members (has, optional) fails too when the value is no object, so
// that a section given as a number or a list is refused, not skipped. Paths
// in messages are cut in the middle when long. Cursors refer to their
// parent, so a cursor must not outlive the cursors it came from.

#include <cstddef>
#include <optional>
#include <string>

#include "hv/vk_hv_json_document.h"
#include "kernel/vk_string.h"

class VkHvJsonCursor {
 public:
  // The document's root.
  explicit VkHvJsonCursor(const VkHvJsonDocument& document) : m_document(&document), m_node(0) {}
  // The root for a thread that reads beside others: this cursor and those
  // that come from it find members without the document's look-up caches,
  // which they would change under the others' feet.
  static VkHvJsonCursor forThread(const VkHvJsonDocument& document) {
    VkHvJsonCursor root(document);
    root.m_leavesDocument = true;
    return root;
  }

  // The path from the root, "$" for the root itself.
  std::string path() const;
  // The value's node, by which the document tells its path again later.
  VkHvJsonDocument::Node node() const { return m_node; }
  const VkHvJsonDocument& document() const { return *m_document; }
  // Throws VkError(eInvalidInput) "<path>: <reason>".
  [[noreturn]] void fail(const std::string& reason) const;

  bool isArray() const { return kind() == VkHvJsonDocument::Kind::kArray; }
  bool isObject() const { return kind() == VkHvJsonDocument::Kind::kObject; }
  bool isText() const { return kind() == VkHvJsonDocument::Kind::kText; }
  bool isBoolean() const { return kind() == VkHvJsonDocument::Kind::kBoolean; }
  bool has(const char* key) const;
  // The member; fails with "missing" on the member's path when it is absent.
  // Of a member given twice, the last counts.
  VkHvJsonCursor operator[](const char* key) const;
  // The member when present (and not null).
  std::optional<VkHvJsonCursor> optional(const char* key) const;
  // Calls visit(name, member) for each member of the object that is not
  // null, in file order.
  template <class Visit>
  void forEachMember(Visit&& visit) const {
    object();
    VkHvJsonDocument::Node child = m_document->firstChild(m_node);
    for (std::uint32_t i = 0; i < m_document->childCount(m_node); ++i, child = m_document->next(child)) {
      if (m_document->kind(child) == VkHvJsonDocument::Kind::kNull) continue;
      const std::string_view name = m_document->name(m_document->nameOf(child));
      visit(name, VkHvJsonCursor(*this, child, name.data(), 0));
    }
  }

  // The elements of an array (fails unless the value is one). Reading them
  // in order costs constant time each.
  std::size_t size() const;
  VkHvJsonCursor at(std::size_t index) const;

  // The value as each kind; fails when it is of another kind.
  const VkHvJsonCursor& object() const;
  std::string text() const;
  // The text itself, valid while the document lives.
  std::string_view textView() const;
  VkString wideText() const;
  double number() const;  // finite
  long long integer() const;
  // An integer from low to high; fails "must be from <low> to <high>" otherwise.
  int integer(int low, int high) const;
  bool boolean() const;

  // Reads of optional members with a default.
  bool boolean(const char* key, bool fallback) const;
  std::string text(const char* key, const std::string& fallback) const;
  VkString wideText(const char* key, const VkString& fallback) const;

 private:
  // A value inside parent.
  VkHvJsonCursor(const VkHvJsonCursor& parent, VkHvJsonDocument::Node node, const char* key,
                 std::size_t index)
      : m_document(parent.m_document),
        m_node(node),
        m_parent(&parent),
        m_key(key),
        m_index(index),
        m_leavesDocument(parent.m_leavesDocument) {}
  VkHvJsonDocument::Kind kind() const { return m_document->kind(m_node); }
  // The member's node, when the object has one of that name that is not null.
  std::optional<VkHvJsonDocument::Node> member(const char* key) const;
  void appendPath(std::string& out) const;
  [[noreturn]] void failKind(const char* expected) const;

  const VkHvJsonDocument* m_document;
  VkHvJsonDocument::Node m_node;
  const VkHvJsonCursor* m_parent = nullptr;
  const char* m_key = nullptr;  // null for an array element
  std::size_t m_index = 0;
  bool m_leavesDocument = false;  // see forThread()
  // The element at() gave last, where reading in order goes on from.
  mutable std::size_t m_lastIndex = 0;
  mutable VkHvJsonDocument::Node m_lastNode = 0;
};
