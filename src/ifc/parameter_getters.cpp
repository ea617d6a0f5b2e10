/*
 * Turns a caption into a typed value in three steps: find the parameter element, read it by its
 * storage type, and fall back to the element's type when that fails. The public getters wrap their
 * name in NameText or PreparedName, so that one set of templates (readNamed, readTypeVariant,
 * readOnType and the OrType functions) serves plain names and prepared keys alike. Results travel
 * on two channels, the returned parameter element and the value argument, and the fallback is
 * steered by the first; text reads also look at the second. ElementWithType keeps the opened type
 * between reads, and the OrType functions ask it for the type just when the element's own read did
 * not settle the matter.
 */
#include "ifc/parameter_getters.h"

#include <climits>
#include <cwchar>
#include <type_traits>
#include <utility>

namespace WQ_IFCEXPORT {
namespace {

// Spaces in the name may stay, since the caption key drops them: "Fire Rating" gives the key
// "FireRating[Type]", which also matches a caption written "Fire Rating [Type]".
VkString typeVariant(const VkString& name) {
  return name + L"[Type]";
}

const VkHvParamDef* definitionOf(const VkHvParamElemPtr& parameter) {
  return parameter ? parameter->getParamDef() : nullptr;
}

// The real as an int, truncated toward zero; false for a real beyond the
// range of an int, which has no int value.
bool truncateToInt(double real, int& value) {
  // The bounds are one beyond the int range and exclusive, because truncation brings the fractions
  // between back inside: 2147483647.9 becomes 2147483647, while 2147483648.0 is refused. Written
  // as a negated "inside" test so that a NaN, which fails both comparisons, is refused too. The
  // cast below is undefined for a real outside these bounds.
  if (!(real > INT_MIN - 1.0 && real < INT_MAX + 1.0)) return false;
  value = static_cast<int>(real);
  return true;
}

// Reads the parameter's value as a number of type N (int or double) by its
// storage type; false when the storage is not numeric, the read fails or the
// number is beyond the range of N.
template <class N>
bool readNumber(const VkHvElement& element, const VkHvParamElemPtr& parameter, N& value) {
  const VkHvParamDef* def = definitionOf(parameter);
  if (!def) return false;
  const VkHvObjectId& id = parameter->objectId();
  switch (def->getStorageType()) {
    case VkHv::StorageType::kInteger: {
      int stored = 0;
      if (element.getParam(id, stored) != eOk) return false;
      value = static_cast<N>(stored);
      return true;
    }
    case VkHv::StorageType::kDouble: {
      double stored = 0.0;
      if (element.getParam(id, stored) != eOk) return false;
      // Decided at compile time because truncateToInt takes an int reference, which a double value
      // could not bind to.
      if constexpr (std::is_same_v<N, int>) {
        return truncateToInt(stored, value);
      } else {
        value = stored;
        return true;
      }
    }
    // Both conversions take the number at the start of the text and ignore what follows, so "12.5
    // mm" reads as 12.5 for a double and 12 for an int, wcstol stopping at the point. A text with
    // no number at its start, such as "abc", gives 0 and still counts as read. The decimal
    // separator wcstod accepts follows the C locale.
    case VkHv::StorageType::kString: {
      VkString stored;
      if (element.getParam(id, stored) != eOk) return false;
      if constexpr (std::is_same_v<N, int>) {
        const long number = std::wcstol(stored.c_str(), nullptr, 10);
        if (number < INT_MIN || number > INT_MAX) return false;
        value = static_cast<int>(number);
      } else {
        value = std::wcstod(stored.c_str(), nullptr);
      }
      return true;
    }
    default:
      return false;
  }
}

// Adapts readNumber's bool to the convention of the getters: the parameter itself on success, or
// null together with a zero value.
template <class N>
VkHvParamElemPtr readNumberOf(const VkHvElement& element, const VkHvParamElemPtr& parameter, N& value) {
  value = N(0);
  if (!parameter || !readNumber(element, parameter, value)) {
    value = N(0);
    return nullptr;
  }
  return parameter;
}

VkHvParamElemPtr readValue(const VkHvElement& element, const VkHvParamElemPtr& parameter, double& value) {
  return readNumberOf(element, parameter, value);
}
VkHvParamElemPtr readValue(const VkHvElement& element, const VkHvParamElemPtr& parameter, int& value) {
  return readNumberOf(element, parameter, value);
}
// Unlike the numeric overloads this does not look at the storage type; the element renders the
// value as text itself.
VkHvParamElemPtr readValue(const VkHvElement& element, const VkHvParamElemPtr& parameter, VkString& value) {
  return readParameterString(element, parameter, value);
}

void clearValue(double& value) {
  value = 0.0;
}
void clearValue(int& value) {
  value = 0;
}
void clearValue(VkString& value) {
  value.empty();
}

// The two forms a getter is given a name in, with the same lookups: the
// name on an element (an empty name finds nothing), and its "[Type]"
// variant on a type. A text makes its variant when it is asked for.
class NameText {
 public:
  // Keeps a reference, as PreparedName does, so the name has to outlive the object; the getters
  // build it as a temporary within one call.
  explicit NameText(const VkString& name) : m_name(name) {}
  template <class Parameters>
  VkHvParamElemPtr find(const Parameters& on) const {
    return m_name.isEmpty() ? nullptr : on.find(m_name);
  }
  // The variant is looked up even for an empty name, which then asks for the caption "[Type]"
  // alone.
  VkHvParamElemPtr findTypeVariant(const ElementParameters& type) const {
    return type.find(typeVariant(m_name));
  }

