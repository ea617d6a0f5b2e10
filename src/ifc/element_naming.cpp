#include "ifc/element_naming.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {
namespace {

// The placeholder name the database gives elements nobody named.
std::wstring_view withoutPlaceholder(std::wstring_view text) {
  return text == L"???" ? std::wstring_view() : text;
}

// Written without a format call: every element's name and Tag holds one.
// Returns the end of the digits.
char* writeHandle(const VkHvObjectId& id, HandleDigits& room) {
  char* end =
      std::to_chars(room.data(), room.data() + room.size() - 1, static_cast<long long>(id.getHandle())).ptr;
  *end = '\0';
  return end;
}

VkString handleText(const VkHvObjectId& id) {
  HandleDigits room;
  const char* end = writeHandle(id, room);
  return VkString(std::wstring(room.cbegin(), end));
}

// The non-empty ones of the parts, each after a ':' but the first, made
// in one piece: every element's name and ObjectType is such a join.
VkString joinNonEmpty(std::initializer_list<std::wstring_view> parts) {
  std::size_t length = 0;
  for (const std::wstring_view part : parts) length += part.size() + 1;
  std::wstring text;
  text.reserve(length);
  for (const std::wstring_view part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += L':';
    text += part;
  }
  return VkString(std::move(text));
}

bool isExactly(const VkHvElement& element, const VkRxClass* cls) {
  return element.isA() == cls;
}

// The family type of a family instance; a failed open is an error about the id.
VkSmartPtr<VkHvFamilySymbol> openFamilySymbol(const VkHvFamilyInstance& instance) {
  const VkHvObjectId& id = instance.getFamilySymbolId();
  if (id.isNull()) return nullptr;
  VkRxObjectPtr object;
  const VkResult result = id.openObject(object);
  if (result != eOk) {
    throw VkError_WithId(result, static_cast<std::uint64_t>(id.getHandle()), L"family type");
  }
  return VkSmartPtr<VkHvFamilySymbol>(object.get());
}

// The parts are read in place where the element holds them; only the
// family's name, which the type hands out as a copy, and the short name
// of an unnamed element are copied before the name is made.
VkString buildElementDescriptiveName(const VkHvElement& element) {
  const bool isType = element.isKindOf(VkHvSymbol::desc());
  VkString shortName;
  std::wstring_view name = element.getElementName().view();
  if (name.empty()) {
    shortName = element.getShortDescriptiveName();
    name = shortName.view();
  }
  name = withoutPlaceholder(name);

  VkSmartPtr<VkHvSymbol> symbol =
      isType ? VkSmartPtr<VkHvSymbol>(&element) : element.getTypeID().openAs<VkHvSymbol>();
  VkString familyName;
  if (symbol && !(isType && element.isKindOf(VkHvFamilySymbol::desc()))) familyName = symbol->getFamilyName();
  const std::wstring_view family = withoutPlaceholder(familyName.view());
  if (isType) return VkString(name.empty() ? family : name);
  HandleDigits digits;
  const std::string_view handleDigits(digits.data(), writeHandle(element.objectId(), digits) - digits.data());
  std::array<wchar_t, std::tuple_size_v<HandleDigits>> wide;
  std::copy(handleDigits.begin(), handleDigits.end(), wide.begin());
  const std::wstring_view handle(wide.data(), handleDigits.size());
  return joinNonEmpty({family, name, handle});
}

// True when the element holds a text for the parameter and it is not empty.
bool readNonEmptyText(const VkHvElement& element, const ParameterName& parameterName, VkString& text) {
  return getParameterString(&element, parameterName, text) && !text.isEmpty();
}

// An override counts as set when it is not empty and not the default.
bool isSet(const VkString& value, const VkString& defaultText) {
  return !value.isEmpty() && compareNoCase(value, defaultText) != 0;
}

}  // namespace

VkString getElementHandleText(const VkHvElement* element) {
  return element ? handleText(element->objectId()) : VkString(L"NULL");
}

const char* writeElementHandle(const VkHvElement& element, HandleDigits& room) {
  writeHandle(element.objectId(), room);
  return room.data();
}

VkString getFamilyTypeName(const VkHvElement* element) {
  return element ? joinNonEmpty({element->getFamilyName().view(), element->getTypeName().view()})
                 : VkString();
}

VkString getElementDescriptiveName(const VkHvElement* element) {
  return element ? buildElementDescriptiveName(*element) : VkString();
}

VkString getElementDescriptiveNameWithIndex(const VkHvElement* element, int index) {
  VkString name = getElementDescriptiveName(element);
  if (index >= 0) name.appendFormat(L":%d", index);
  return name;
}

