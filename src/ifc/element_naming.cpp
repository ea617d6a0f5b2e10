#include "ifc/element_naming.h"

#include <array>
#include <charconv>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {
namespace {

// The placeholder name the database gives elements nobody named.
VkString withoutPlaceholder(VkString text) {
  return text == L"???" ? VkString() : text;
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

VkString joinNonEmpty(const VkString& a, const VkString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + L":" + b;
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

VkString buildElementDescriptiveName(const VkHvElement& element) {
  const bool isType = element.isKindOf(VkHvSymbol::desc());
  VkString name = element.getElementName();
  if (name.isEmpty()) name = element.getShortDescriptiveName();
  name = withoutPlaceholder(name);

  VkSmartPtr<VkHvSymbol> symbol =
      isType ? VkSmartPtr<VkHvSymbol>(&element) : element.getTypeID().openAs<VkHvSymbol>();
  VkString family;
  if (symbol && !(isType && element.isKindOf(VkHvFamilySymbol::desc()))) {
    family = withoutPlaceholder(symbol->getFamilyName());
  }
  if (isType) return name.isEmpty() ? family : name;
  const VkString prefix = joinNonEmpty(family, name);
  const VkString handle = handleText(element.objectId());
  return prefix.isEmpty() ? handle : prefix + L":" + handle;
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
  return element ? joinNonEmpty(element->getFamilyName(), element->getTypeName()) : VkString();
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
  if (element && getParameterString(element, parameterName, text) && !text.isEmpty()) return text;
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
  VkString objectType = getParameterTextOrDefault(element, kIfcObjectType, defaultText);
  if (!isSet(objectType, defaultText)) {
    objectType = getParameterTextOrDefault(element, kObjectTypeOverride, defaultText);
  }
  if (isSet(objectType, defaultText)) return objectType;
  VkSmartPtr<VkHvElement> type = element->getTypeID().openAs<VkHvElement>();
  if (!type && element->isKindOf(VkHvFamilyInstance::desc())) {
    type = static_cast<const VkHvFamilyInstance*>(element)->getMasterSymbolId().openAs<VkHvElement>();
  }
  if (!type) return objectType;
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
