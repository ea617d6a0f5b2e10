#pragma once
// Typed reads of an element's parameters by caption (see parameter_cache.h),
// with the fallback from an element to its type. Each getter returns the
// parameter element it read (null when nothing was found) and sets its value
// argument to 0, 0.0 or the empty text before every attempt. Values are the
// database's, in its internal units.
//
// A stored value converts to the type asked for: an integer reads as a real,
// a real as an integer truncated toward zero, a text through wcstod or wcstol
// (a text that is no number still finds the parameter, with the value the
// conversion gives). A number beyond the range of an int is not found as an
// int; other kinds of storage are not found as numbers.
//
// Type fallback: the type is the element named by getTypeID; with a type the
// getters also try the name on the type, then the name with "[Type]"
// appended on the type. A type of the wrong class throws
// VkError_NotThatKindOfClass.
//
// Names asked of many elements are best made once as a ParameterName, and
// several reads of one element with its type through one ElementWithType:
// a read by them hashes no text, builds no "[Type]" name and opens the type
// once. Whichever form asks, the same parameter is found.

#include <optional>

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_family.h"
#include "ifc/parameter_cache.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// A name with the caption keys of it and of its "[Type]" variant.
class ParameterName {
 public:
  ParameterName() : ParameterName(VkString()) {}
  explicit ParameterName(VkString name);
  const VkString& text() const { return m_text; }
  const ParameterKey& key() const { return m_key; }
  const ParameterKey& typeVariantKey() const { return m_typeVariantKey; }

 private:
  VkString m_text;
  ParameterKey m_key;
  ParameterKey m_typeVariantKey;
};

// An element whose type is opened when a read first falls back to it, and
// then kept for the element's other reads.
// Its reads go to the element's and the type's parameter indexes, each
// reached once (see ElementParameters).
class ElementWithType {
 public:
  explicit ElementWithType(const VkHvElement& element) : m_element(element), m_parameters(&element) {}
  const VkHvElement& element() const { return m_element; }
  const ElementParameters& parameters() const { return m_parameters; }
  // openElementType<VkHvElement>, and its error, on the first call.
  const VkHvElement* type() const;
  // Those of type(); they find nothing without a type.
  const ElementParameters& typeParameters() const;
  // openElementType<VkHvSymbol>, and its error, on the first call.
  const VkHvSymbol* symbolType() const;
  // Those of symbolType(); they find nothing without one.
  const ElementParameters& symbolTypeParameters() const;

 private:
  // The element's type as one class, with its parameter index: opened by
  // the first read that asks for it.
  template <class T>
  struct LazyType {
    bool opened = false;
    VkSmartPtr<T> type;
    ElementParameters parameters;
  };
  template <class T>
  const LazyType<T>& opened(LazyType<T>& lazy) const;

  const VkHvElement& m_element;
  ElementParameters m_parameters;
  mutable LazyType<VkHvElement> m_type;
  mutable LazyType<VkHvSymbol> m_symbolType;
};

// The element with its type that the reads of one request go through: the
// one the caller holds for all its requests about the element, else one of
// the request's own.
class ElementWithTypeInUse {
 public:
  ElementWithTypeInUse(const VkHvElement& element, const ElementWithType* held)
      : m_held(held && &held->element() == &element ? held : nullptr) {
    if (!m_held) m_own.emplace(element);
  }
  const ElementWithType& operator*() const { return m_held ? *m_held : *m_own; }

 private:
  const ElementWithType* m_held;
  std::optional<ElementWithType> m_own;
};

VkHvParamElemPtr getParameterAsDouble(const VkHvElement* element, const VkString& name, double& value);
// Element, then type, then "name[Type]" on the type; found ends the search.
VkHvParamElemPtr getParameterAsDoubleOrType(const VkHvElement* element, const VkString& name, double& value);
VkHvParamElemPtr getParameterAsDoubleOrType(const ElementWithType& element, const ParameterName& name,
                                            double& value);
// The first name that getParameterAsDoubleOrType finds.
VkHvParamElemPtr getParameterAsDoubleFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value);
// getParameterAsDoubleOrType, accepted only with a value above 1e-10 (an
// element value of 0 hides a positive value on the type).
VkHvParamElemPtr getPositiveParameterOrType(const VkHvElement* element, const VkString& name, double& value);
VkHvParamElemPtr getPositiveParameterFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value);

VkHvParamElemPtr getParameterAsInt(const VkHvElement* element, const VkString& name, int& value);
// The element (never null), then: for an element exactly of class VkHvSymbol
// "name[Type]" on itself; for others name and "name[Type]" on their type,
// which must be a VkHvSymbol.
VkHvParamElemPtr getParameterAsIntOrType(const VkHvElement* element, const VkString& name, int& value);
VkHvParamElemPtr getParameterAsIntOrType(const ElementWithType& element, const ParameterName& name,
                                         int& value);

// The text of the parameter; found also when the text is empty.
VkHvParamElemPtr getParameterString(const VkHvElement* element, const VkString& name, VkString& value);
VkHvParamElemPtr getParameterString(const VkHvElement* element, const ParameterName& name, VkString& value);
// The element's non-empty text, else the type's parameter (even when empty),
// else "name[Type]" on the type.
VkHvParamElemPtr getParameterStringOrType(const VkHvElement* element, const VkString& name, VkString& value);
VkHvParamElemPtr getParameterStringOrType(const ElementWithType& element, const ParameterName& name,
                                          VkString& value);
// Every name on the element, then every name and "name[Type]" on the type;
// only a non-empty text is accepted.
VkHvParamElemPtr getParameterStringFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                             VkString& value);

// The same reads of a parameter element the caller found (by its id, say):
// null, and the value cleared, when it is null or cannot be read.
VkHvParamElemPtr readParameterAsDouble(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                       double& value);
VkHvParamElemPtr readParameterAsInt(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                    int& value);
VkHvParamElemPtr readParameterString(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                     VkString& value);

// The element's type, opened as T: null without one; VkError_NotThatKindOfClass
// when the type is of another class.
template <class T>
VkSmartPtr<T> openElementType(const VkHvElement& element) {
  return element.getTypeID().openAs<T>();
}

}  // namespace WQ_IFCEXPORT
