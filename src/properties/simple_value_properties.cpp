/*
 * Makes IFC properties from plain values in two layers. The plain makers wrap the value in its IFC
 * type and build the property for the requested kind; the cached makers look for an equal property
 * first and call the plain maker only when there is none. Text values share textProperty and
 * cachedText, while integers, logicals and booleans go through findOrMake with a key of name,
 * value and kind. No key holds the model, so a cached id has meaning only in the model it was made
 * for.
 */
#include "properties/simple_value_properties.h"

#include "dai/vk_dai_values.h"
#include "ifc/creators_properties.h"
#include "kernel/vk_error.h"
#include "properties/label_text.h"
#include "properties/property_by_kind.h"
#include "properties/property_value_cache.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;

// The kinds a lone text can take; textProperty refuses the rest before anything is created.
bool isOneValueKind(PropertyKind kind) {
  return kind == PropertyKinds::kSingleValue || kind == PropertyKinds::kEnumeratedValue ||
         kind == PropertyKinds::kListValue;
}

// Being noreturn, it can end the switch in createLabelListProperty without a return value after
// it. The what text completes the message, as in "a label cannot be a property of kind 5".
[[noreturn]] void refuseKind(const VkString& name, PropertyKind kind, const wchar_t* what) {
  throw VkError(eInvalidArgument, VkString::formatted(L"Property %ls: %ls cannot be a property of kind %d",
                                                      name.c_str(), what, static_cast<int>(kind)));
}

// A value of a text type made into a single, enumerated or list value.
VkDAIObjectId textProperty(VkDAI::Model& model, const VkString& name, const VkDAI::TypedValue& value,
                           PropertyKind kind, const wchar_t* what) {
  if (!isOneValueKind(kind)) refuseKind(name, kind, what);
  return createPropertyByKind(model, name, value, kind, VkAnsiString());
}

// Both -1 and 2 come out as unknown.
VkDAI::Logical logicalOf(int value) {
  return value == 0 ? VkDAI::Logical::kFalse : value == 1 ? VkDAI::Logical::kTrue : VkDAI::Logical::kUnknown;
}

// The letter stands for the logical in the cache key.
char letterOf(VkDAI::Logical value) {
  return value == VkDAI::Logical::kFalse ? 'F' : value == VkDAI::Logical::kTrue ? 'T' : 'U';
}

// The texts of a list as one key: joined by a character no text holds.
VkString listKey(const VkArray<VkString>& texts) {
  // The separator follows each text, the last one too. So "ab", "c" and "a", "bc" get different
  // keys, and a list of one text does not share the key of the same text cached as a plain label.
  VkString key;
  for (const VkString& text : texts) {
    key += text;
    key += L'\0';
  }
  return key;
}

// Looks up the property by key and makes it on a miss. An empty key text skips the cache both
// ways. A null result is not stored, so the next call tries again. The key text is the full text,
// not the shortened label: two labels that differ only after the cut get a property each.
template <class Maker>
VkDAIObjectId cachedText(PropertyValueType type, const VkHvObjectId& parameter, const VkString& name,
                         const VkString& keyText, PropertyKind kind, Maker&& make) {
  if (keyText.isEmpty()) return make();
  TextValueMaps& maps = getPropertyValueCache().textValues(type);
  const VkDAIObjectId found = maps.find(parameter, name, keyText, kind);
  if (!found.isNull()) return found;
  const VkDAIObjectId made = make();
  if (!made.isNull()) maps.add(parameter, name, keyText, kind, made);
  return made;
}

}  // namespace

VkDAIObjectId createLabelValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                       PropertyKind kind) {
  return textProperty(model, name, VkDAI::TypedValue("IfcLabel", narrowLabelText(text)), kind, L"a label");
}

// The kind decides which IFC property is created from the same values; a kind that is neither
// enumerated nor list raises an error.
VkDAIObjectId createLabelListProperty(VkDAI::Model& model, const VkString& name,
                                      const VkArray<VkString>& texts, PropertyKind kind) {
  // Comes before the check of the kind, so an empty list gives a null id even for a kind that
  // would be refused.
  if (texts.isEmpty()) return VkDAIObjectId();
  VkArray<VkRxValue> values;
  for (const VkString& text : texts) values.append(VkDAI::TypedValue("IfcLabel", narrowLabelText(text)));
  switch (kind) {
    case PropertyKinds::kEnumeratedValue:
      return createIfcPropertyEnumeratedValue(&model, name, VkString(), values, VkDAIObjectId());
    case PropertyKinds::kListValue:
      return createIfcPropertyListValue(&model, name, VkString(), values, VkDAIObjectId());
    default:
      refuseKind(name, kind, L"a list of labels");
  }
}

