/*
 * Turns a Key=Value text into a typed option value, and option values back into texts for
 * listings. The key is looked up in the dictionary first, and the type of the variant found there
 * picks the parser, so the text does not decide the type. The helpers either return false or throw
 * through refuse, and the dictionary is written only after parsing has succeeded, so a refused
 * assignment leaves the options as they were.
 */
#include "host/host_option_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/host_option_values.h"
#include "kernel/vk_error.h"

namespace {

// Marked noreturn, so a branch that ends here needs no return of its own, as in the default case
// of parseValue.
[[noreturn]] void refuse(const std::string& key, const std::string& why) {
  throw VkError(eInvalidInput, VkString::fromUtf8("option " + key + ": " + why));
}

// Accepts the text only when the number uses up all of it: "12x", " 12" and "+12" fail, and so
// does a minus sign when Int is unsigned. A number too large for Int fails as well instead of
// wrapping.
template <class Int>
bool parseInteger(const std::string& text, Int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto r = std::from_chars(first, last, value);
  return !text.empty() && r.ec == std::errc() && r.ptr == last;
}

bool parseFlag(std::string text, bool& value) {
  // The cast matters for bytes above 127: where char is signed they would reach tolower as
  // negative numbers, for which its behaviour is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true" || text == "yes" || text == "y" || text == "1") return value = true, true;
  if (text == "false" || text == "no" || text == "n" || text == "0") return value = false, true;
  return false;
}

// A handle: an unsigned 64-bit number, or a negative one of a built-in.
bool parseHandle(const std::string& text, std::uint64_t& value) {
  std::int64_t negative = 0;
  // A negative handle keeps its bit pattern: "-1" becomes 18446744073709551615. A text with a
  // minus sign that does not parse here falls through to the unsigned parse, which refuses the
  // sign.
  if (!text.empty() && text[0] == '-' && parseInteger(text, negative)) {
    value = static_cast<std::uint64_t>(negative);
    return true;
  }
  return parseInteger(text, value);
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // An empty text gives no items, not one empty item. The <= lets a closing separator count:
  // "1;2;" gives "1", "2" and an empty third item, which a handle array refuses and a text array
  // keeps.
  while (start <= text.size() && !text.empty()) {
    const std::size_t end = text.find(';', start);
    items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return items;
}

// An enumeration takes one of its documented values; one without a list, any byte.
std::uint8_t parseEnumeration(const std::string& key, const std::string& text) {
  const std::span<const EnumerationValue> values = documentedValues(key);
  int number = 0;
  const bool isNumber = parseInteger(text, number);
  if (values.empty()) {
    // The range covers a byte read as signed or as unsigned, so -1 and 255 are both accepted and
    // end as the same byte in the cast below.
    if (!isNumber || number < -128 || number > 255)
      refuse(key, "\"" + text + "\" is not a number from -128 to 255");
  } else if (!isNumber || std::ranges::find(values, number, &EnumerationValue::value) == values.end()) {
    refuse(key, "\"" + text + "\" is not one of its values:\n" + listValues(values));
  }
  return static_cast<std::uint8_t>(number);
}

// The new value of an option of the kind its current value has.
VkVariant parseValue(const std::string& key, VkVariant::Type kind, const std::string& text) {
  VkVariant v;
  switch (kind) {
    case VkVariant::kBool: {
      bool flag = false;
      if (!parseFlag(text, flag)) refuse(key, "\"" + text + "\" is not a flag (true or false)");
      return v.setBool(flag);
    }
    case VkVariant::kInt8:
      return v.setUInt8(parseEnumeration(key, text));
    case VkVariant::kUInt16:
    case VkVariant::kUInt32: {
      std::uint32_t number = 0;
      // Both widths are parsed as 32 bits and then held against their own limit, so 65536 for a
      // 16-bit option is refused rather than cut to 0.
      const std::uint32_t max = kind == VkVariant::kUInt16 ? 0xFFFFu : 0xFFFFFFFFu;
      if (!parseInteger(text, number) || number > max) {
        refuse(key, "\"" + text + "\" is not a number from 0 to " + std::to_string(max));
      }
      return kind == VkVariant::kUInt16 ? v.setUInt16(static_cast<std::uint16_t>(number))
                                        : v.setUInt32(number);
    }
    case VkVariant::kUInt64: {
      std::uint64_t handle = 0;
      if (!parseHandle(text, handle)) refuse(key, "\"" + text + "\" is not an element handle");
      return v.setUInt64(handle);
    }
    case VkVariant::kInt64: {
      std::int64_t number = 0;
      if (!parseInteger(text, number)) refuse(key, "\"" + text + "\" is not a whole number");
      return v.setInt64(number);
    }
    case VkVariant::kDouble: {
      char* end = nullptr;
      // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
      // would otherwise refuse a good number.
      errno = 0;
      const double number = std::strtod(text.c_str(), &end);
      // The end pointer catches trailing characters as in "1.5m", ERANGE catches "1e999", and
      // isfinite catches "inf" and "nan", which strtod itself accepts.
      if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(number)) {
        refuse(key, "\"" + text + "\" is not a number");
      }
      return v.setDouble(number);
    }
    case VkVariant::kString:
      return v.setString(VkString::fromUtf8(text));
    case VkVariant::kUInt64Array: {
      VkArray<std::uint64_t> handles;
      for (const std::string& item : splitList(text)) {
        std::uint64_t handle = 0;
        // One bad item refuses the whole list; no part of it reaches the option.
        if (!parseHandle(item, handle)) refuse(key, "\"" + item + "\" is not an element handle");
        handles.append(handle);
      }
      return v.setUInt64Array(handles);
    }
    case VkVariant::kStringArray: {
      VkArray<VkString> texts;
      for (const std::string& item : splitList(text)) texts.append(VkString::fromUtf8(item));
      return v.setStringArray(texts);
    }
    default:
      refuse(key, "is not set from the command line");
  }
}

// The variant of a value object, which the caller keeps alive; null for another object.
const VkVariant* variantOf(const VkRxObjectPtr& value) {
  // The static_cast checks nothing itself, so the kind test has to come first. A null object gives
  // null too.
  return value && value->isKindOf(VkRxVariant::desc()) ? static_cast<const VkRxVariant*>(value.get())
                                                       : nullptr;
}

}  // namespace

