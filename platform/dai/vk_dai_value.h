#pragma once
// The stored form of one attribute value: a 16-byte tagged value. Numbers,
// truth values, enumeration literals and references live in the value itself;
// texts and aggregate items live in the model's arena, so storing a number
// never allocates. Internal to the library.

#include <cstdint>
#include <string_view>

namespace VkDAI::detail {

enum class ValueKind : std::uint8_t {
  kUnset,    // '$'
  kDerived,  // '*'
  kInteger,
  kReal,
  kBoolean,    // truth: 0 false, 1 true
  kLogical,    // truth: 0 false, 1 true, 2 unknown
  kString,     // text/count: UTF-8 bytes
  kBinary,     // text/count: the hexadecimal digits as written, first digit included
  kEnum,       // literal: index into the enumeration
  kRef,        // ref: handle of the instance referred to
  kAggregate,  // items/count
};

constexpr std::uint8_t kTypedValue = 1;  // flags: written as TYPENAME(value); type is a defined type index

struct Value {
  union {
    double real;
    std::int64_t integer;
    std::uint32_t ref;
    std::uint32_t literal;
    std::uint32_t truth;
    const char* text;
    const Value* items;
  };
  std::uint32_t count;
  ValueKind kind;
  std::uint8_t flags;
  // Typed values: the defined type index. Untyped enumeration values: the
  // enumeration index.
  std::uint16_t type;

  bool isSet() const { return kind != ValueKind::kUnset && kind != ValueKind::kDerived; }
  bool isTyped() const { return (flags & kTypedValue) != 0; }
  std::string_view textView() const { return {text, count}; }
};
static_assert(sizeof(Value) == 16, "values must stay small");

inline Value unsetValue() {
  Value v{};
  v.kind = ValueKind::kUnset;
  return v;
}

}  // namespace VkDAI::detail
