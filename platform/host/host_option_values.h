#pragma once
// The documented values of the export options that are small enumerations.
// The options dictionary takes any byte; the host takes only these, so that a
// mistyped value is refused with the list instead of changing the export in
// a way nobody asked for.

#include <span>
#include <string>
#include <string_view>

struct EnumerationValue {
  int value;
  const char* meaning;
};

// The values of the option of that key; empty for a key that is no
// enumeration.
std::span<const EnumerationValue> documentedValues(std::string_view key);

// The values as lines for messages, one "  4   IFC2X3 Coordination View 2.0" each.
std::string listValues(std::span<const EnumerationValue> values);