VkDAIObjectId createCachedLabelProperty(VkDAI::Model& model, const VkHvObjectId& parameter,
                                        const VkString& name, const VkString& text, PropertyKind kind) {
  return cachedText(kLabel, parameter, name, text, kind,
                    [&] { return createLabelValueProperty(model, name, text, kind); });
}

// Shares the label maps with createCachedLabelProperty; the separators in the list key keep the
// two apart.
VkDAIObjectId createCachedLabelListProperty(VkDAI::Model& model, const VkHvObjectId& parameter,
                                            const VkString& name, const VkArray<VkString>& texts,
                                            PropertyKind kind) {
  // Also guards the access to the first text below.
  if (texts.isEmpty()) return VkDAIObjectId();
  // A list starting with an empty text gets an empty key and is made anew each time: "", "a" is
  // not cached, but "a", "" is.
  const VkString key = texts[0].isEmpty() ? VkString() : listKey(texts);
  return cachedText(kLabel, parameter, name, key, kind,
                    [&] { return createLabelListProperty(model, name, texts, kind); });
}

VkDAIObjectId createIdentifierValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                            PropertyKind kind) {
  return textProperty(model, name, VkDAI::TypedValue("IfcIdentifier", narrowLabelText(text)), kind,
                      L"an identifier");
}

// The parameter in the key is null, so equal identifiers of one name and kind share a property
// whichever parameter they came from. Their maps are chosen by value type, apart from those of
// labels and texts.
VkDAIObjectId createCachedIdentifierProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                             PropertyKind kind) {
  return cachedText(kIdentifier, VkHvObjectId(), name, text, kind,
                    [&] { return createIdentifierValueProperty(model, name, text, kind); });
}

// Skips narrowLabelText, which the label and identifier makers apply, so the text is not
// shortened.
VkDAIObjectId createTextValueProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                      PropertyKind kind) {
  return textProperty(model, name, VkDAI::TypedValue("IfcText", VkAnsiString(text)), kind, L"a text");
}

VkDAIObjectId createCachedTextProperty(VkDAI::Model& model, const VkString& name, const VkString& text,
                                       PropertyKind kind) {
  return cachedText(kText, VkHvObjectId(), name, text, kind,
                    [&] { return createTextValueProperty(model, name, text, kind); });
}

// Passes the kind on unchecked, unlike the text makers; createPropertyByKind has to deal with it.
VkDAIObjectId createIntegerValueProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind) {
  return createPropertyByKind(model, name, VkDAI::TypedValue("IfcInteger", value), kind, VkAnsiString());
}

VkDAIObjectId createCachedIntegerProperty(VkDAI::Model& model, const VkString& name, int value,
                                          PropertyKind kind) {
  const auto make = [&] { return createIntegerValueProperty(model, name, value, kind); };
  // Both bounds are cached: 10 is shared, 11 is made anew. This limits the cache to 21 values for
  // each name and kind.
  if (value < -10 || value > 10) return make();
  return findOrMake(getPropertyValueCache().integerValues(),
                    PropertyValueCache::IntegerKey(name.view(), value, kind), make);
}

VkDAIObjectId createLogicalValueProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind) {
  return createPropertyByKind(model, name, VkDAI::TypedValue("IfcLogical", logicalOf(value)), kind,
                              VkAnsiString());
}

VkDAIObjectId createCachedLogicalProperty(VkDAI::Model& model, const VkString& name, int value,
                                          PropertyKind kind) {
  // The key takes the mapped letter rather than the integer, so 2 and -1 both become 'U' and share
  // one property.
  return findOrMake(getPropertyValueCache().logicalValues(),
                    PropertyValueCache::LogicalKey(name.view(), letterOf(logicalOf(value)), kind),
                    [&] { return createLogicalValueProperty(model, name, value, kind); });
}

// With only two values for each name and kind, no range limit is needed as for integers.
VkDAIObjectId createCachedBooleanProperty(VkDAI::Model& model, const VkString& name, bool value,
                                          PropertyKind kind) {
  return findOrMake(getPropertyValueCache().booleanValues(),
                    PropertyValueCache::BooleanKey(name.view(), value, kind),
                    [&] { return createBooleanValueProperty(model, name, value, kind); });
}

}  // namespace WQ_IFCEXPORT