 private:
  const VkString& m_name;
};

class PreparedName {
 public:
  explicit PreparedName(const ParameterName& name) : m_name(name) {}
  template <class Parameters>
  VkHvParamElemPtr find(const Parameters& on) const {
    return m_name.text().isEmpty() ? nullptr : on.find(m_name.key());
  }
  VkHvParamElemPtr findTypeVariant(const ElementParameters& type) const {
    return type.find(m_name.typeVariantKey());
  }

 private:
  const ParameterName& m_name;
};

// An element's parameters for one read only: the lookup goes straight to
// the element's index. An ElementParameters would hold the index by a
// shared handle, counted up and down atomically for each of the many single
// reads, to serve only one name.
class SingleReadParameters {
 public:
  explicit SingleReadParameters(const VkHvElement* on) : m_on(on) {}
  VkHvParamElemPtr find(const VkString& name) const { return findParameter(m_on, name); }
  VkHvParamElemPtr find(const ParameterKey& key) const { return findParameter(m_on, key); }

 private:
  const VkHvElement* m_on;
};

// The value is cleared here as well as in the readers, because for a null element no reader runs.
// The lookup sits inside the conditional for the same reason: a null element is neither searched
// nor dereferenced.
template <class Value, class Name, class Parameters>
VkHvParamElemPtr readNamed(const VkHvElement* on, const Parameters& parameters, const Name& name,
                           Value& value) {
  clearValue(value);
  return on ? readValue(*on, name.find(parameters), value) : nullptr;
}

template <class Value, class Name>
VkHvParamElemPtr readNamed(const VkHvElement* on, const Name& name, Value& value) {
  return readNamed(on, SingleReadParameters(on), name, value);
}

template <class Value, class Name>
VkHvParamElemPtr readTypeVariant(const VkHvElement& type, const ElementParameters& parameters,
                                 const Name& name, Value& value) {
  clearValue(value);
  return readValue(type, name.findTypeVariant(parameters), value);
}

// The type's value of the name, else of its "[Type]" variant; null without
// a type.
template <class Value, class Name>
VkHvParamElemPtr readOnType(const VkHvElement* type, const ElementParameters& parameters, const Name& name,
                            Value& value) {
  // The value is left as it is here; the callers have already run a failed or empty read on the
  // element, which cleared it.
  if (!type) return nullptr;
  VkHvParamElemPtr found = readNamed(type, parameters, name, value);
  // Being found is enough to stop, so a type parameter with an empty text or a 0 hides its
  // "[Type]" variant.
  return found ? found : readTypeVariant(*type, parameters, name, value);
}

// An element value of 0 is a find and ends the search. The type is opened inside the conditional,
// so an element that has the parameter itself neither pays for opening its type nor meets the
// error of a type of the wrong class.
template <class Name>
VkHvParamElemPtr doubleOrType(const ElementWithType& element, const Name& name, double& value) {
  const VkHvParamElemPtr found = readNamed(&element.element(), element.parameters(), name, value);
  return found ? found : readOnType(element.type(), element.typeParameters(), name, value);
}

// A type carries its own "[Type]" variants; an instance asks its type,
// which must be a VkHvSymbol.
template <class Name>
VkHvParamElemPtr intOrType(const ElementWithType& element, const Name& name, int& value) {
  const VkHvElement& on = element.element();
  const VkHvParamElemPtr found = readNamed(&on, element.parameters(), name, value);
  if (found) return found;
  // An exact class comparison: an object of a class derived from VkHvSymbol goes on to the line
  // below and asks its own type. The plain name was already tried on this element above, which
  // leaves just the variant.
  if (on.isA() == VkHvSymbol::desc()) return readTypeVariant(on, element.parameters(), name, value);
  return readOnType(element.symbolType(), element.symbolTypeParameters(), name, value);
}

// The element's non-empty text, else the type's (even when empty).
template <class Name>
VkHvParamElemPtr stringOrType(const ElementWithType& element, const Name& name, VkString& value) {
  const VkHvParamElemPtr found = readNamed(&element.element(), element.parameters(), name, value);
  if (found && !value.isEmpty()) return found;
  const VkHvElement* type = element.type();
  // With a type, its answer replaces the element's: an element whose text is empty and whose type
  // has neither the name nor the variant gives null. Without a type the element's parameter with
  // the empty text is returned.
  return type ? readOnType(type, element.typeParameters(), name, value) : found;
}

bool hasText(const VkHvParamElemPtr& found, const VkString& value) {
  return found && !value.isEmpty();
}

}  // namespace

// The keys are made from m_text, not from the argument, which has been moved from by then. This
// relies on m_text being declared before both keys, since members are initialized in declaration
// order.
ParameterName::ParameterName(VkString name)
    : m_text(std::move(name)), m_key(m_text), m_typeVariantKey(typeVariant(m_text)) {}

// Fills one of the two mutable slots on first use. An element without a type is marked opened with
// a null type, so it is not asked again. The slots are written from const methods without a lock,
// so threads must not share an ElementWithType unguarded.
template <class T>
const ElementWithType::LazyType<T>& ElementWithType::opened(LazyType<T>& lazy) const {
  if (!lazy.opened) {
    // Marked opened only once it opened: a type of the wrong class throws
    // again on the next read, as it did on the first.
    lazy.type = openElementType<T>(m_element);
    // Holds the plain pointer of the type, which the smart pointer beside it keeps; the two have
    // to be set and kept together.
    lazy.parameters = ElementParameters(lazy.type.get());
    lazy.opened = true;
  }
  return lazy;
}

const VkHvElement* ElementWithType::type() const {
  return opened(m_type).type.get();
}

const ElementParameters& ElementWithType::typeParameters() const {
  return opened(m_type).parameters;
}

const VkHvSymbol* ElementWithType::symbolType() const {
  return opened(m_symbolType).type.get();
}

const ElementParameters& ElementWithType::symbolTypeParameters() const {
  return opened(m_symbolType).parameters;
}

VkHvParamElemPtr getParameterAsDouble(const VkHvElement* element, const VkString& name, double& value) {
  return readNamed(element, NameText(name), value);
}

VkHvParamElemPtr getParameterAsInt(const VkHvElement* element, const VkString& name, int& value) {
  return readNamed(element, NameText(name), value);
}

VkHvParamElemPtr getParameterString(const VkHvElement* element, const VkString& name, VkString& value) {
  return readNamed(element, NameText(name), value);
}

VkHvParamElemPtr getParameterString(const VkHvElement* element, const ParameterName& name, VkString& value) {
  return readNamed(element, PreparedName(name), value);
}

VkHvParamElemPtr readParameterAsDouble(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                       double& value) {
  return readNumberOf(element, parameter, value);
}

VkHvParamElemPtr readParameterAsInt(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                    int& value) {
  return readNumberOf(element, parameter, value);
}

VkHvParamElemPtr readParameterString(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                     VkString& value) {
  value.empty();
  // The text is cleared again on failure, so that a null result comes with an empty text whatever
  // the failed call wrote.
  if (!parameter || element.getParamValueAsString(parameter->objectId(), value) != eOk) {
    value.empty();
    return nullptr;
  }
  return parameter;
}

VkHvParamElemPtr getParameterAsDoubleOrType(const VkHvElement* element, const VkString& name, double& value) {
  // Cleared before the null check, because doubleOrType, which would clear it, does not run for a
  // null element.
  value = 0.0;
  return element ? doubleOrType(ElementWithType(*element), NameText(name), value) : nullptr;
}

VkHvParamElemPtr getParameterAsDoubleOrType(const ElementWithType& element, const ParameterName& name,
                                            double& value) {
  return doubleOrType(element, PreparedName(name), value);
}

VkHvParamElemPtr getParameterAsDoubleFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value) {
  VkHvParamElemPtr found;
  value = 0.0;
  // Each name goes through element and type before the next is tried: for the names A and B, an A
  // on the type wins over a B on the element. getParameterStringFromNames searches in another
  // order.
  for (const VkString& name : names) {
    found = getParameterAsDoubleOrType(element, name, value);
    if (found) break;
  }
  return found;
}

