#pragma once
// Names the model file gives values by ("interior", "supplyAir"): tables of
// rows that pair a name with a value, and the look-up that fails on the
// value's path with the names it knows.

#include <iterator>
#include <string>
#include <string_view>

#include "hv/vk_hv_json_cursor.h"

template <class T>
struct VkHvNamed {
  const char* name;
  T value;
};

// The value of the row the text names; fails "unknown value "<text>" (<the
// names>)" otherwise. Rows is any range of rows with a name and a value.
template <class Rows>
auto vkhvValueNamed(const VkHvJsonCursor& text, const Rows& rows) -> decltype(std::begin(rows)->value) {
  const std::string_view name = text.textView();
  for (const auto& row : rows) {
    if (name == row.name) return row.value;
  }
  std::string known;
  for (const auto& row : rows) known += known.empty() ? row.name : std::string(", ") + row.name;
  text.fail("unknown value \"" + std::string(name) + "\" (" + known + ")");
}

// The same for an optional member, fallback when it is absent.
template <class Rows, class T>
T vkhvValueNamed(const VkHvJsonCursor& entry, const char* key, const Rows& rows, T fallback) {
  const auto value = entry.optional(key);
  return value ? vkhvValueNamed(*value, rows) : fallback;
}
