#pragma once
// How the value of each kind of option passes between its field in the
// options record and the value object of the dictionary. Every kind but
// Database travels as a VkRxVariant; the Database option is the database
// object itself. Small enumerations travel as one byte: a read gives the
// field's low byte, a write stores the byte sign-extended (200 arrives as
// -56), which is how hosts have always exchanged them.

#include <cstdint>

#include "hv/vk_hv_database.h"
#include "kernel/vk_array.h"
#include "kernel/vk_error.h"
#include "kernel/vk_string.h"
#include "kernel/vk_variant.h"

namespace WQ_IFCEXPORT::OptionKind {

// The variant a write hands over. A missing value is refused with
// eInvalidArgument naming the option; an object that is not a variant with
// VkError_NotThatKindOfClass.
const VkVariant& variantOf(const VkRxObject* value, const VkString& key);
VkRxObjectPtr makeVariant(const VkVariant& value);

// One struct per kind: the C++ type of the field, its name for listings, and
// the two transfers.
#define WQ_OPTION_KIND(KindName, FieldType, Label, setter, getter)                                  \
  struct KindName {                                                                                 \
    using Field = FieldType;                                                                        \
    static constexpr const wchar_t* kLabel = Label;                                                 \
    static VkRxObjectPtr get(const Field& field) { return makeVariant(VkVariant().setter(field)); } \
    static void put(Field& field, const VkRxObject* value, const VkString& key) {                   \
      field = variantOf(value, key).getter();                                                       \
    }                                                                                               \
  }

WQ_OPTION_KIND(Text, VkString, L"text", setString, getString);
WQ_OPTION_KIND(Flag, bool, L"flag", setBool, getBool);
WQ_OPTION_KIND(Handle, std::uint64_t, L"handle", setUInt64, getUInt64);
WQ_OPTION_KIND(UInt32, std::uint32_t, L"unsigned 32", setUInt32, getUInt32);
WQ_OPTION_KIND(UInt16, std::uint16_t, L"unsigned 16", setUInt16, getUInt16);
WQ_OPTION_KIND(Double, double, L"double", setDouble, getDouble);
WQ_OPTION_KIND(Time, std::int64_t, L"time", setInt64, getInt64);
// Arrays are shared with the variant (copy-on-write), not copied.
WQ_OPTION_KIND(HandleArray, VkArray<std::uint64_t>, L"handle array", setUInt64Array, getUInt64Array);
WQ_OPTION_KIND(TextArray, VkArray<VkString>, L"text array", setStringArray, getStringArray);

#undef WQ_OPTION_KIND

struct Enum {
  using Field = std::int32_t;
  static constexpr const wchar_t* kLabel = L"enumeration";
  static VkRxObjectPtr get(const Field& field) {
    return makeVariant(VkVariant().setInt8(static_cast<std::int8_t>(static_cast<std::uint8_t>(field))));
  }
  static void put(Field& field, const VkRxObject* value, const VkString& key) {
    field = static_cast<std::int8_t>(variantOf(value, key).getUInt8());
  }
};

struct Database {
  using Field = VkSmartPtr<VkHvDatabase>;
  static constexpr const wchar_t* kLabel = L"database";
  static VkRxObjectPtr get(const Field& field) { return field; }
  // Null clears the field; any other object must be a database.
  static void put(Field& field, const VkRxObject* value, const VkString&) { field = Field(value); }
};

}  // namespace WQ_IFCEXPORT::OptionKind
