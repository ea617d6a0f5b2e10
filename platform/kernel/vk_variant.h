/*
 * A tagged value built on std::variant, whose alternative index serves directly as the public
 * Type. Setters go through set, which replaces the held value and its type together. Getters take
 * one of two paths: numeric converts between the arithmetic alternatives, while get demands the
 * exact type and returns a reference into the variant. Both check the type first and leave through
 * throwMismatch when it does not fit.
 */
#pragma once
// VkVariant holds one value of a small set of types; VkRxVariant is the
// same as a reference-counted object, the form in which values pass through
// dictionaries (for example the exporter's options).
//
// Numeric getters accept any numeric or boolean value and convert it the way a
// C cast does (getUInt8 of an Int8 -1 gives 255). Any other mismatch (a number
// asked of a text, a text of an array) throws VkError(eNotApplicable).

#include <cstdint>
#include <variant>

#include "kernel/vk_array.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkVariant {
 public:
  // The enumerators must stand in the order of the alternatives of Value, since varType casts the
  // index and set and get use them as indices. A new type needs its place in both lists and in the
  // names of typeName.
  enum Type : std::size_t {
    kVoid,
    kBool,
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kDouble,
    kString,
    kAnsiString,
    kRxObject,
    kUInt64Array,
    kStringArray,
    kDoubleArray,
  };

  // The first alternative is std::monostate, so a new variant is kVoid, which counts as neither
  // numeric nor text: every getter throws until a value is set.
  VkVariant() = default;
  Type varType() const { return static_cast<Type>(m_value.index()); }
  // The type's name, for messages ("UInt8", "String").
  static const wchar_t* typeName(Type type);

  VkVariant& setBool(bool v) { return set<kBool>(v); }
  VkVariant& setInt8(std::int8_t v) { return set<kInt8>(v); }
  VkVariant& setUInt8(std::uint8_t v) { return set<kUInt8>(v); }
  VkVariant& setInt16(std::int16_t v) { return set<kInt16>(v); }
  VkVariant& setUInt16(std::uint16_t v) { return set<kUInt16>(v); }
  VkVariant& setInt32(std::int32_t v) { return set<kInt32>(v); }
  VkVariant& setUInt32(std::uint32_t v) { return set<kUInt32>(v); }
  VkVariant& setInt64(std::int64_t v) { return set<kInt64>(v); }
  VkVariant& setUInt64(std::uint64_t v) { return set<kUInt64>(v); }
  VkVariant& setDouble(double v) { return set<kDouble>(v); }
  VkVariant& setString(const VkString& v) { return set<kString>(v); }
  VkVariant& setAnsiString(const VkAnsiString& v) { return set<kAnsiString>(v); }
  VkVariant& setRxObjectPtr(const VkRxObjectPtr& v) { return set<kRxObject>(v); }
  VkVariant& setUInt64Array(const VkArray<std::uint64_t>& v) { return set<kUInt64Array>(v); }
  VkVariant& setStringArray(const VkArray<VkString>& v) { return set<kStringArray>(v); }
  VkVariant& setDoubleArray(const VkArray<double>& v) { return set<kDoubleArray>(v); }

  // Nonzero gives true, so a double of 0.5 is true here although getInt32 makes it 0.
  bool getBool() const { return numeric<bool>(); }
  std::int8_t getInt8() const { return numeric<std::int8_t>(); }
  std::uint8_t getUInt8() const { return numeric<std::uint8_t>(); }
  std::int16_t getInt16() const { return numeric<std::int16_t>(); }
  std::uint16_t getUInt16() const { return numeric<std::uint16_t>(); }
  std::int32_t getInt32() const { return numeric<std::int32_t>(); }
  std::uint32_t getUInt32() const { return numeric<std::uint32_t>(); }
  std::int64_t getInt64() const { return numeric<std::int64_t>(); }
  std::uint64_t getUInt64() const { return numeric<std::uint64_t>(); }
  double getDouble() const { return numeric<double>(); }
  // The reference points into the variant and lasts only until the next setter call or the
  // variant's end; copy the text to keep it longer.
  const VkString& getString() const { return get<kString>(); }
  const VkAnsiString& getAnsiString() const { return get<kAnsiString>(); }
  const VkRxObjectPtr& getRxObjectPtr() const { return get<kRxObject>(); }
  const VkArray<std::uint64_t>& getUInt64Array() const { return get<kUInt64Array>(); }
  const VkArray<VkString>& getStringArray() const { return get<kStringArray>(); }
  const VkArray<double>& getDoubleArray() const { return get<kDoubleArray>(); }

  // Relies on the numeric types standing together in the enumeration, from kBool to kDouble.
  bool isNumeric() const { return varType() >= kBool && varType() <= kDouble; }

 private:
  using Value =
      std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                   std::uint32_t, std::int64_t, std::uint64_t, double, VkString, VkAnsiString, VkRxObjectPtr,
                   VkArray<std::uint64_t>, VkArray<VkString>, VkArray<double>>;

  template <Type T, class V>
  VkVariant& set(V&& v) {
    // Constructs the alternative by index, so the type is exactly the one named by the setter,
    // with no overload choice between the integer types. The value held before is destroyed.
    m_value.template emplace<T>(std::forward<V>(v));
    return *this;
  }
  template <Type T>
  const std::variant_alternative_t<T, Value>& get() const {
    if (varType() != T) throwMismatch(T);
    return std::get<T>(m_value);
  }
  template <class N>
  N numeric() const {
    // kDouble stands for any number here, so the message names Double even when getInt32 was
    // called.
    if (!isNumeric()) throwMismatch(kDouble);
    return std::visit(
        [](const auto& v) -> N {
          using V = std::decay_t<decltype(v)>;
          // std::visit needs the lambda to compile for every alternative, texts and arrays
          // included. The other branch serves only that: isNumeric has already turned those types
          // away.
          if constexpr (std::is_arithmetic_v<V>) {
            return static_cast<N>(v);
          } else {
            return N{};
          }
        },
        m_value);
  }
  [[noreturn]] void throwMismatch(Type wanted) const;

  Value m_value;
};

// The setters come from VkVariant and return VkVariant&, so a chain of them yields the plain
// variant, not the counted object; keep the smart pointer separately.
class VkRxVariant : public VkRxObject, public VkVariant {
  VK_RX_DECLARE_MEMBERS(VkRxVariant);

 public:
  // A new variant object with no value.
  static VkSmartPtr<VkRxVariant> createObject();
};

using VkRxVariantPtr = VkSmartPtr<VkRxVariant>;
