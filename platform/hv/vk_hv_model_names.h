#pragma once
// Names the model file uses for fixed values ("interior", "floorPlan",
// "left"): tables of a name and the value it stands for, and their look-up,
// which fails on the value's path listing the names it knows.

#include <cstddef>
#include <string>

#include "hv/vk_hv_json_cursor.h"

template <class T>
struct VkHvNamed {
  const char* name;
  T value;
};

template <class T, std::size_t N>
T vkhvLookupName(const VkHvJsonCursor& value, const VkHvNamed<T> (&table)[N]) {
  const std::string name = value.text();
  std::string known;
  for (const auto& row : table) {
    if (name == row.name) return row.value;
    known += known.empty() ? row.name : std::string(", ") + row.name;
  }
  value.fail("unknown value \"" + name + "\" (" + known + ")");
}

// The value of an optional member; fallback when it is absent.
template <class T, std::size_t N>
T vkhvLookupName(const VkHvJsonCursor& entry, const char* key, const VkHvNamed<T> (&table)[N], T fallback) {
  const auto value = entry.optional(key);
  return value ? vkhvLookupName(*value, table) : fallback;
}
