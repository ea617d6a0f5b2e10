/*
 * Makes an IFC property from a parameter of an element or of its type element. parameterHoldersOf
 * gathers the two once, and createPropertyFromParameter then asks them in order, the first holder
 * that yields a property winning. A holder is asked under the plain name and then, if it is a type
 * element or the project information, under a further name. These attempts end in
 * createByValueType, which parses a table out of the parameter's text here and hands the other
 * kinds to readPropertyOrLabel. A null id means "nothing made" throughout and is what moves the
 * search on.
 */
#include "properties/parameter_properties.h"

#include <string_view>

#include "hv/vk_hv_family.h"
#include "hv/vk_hv_project_info.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_cache.h"
#include "ifc/parameter_getters.h"
#include "properties/bounded_table_values.h"
#include "properties/parameter_readers.h"
#include "properties/value_from_text.h"

namespace WQ_IFCEXPORT {

namespace {

// The result is a view into the caller's text and lives no longer than that text. Text of blanks
// alone has to return early, since substr throws on a start of npos. For " a b" with a tab after
// it, first is 1 and the last non-blank is 3, so 3 characters are kept.
std::wstring_view trimmed(std::wstring_view text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// The text of the table's parameter: by name, else by the built-in
// parameter's label.
VkString tableText(const VkHvElement& element, const VkString& parameterName,
                   const VkHvObjectId& builtInParameter) {
  VkString text;
  getParameterString(&element, parameterName, text);
  // The text is tested, not whether the parameter was found, so a parameter holding an empty text
  // leads on to the label as well.
  if (text.isEmpty() && !builtInParameter.isNull()) {
    const VkString label = builtInParameterLabel(builtInParameter);
    if (!label.isEmpty()) getParameterString(&element, label, text);
  }
  return text;
}

VkDAIObjectId createTableProperty(VkDAI::Model& model, const VkHvElement& element,
                                  PropertyValueType valueType, PropertyValueType secondValueType,
                                  const VkString& propertyName, const VkHvObjectId& builtInParameter,
                                  const VkString& parameterName) {
  const VkString text = tableText(element, parameterName, builtInParameter);
  // The two arrays run in step: the value at an index of one belongs to the value at the same
  // index of the other.
  VkArray<VkRxValue> defining, defined;
  std::wstring_view rest = text.view();
  while (!rest.empty()) {
    // A line ending in "\r\n" is cut at the '\r', and the '\n' left over makes an empty line that
    // the semicolon test drops.
    const std::size_t end = rest.find_first_of(L"\r\n");
    const std::wstring_view line = trimmed(rest.substr(0, end));
    // The last line needs its own case: npos + 1 wraps to 0, so substr would return the same rest
    // again and the loop would not end.
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
    const std::size_t semicolon = line.find(L';');
    // A row has exactly one semicolon: "1; 2" gives 1 and 2, while "12" and "1;2;3" are skipped.
    if (semicolon == std::wstring_view::npos || line.find(L';', semicolon + 1) != std::wstring_view::npos)
      continue;
    const std::wstring_view definingText = trimmed(line.substr(0, semicolon));
    const std::wstring_view definedText = trimmed(line.substr(semicolon + 1));
    if (definingText.empty() || definedText.empty()) continue;
    const VkRxValue definingValue = makeValueFromText(VkString(definingText), secondValueType);
    const VkRxValue definedValue = makeValueFromText(VkString(definedText), valueType);
    // Both values are tested before either is appended, otherwise one bad value would shift all
    // later pairs.
    if (definingValue.isEmpty() || definedValue.isEmpty()) continue;
    defining.append(definingValue);
    defined.append(definedValue);
  }
  if (defining.isEmpty()) return VkDAIObjectId();
  return createTableValueProperty(model, propertyName, defining, defined, VkAnsiString(), VkAnsiString());
}

// isA() names the element's own class, so an element of a class derived from these two answers
// false, unlike with isKindOf().
bool isExactlyTypeElement(const VkHvElement& element) {
  return element.isA() == VkHvSymbol::desc() || element.isA() == VkHvFamilySymbol::desc();
}

}  // namespace

namespace {

// The second value type matters to tables alone. A table in turn looks its text up by name on the
// element and uses neither the parameter index nor the key.
VkDAIObjectId createByValueType(VkDAI::Model& model, const VkHvElement& element,
                                const ElementParameters& parameters, PropertyValueType valueType,
                                PropertyValueType secondValueType, PropertyKind kind,
                                const VkString& propertyName, const VkHvObjectId& builtInParameter,
                                const VkString& parameterName, const ParameterKey* parameterKey) {
  if (kind == PropertyKinds::kTableValue) {
    return createTableProperty(model, element, valueType, secondValueType, propertyName, builtInParameter,
                               parameterName);
  }
  return readPropertyOrLabel(model, element, parameters, valueType, parameterName, builtInParameter,
                             propertyName, kind, parameterKey);
}

}  // namespace

VkDAIObjectId createPropertyByValueType(VkDAI::Model& model, const VkHvElement& element,
                                        PropertyValueType valueType, PropertyValueType secondValueType,
                                        PropertyKind kind, const VkString& propertyName,
                                        const VkHvObjectId& builtInParameter, const VkString& parameterName,
                                        const ParameterKey* parameterKey) {
  // The index is built for this one call. To make many properties of one element, go through
  // parameterHoldersOf, which keeps the index.
  return createByValueType(model, element, ElementParameters(&element), valueType, secondValueType, kind,
                           propertyName, builtInParameter, parameterName, parameterKey);
}

ParameterHolders parameterHoldersOf(const VkHvElement& element, const VkHvElement* typeElement) {
  ParameterHolders holders;
  // The element comes before its type, and this order decides which value wins later. A missing
  // type leaves its slot with a null element, which createPropertyOnHolder skips. The holders keep
  // plain pointers, so both elements must outlive them.
  const VkHvElement* elements[] = {&element, typeElement};
  for (std::size_t i = 0; i < holders.size(); ++i) {
    const VkHvElement* on = elements[i];
    if (!on) continue;
    holders[i] = {on, ElementParameters(on), isExactlyTypeElement(*on), on->isA() == VkHvProjectInfo::desc()};
  }
  return holders;
}

bool readsOnlyTheParameterName(const ParameterHolder& holder) {
  return !holder.isType && !holder.isProjectInformation;
}

VkDAIObjectId createPropertyOnHolder(VkDAI::Model& model, const ParameterHolder& holder,
                                     PropertyValueType valueType, PropertyValueType secondValueType,
                                     PropertyKind kind, const VkString& propertyName,
                                     const ParameterNames& names, const VkHvObjectId& builtInParameter) {
  if (!holder.element) return VkDAIObjectId();
  // Most properties asked of an element are not its own. With no further
  // name to try, every reading starts from the parameter of the name: a
  // holder without it makes nothing, found with one look-up. (The property
  // sets name a property by its parameter name itself: no text compared.)
  const bool isParameterName = &propertyName == &names.name.text() || propertyName == names.name.text();
  // A property name that differs from the parameter name rules the shortcut out, because some
  // readers fall back to a parameter named like the property.
  const bool nameIsTheOnlyLookup =
      builtInParameter.isNull() && isParameterName && readsOnlyTheParameterName(holder);
  if (nameIsTheOnlyLookup && !holder.parameters.find(names.name.key())) return VkDAIObjectId();
  const VkHvElement& on = *holder.element;
  const auto fromName = [&](const VkString& name, const ParameterKey& key, const VkHvObjectId& builtIn) {
    return createByValueType(model, on, holder.parameters, valueType, secondValueType, kind, propertyName,
                             builtIn, name, &key);
  };
  // The built-in parameter goes along with the plain name alone. The further names pass a null id,
  // as the built-in has already been tried by then. A type asked for "Width" is thus read under
  // "Width", then under "Width[Type]".
  VkDAIObjectId made = fromName(names.name.text(), names.name.key(), builtInParameter);
  if (made.isNull() && holder.isType)
    made = fromName(names.typeVariant, names.name.typeVariantKey(), VkHvObjectId());
  if (made.isNull() && holder.isProjectInformation)
    made = fromName(names.inSet.text(), names.inSet.key(), VkHvObjectId());
  return made;
}

VkDAIObjectId createPropertyFromParameter(VkDAI::Model& model, const ParameterHolders& holders,
                                          PropertyValueType valueType, PropertyValueType secondValueType,
                                          PropertyKind kind, const VkString& propertyName,
                                          const ParameterNames& names, const VkHvObjectId& builtInParameter) {
  for (const ParameterHolder& holder : holders) {
    const VkDAIObjectId made = createPropertyOnHolder(model, holder, valueType, secondValueType, kind,
                                                      propertyName, names, builtInParameter);
    // A value on the element itself hides the one on its type.
    if (!made.isNull()) return made;
  }
  return VkDAIObjectId();
}

}  // namespace WQ_IFCEXPORT