VkHvParamElemPtr getPositiveParameterOrType(const VkHvElement* element, const VkString& name, double& value) {
  VkHvParamElemPtr found = getParameterAsDoubleOrType(element, name, value);
  // A rejected value stays in the argument: a stored -3.0 returns null with value at -3.0. Callers
  // have to judge by the returned parameter, not by the value.
  return found && value > 1e-10 ? found : nullptr;
}

VkHvParamElemPtr getPositiveParameterFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value) {
  VkHvParamElemPtr found;
  value = 0.0;
  // A name whose value is not above the limit does not end the search. When no name is accepted,
  // value holds what the last one read.
  for (const VkString& name : names) {
    found = getPositiveParameterOrType(element, name, value);
    if (found) break;
  }
  return found;
}

VkHvParamElemPtr getParameterAsIntOrType(const VkHvElement* element, const VkString& name, int& value) {
  // Dereferenced without a check, unlike in the double and text forms, so the caller has to pass
  // an element.
  return intOrType(ElementWithType(*element), NameText(name), value);
}

VkHvParamElemPtr getParameterAsIntOrType(const ElementWithType& element, const ParameterName& name,
                                         int& value) {
  return intOrType(element, PreparedName(name), value);
}

VkHvParamElemPtr getParameterStringOrType(const VkHvElement* element, const VkString& name, VkString& value) {
  value.empty();
  return element ? stringOrType(ElementWithType(*element), NameText(name), value) : nullptr;
}

VkHvParamElemPtr getParameterStringOrType(const ElementWithType& element, const ParameterName& name,
                                          VkString& value) {
  return stringOrType(element, PreparedName(name), value);
}

VkHvParamElemPtr getParameterStringFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                             VkString& value) {
  VkHvParamElemPtr found;
  value.empty();
  // For the names A and B the order is A, B on the element, then A, A[Type], B, B[Type] on the
  // type. A parameter with an empty text is passed over, so a later name or the type can still
  // supply one.
  for (const VkString& name : names) {
    found = getParameterString(element, name, value);
    if (hasText(found, value)) return found;
  }
  if (!element || names.isEmpty()) return found;
  // Opened once for all the names, and not before the element has failed to give a text.
  const auto type = openElementType<VkHvElement>(*element);
  if (!type) return found;
  for (const VkString& name : names) {
    found = getParameterString(type.get(), name, value);
    if (hasText(found, value)) return found;
    found = getParameterString(type.get(), typeVariant(name), value);
    if (hasText(found, value)) return found;
  }
  // The outcome of the last lookup, which may be a parameter whose text is empty; the value is
  // empty in either case.
  return found;
}

}  // namespace WQ_IFCEXPORT