VkString getTypeNameWithHandle(const VkHvElement* element) {
  if (!element) return VkString();
  if (isExactly(*element, VkHvFamilyInstance::desc())) {
    const auto symbol = openFamilySymbol(static_cast<const VkHvFamilyInstance&>(*element));
    return symbol ? symbol->getElementName() : VkString();
  }
  const VkHvObjectId& typeId = element->getTypeID();
  if (typeId.isNull()) return VkString();
  const VkString familyType = getFamilyTypeName(element);
  return familyType.isEmpty() ? handleText(typeId) : familyType + L":" + handleText(typeId);
}

VkString getSymbolNameOrDefault(const VkHvElement& element, const VkString& defaultText) {
  VkSmartPtr<VkHvFamilySymbol> symbol;
  if (isExactly(element, VkHvFamilyInstance::desc())) {
    symbol = openFamilySymbol(static_cast<const VkHvFamilyInstance&>(element));
    if (!symbol) return defaultText;
  } else {
    symbol = VkSmartPtr<VkHvFamilySymbol>(&element);
  }
  const VkString& name = symbol->getElementName();
  return name.isEmpty() ? defaultText : name;
}

VkString getParameterTextOrDefault(const VkHvElement* element, const VkString& parameterName,
                                   const VkString& defaultText) {
  return getParameterTextOrDefault(element, ParameterName(parameterName), defaultText);
}

// The names below are asked of every element exported: their keys are made
// once.
VkString getParameterTextOrDefault(const VkHvElement* element, const ParameterName& parameterName,
                                   const VkString& defaultText) {
  VkString text;
  if (element && readNonEmptyText(*element, parameterName, text)) return text;
  return defaultText;
}

VkString getIfcName(const VkHvElement* element, const VkString& defaultText) {
  if (!element) return defaultText;
  static const ParameterName kIfcName(L"IfcName"), kNameOverride(L"NameOverride"),
      kTypeIfcName(L"IfcName[Type]");
  VkString name = getParameterTextOrDefault(element, kIfcName, defaultText);
  if (!isSet(name, defaultText)) name = getParameterTextOrDefault(element, kNameOverride, defaultText);
  const bool isPlainType =
      isExactly(*element, VkHvSymbol::desc()) || isExactly(*element, VkHvFamilySymbol::desc());
  if (isPlainType && !isSet(name, defaultText)) {
    name = getParameterTextOrDefault(element, kTypeIfcName, defaultText);
  }
  return name;
}

VkString getIfcLongName(const VkHvElement* element, const VkString& defaultText) {
  if (!element) return defaultText;
  static const ParameterName kIfcLongName(L"IfcLongName"), kLongNameOverride(L"LongNameOverride");
  VkString name = getParameterTextOrDefault(element, kIfcLongName, defaultText);
  if (!isSet(name, defaultText)) name = getParameterTextOrDefault(element, kLongNameOverride, defaultText);
  return name;
}

VkString getIfcObjectType(const VkHvElement* element, const VkString& defaultText) {
  if (!element) return defaultText;
  static const ParameterName kIfcObjectType(L"IfcObjectType"), kObjectTypeOverride(L"ObjectTypeOverride"),
      kTypeIfcObjectType(L"IfcObjectType[Type]");
  // The default is copied only when it is the answer: most elements set
  // none of these.
  VkString objectType;
  if (readNonEmptyText(*element, kIfcObjectType, objectType) && isSet(objectType, defaultText)) {
    return objectType;
  }
  // An override equal to the default but for case is kept as written when
  // the element has no type to ask.
  const bool hasOverride = readNonEmptyText(*element, kObjectTypeOverride, objectType);
  if (hasOverride && isSet(objectType, defaultText)) return objectType;
  VkSmartPtr<VkHvElement> type = element->getTypeID().openAs<VkHvElement>();
  if (!type && element->isKindOf(VkHvFamilyInstance::desc())) {
    type = static_cast<const VkHvFamilyInstance*>(element)->getMasterSymbolId().openAs<VkHvElement>();
  }
  if (!type) return hasOverride ? objectType : defaultText;
  return getParameterTextOrDefault(type.get(), kTypeIfcObjectType, defaultText);
}

int compareNoCase(const VkString& a, const VkString& b) {
  return vkICompare(a.view(), b.view());
}

VkString& removeSpacesAndUnderscores(VkString& text) {
  text.remove(L' ');
  text.remove(L'_');
  return text;
}

VkAnsiString& removeSpacesAndUnderscoresA(VkAnsiString& text) {
  text.remove(' ');
  text.remove('_');
  return text;
}

}  // namespace WQ_IFCEXPORT
