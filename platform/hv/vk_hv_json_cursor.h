#pragma once
// A position in a JSON document that knows its path ("elements[3].type"),
// for the model reader: every accessor checks the kind of value it reads and
// fails with VkError(eInvalidInput) "<path>: <why>" when the value is
// missing, of the wrong kind, or (for numbers) not finite. Cursors refer to
// their parent, so a cursor must not outlive the cursors it came from.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/vk_string.h"

// Parses a JSON text. A text that is not JSON throws VkError(eInvalidInput)
// naming the byte and, where the parser had got to, the path ("<path>: a
// number that is not finite" for 1e999).
nlohmann::json vkhvParseJson(const std::string& text);

class VkHvJsonCursor {
 public:
  // The document's root.
  explicit VkHvJsonCursor(const nlohmann::json& root) : m_value(&root) {}

  const nlohmann::json& json() const { return *m_value; }
  // The path from the root, "$" for the root itself.
  std::string path() const;
  // Throws VkError(eInvalidInput) "<path>: <reason>".
  [[noreturn]] void fail(const std::string& reason) const;

  bool isArray() const { return m_value->is_array(); }
  bool has(const char* key) const;
  // The member; fails with "missing" on the member's path when it is absent.
  VkHvJsonCursor operator[](const char* key) const;
  // The member when present (and not null).
  std::optional<VkHvJsonCursor> optional(const char* key) const;

  // The elements of an array (fails unless the value is one).
  std::size_t size() const;
  VkHvJsonCursor at(std::size_t index) const;

  // The value as each kind; fails when it is of another kind.
  const nlohmann::json& object() const;
  std::string text() const;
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
  VkHvJsonCursor(const nlohmann::json& value, const VkHvJsonCursor* parent, const char* key,
                 std::size_t index)
      : m_value(&value), m_parent(parent), m_key(key), m_index(index) {}
  void appendPath(std::string& out) const;
  [[noreturn]] void failKind(const char* expected) const;

  const nlohmann::json* m_value;
  const VkHvJsonCursor* m_parent = nullptr;
  const char* m_key = nullptr;  // null for an array element
  std::size_t m_index = 0;
};