// A value that is not a variant, null included, is called a database here, while
// describeOptionValue tells the two apart.
std::string optionKind(const VkRxObjectPtr& value) {
  const VkVariant* v = variantOf(value);
  if (!v) return "database";
  switch (v->varType()) {
    case VkVariant::kBool:
      return "flag";
    case VkVariant::kInt8:
      return "enumeration";
    case VkVariant::kUInt64:
      return "handle";
    case VkVariant::kUInt32:
      return "unsigned 32";
    case VkVariant::kUInt16:
      return "unsigned 16";
    case VkVariant::kDouble:
      return "double";
    case VkVariant::kInt64:
      return "time";
    case VkVariant::kString:
      return "text";
    case VkVariant::kUInt64Array:
      return "handle array";
    case VkVariant::kStringArray:
      return "text array";
    default:
      return VkString(VkVariant::typeName(v->varType())).toUtf8();
  }
}

std::string describeOptionValue(const VkRxObjectPtr& value) {
  const VkVariant* v = variantOf(value);
  if (!v) return value ? "(a database)" : "(none)";
  switch (v->varType()) {
    case VkVariant::kBool:
      return v->getBool() ? "true" : "false";
    case VkVariant::kInt8:
      return std::to_string(v->getInt8());
    case VkVariant::kInt64:
      return std::to_string(v->getInt64());
    case VkVariant::kDouble:
      // %g keeps six significant digits, so 1234567 is listed as 1.23457e+06: the text is for
      // reading, not for an exact copy of the value.
      return VkString::formatted(L"%g", v->getDouble()).toUtf8();
    case VkVariant::kString:
      return "\"" + v->getString().toUtf8() + "\"";
    case VkVariant::kUInt64Array: {
      std::string list;
      for (const std::uint64_t h : v->getUInt64Array()) list += (list.empty() ? "" : ";") + std::to_string(h);
      return "[" + list + "]";
    }
    case VkVariant::kStringArray: {
      std::string list;
      for (const VkString& t : v->getStringArray()) list += (list.empty() ? "" : ";") + t.toUtf8();
      return "[" + list + "]";
    }
    default:
      return std::to_string(v->getUInt64());
  }
}

// Only the first '=' separates, so "A=b=c" gives A the text "b=c". "A=" passes an empty text,
// which text and array options accept and flags and numbers refuse.
void setOptionFromText(VkRxDictionary& options, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw VkError(eInvalidInput, VkString::fromUtf8("--option needs Key=Value, not \"" + assignment + "\""));
  }
  const std::string key = assignment.substr(0, equals);
  const VkString wideKey = VkString::fromUtf8(key);
  if (!options.has(wideKey)) refuse(key, "no such option (vkhost options lists them)");
  // This pointer keeps the object alive while current points into it.
  const VkRxObjectPtr currentValue = options.getAt(wideKey);
  const VkVariant* current = variantOf(currentValue);
  if (!current) refuse(key, "is the model file's database and is not set from the command line");
  // A new object replaces the entry instead of the old one being changed, so a holder of the old
  // value does not see it change.
  VkSmartPtr<VkRxVariant> value = VkRxVariant::createObject();
  static_cast<VkVariant&>(*value) = parseValue(key, current->varType(), assignment.substr(equals + 1));
  options.putAt(wideKey, value.get());
}
