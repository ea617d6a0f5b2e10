#pragma once
// Turns the values callers give (VkRxValue or native C++ values) into stored
// values, checked and converted against the declared type of the attribute.
// Internal to the library; the rules are listed in vk_dai_instance.h.
//
// Untyped numbers, texts and truth values given to a select attribute are
// written under a defined type of the select: IfcLabel, IfcText or
// IfcIdentifier for a text, IfcReal for a real, IfcInteger for an integer,
// IfcBoolean or IfcLogical for truth values, whichever the select holds
// first in that order, else its first defined type of the matching kind.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_values.h"
#include "kernel/vk_result.h"
#include "kernel/vk_rx_value.h"

namespace VkDAI::detail {

// One value of a simple kind as given by a caller.
struct Scalar {
  enum Kind : std::uint8_t { kReal, kInteger, kBoolean, kLogical, kText, kId, kEnum };
  Kind kind = kReal;
  double real = 0;
  std::int64_t integer = 0;
  Logical truth = Logical::kFalse;
  std::string_view text;
  VkDAIObjectId id;
  const Enum* enumValue = nullptr;

  static Scalar ofReal(double v) {
    return make(kReal, [&](Scalar& s) { s.real = v; });
  }
  static Scalar ofInteger(std::int64_t v) {
    return make(kInteger, [&](Scalar& s) { s.integer = v; });
  }
  static Scalar ofBoolean(bool v) {
    return make(kBoolean, [&](Scalar& s) { s.truth = v ? Logical::kTrue : Logical::kFalse; });
  }
  static Scalar ofLogical(Logical v) {
    return make(kLogical, [&](Scalar& s) { s.truth = v; });
  }
  static Scalar ofText(std::string_view v) {
    return make(kText, [&](Scalar& s) { s.text = v; });
  }
  static Scalar ofId(const VkDAIObjectId& v) {
    return make(kId, [&](Scalar& s) { s.id = v; });
  }
  static Scalar ofEnum(const Enum& v) {
    return make(kEnum, [&](Scalar& s) { s.enumValue = &v; });
  }

 private:
  template <class F>
  static Scalar make(Kind kind, F fill) {
    Scalar s;
    s.kind = kind;
    fill(s);
    return s;
  }
};

inline Scalar toScalar(double v) {
  return Scalar::ofReal(v);
}
inline Scalar toScalar(float v) {
  return Scalar::ofReal(v);
}
inline Scalar toScalar(int v) {
  return Scalar::ofInteger(v);
}
inline Scalar toScalar(unsigned v) {
  return Scalar::ofInteger(v);
}
inline Scalar toScalar(long v) {
  return Scalar::ofInteger(v);
}
inline Scalar toScalar(long long v) {
  return Scalar::ofInteger(v);
}
inline Scalar toScalar(bool v) {
  return Scalar::ofBoolean(v);
}
inline Scalar toScalar(Logical v) {
  return Scalar::ofLogical(v);
}
inline Scalar toScalar(const VkAnsiString& v) {
  return Scalar::ofText(v.view());
}
inline Scalar toScalar(const std::string& v) {
  return Scalar::ofText(v);
}
inline Scalar toScalar(const char* v) {
  return Scalar::ofText(v ? v : "");
}
inline Scalar toScalar(const CompressedGUID& v) {
  return Scalar::ofText(v.view());
}
inline Scalar toScalar(const VkDAIObjectId& v) {
  return Scalar::ofId(v);
}
inline Scalar toScalar(const Enum& v) {
  return Scalar::ofEnum(v);
}

// The lists element() hands to array(): VkArrays and the rows of Rows.
template <class T>
struct IsVkArray : std::false_type {};
template <class U>
struct IsVkArray<VkArray<U>> : std::true_type {};
template <class U>
struct IsVkArray<std::span<const U>> : std::true_type {};

class ValueBuilder {
 public:
  // kKnown: the caller has found every id it gives to name a live instance
  // of an entity that the declared type takes (the creator engine checks
  // its references before it writes them); only the model is tested then.
  enum class Targets : std::uint8_t { kChecked, kKnown };
  explicit ValueBuilder(Model& model, Targets targets = Targets::kChecked)
      : m_model(model), m_store(model.store()), m_targets(targets) {}

  // The stored value of an attribute. An empty value and a null id give an
  // unset value; so does an empty aggregate for an optional attribute whose
  // aggregate needs at least one item.
  VkResult attribute(const VkRxValue& value, const ExplicitAttribute& attribute, Value& out);
  VkResult attribute(const Scalar& value, const ExplicitAttribute& attribute, Value& out);
  VkResult attribute(const VkDAIObjectId& id, const ExplicitAttribute& attribute, Value& out) {
    return reference(id, attribute.type(), out);
  }
  template <class T>
  VkResult attribute(const VkArray<T>& value, const ExplicitAttribute& attribute, Value& out) {
    const VkResult r = array(value, attribute.type(), out);
    return r == eOk ? settleEmpty(attribute, out) : r;
  }
  template <class T>
  VkResult attribute(const std::span<const T>& value, const ExplicitAttribute& attribute, Value& out) {
    const VkResult r = array(value, attribute.type(), out);
    return r == eOk ? settleEmpty(attribute, out) : r;
  }
  template <class T>
  VkResult attribute(const Rows<T>& value, const ExplicitAttribute& attribute, Value& out) {
    if (!value.isWhole()) return eInvalidInput;
    const VkResult r = array(value, attribute.type(), out);
    return r == eOk ? settleEmpty(attribute, out) : r;
  }

  VkResult any(const VkRxValue& value, const BaseType* declared, Value& out);
  VkResult scalar(const Scalar& value, const BaseType* declared, Value& out);
  VkResult typed(const TypedValue& value, const BaseType* declared, Value& out);

  template <class Items>
  VkResult array(const Items& items, const BaseType* declared, Value& out) {
    const AggregationType* aggregate = aggregationOf(declared);
    if (!aggregate) return eInvalidInput;
    // Looked up once for all the items: lists of ids and of coordinates are
    // long and many.
    const BaseType* elementType = aggregate->elementType();
    const AggregationType* inner = aggregationOf(elementType);
    const bool keepsNull = aggregate->hasOptionalItems();
    Value* stored = m_store.arena().allocateValues(items.size());
    std::uint32_t count = 0;
    using Item = std::decay_t<decltype(*std::begin(items))>;
    constexpr bool kNumbers = std::is_arithmetic_v<Item> && !std::is_same_v<Item, bool>;
    const SimpleType* numbers = nullptr;
    if constexpr (kNumbers) numbers = numberTypeOf(elementType);
    if (numbers) {
      // Coordinates and indices, the longest lists there are: each number
      // stored as simple() stores it, the type asked once for the list.
      if constexpr (kNumbers) {
        for (const Item item : items) {
          if (!storeNumber(item, numbers->primitive(), stored[count])) return eInvalidInput;
          ++count;
        }
      }
    } else if constexpr (std::is_same_v<Item, VkDAIObjectId>) {
      // References, the items of most other lists: each stored as
      // reference() stores it, the element type asked once for the list
      // (a list of nulls only is refused by no type).
      const BaseType* final = elementType->finalType();
      const bool holdsReferences = takesReferences(*final);
      for (const VkDAIObjectId& id : items) {
        if (id.isNull()) {
          if (keepsNull) stored[count++] = unsetValue();
          continue;
        }
        if (!holdsReferences) return eInvalidInput;
        const VkResult r = storeReference(id, *final, stored[count]);
        if (r != eOk) return r;
        ++count;
      }
    } else {
      for (const auto& item : items) {
        Value v = unsetValue();
        const VkResult r = element(item, elementType, v);
        if (r != eOk) return r;
        // A nested aggregate has no attribute to settle its emptiness.
        if (inner && v.kind == ValueKind::kAggregate && !fitsBounds(*inner, v.count)) return eInvalidInput;
        // Lists and sets have no room for '$': a null entry is left out.
        if (v.isSet() || keepsNull) stored[count++] = v;
      }
    }
    // An empty aggregate is settled by its attribute (written unset where it
    // may be); any other count must fit.
    if (count > 0 && !fitsBounds(*aggregate, count)) return eInvalidInput;
    out = aggregateValue(stored, count);
    return eOk;
  }

  // Whether count items fit the aggregate's bounds (an array holds exactly
  // as many items as its index range).
  static bool fitsBounds(const AggregationType& aggregate, std::uint32_t count);

 private:
  template <class T>
  VkResult element(const T& item, const BaseType* declared, Value& out);
  // A null id gives an unset value; an id where no reference fits, eInvalidInput.
  // Inline: every reference written, and every item of a list of them, comes
  // here.
  VkResult reference(const VkDAIObjectId& id, const BaseType* declared, Value& out);
  // reference() for a non-null id, the declared type's final type given.
  VkResult referenceTo(const VkDAIObjectId& id, const BaseType& final, Value& out);
  // Whether a final type holds references at all: an entity or a select.
  static bool takesReferences(const BaseType& final) {
    return final.form() == BaseType::kEntityForm || final.form() == BaseType::kSelectForm;
  }
  // referenceTo() for a final type that takesReferences.
  VkResult storeReference(const VkDAIObjectId& id, const BaseType& final, Value& out);
  VkResult simple(const Scalar& value, const SimpleType& type, Value& out);
  VkResult selectMember(const Scalar& value, const SelectType& select, Value& out);
  VkResult settleEmpty(const ExplicitAttribute& attribute, Value& out) const;
  static const AggregationType* aggregationOf(const BaseType* declared);
  // The simple type of REAL, NUMBER or INTEGER that the declared type comes
  // to; null for any other.
  static const SimpleType* numberTypeOf(const BaseType* declared);
  // A number as simple() stores it in a type of numberTypeOf; false where
  // simple() refuses it (a real for an INTEGER, a real that is not finite).
  template <class N>
  static bool storeNumber(N number, SimpleType::Primitive primitive, Value& out);
  static Value aggregateValue(const Value* items, std::uint32_t count);

  Model& m_model;
  ModelStore& m_store;
  Targets m_targets;
};

inline VkResult ValueBuilder::reference(const VkDAIObjectId& id, const BaseType* declared, Value& out) {
  if (id.isNull()) {
    out = unsetValue();
    return eOk;
  }
  return referenceTo(id, *declared->finalType(), out);
}

inline VkResult ValueBuilder::referenceTo(const VkDAIObjectId& id, const BaseType& final, Value& out) {
  return takesReferences(final) ? storeReference(id, final, out) : eInvalidInput;
}

inline VkResult ValueBuilder::storeReference(const VkDAIObjectId& id, const BaseType& final, Value& out) {
  if (id.database() != &m_model) return eInvalidInput;
  const auto handle = static_cast<std::uint32_t>(id.getHandle());
  if (m_targets == Targets::kChecked) {
    if (!m_store.isLive(handle)) return eInvalidObjectId;
    if (!takesReferenceTo(final, &m_store.entityOf(*m_store.record(handle)))) return eWrongEntityType;
  }
  out = unsetValue();
  out.kind = ValueKind::kRef;
  out.ref = handle;
  return eOk;
}

template <class N>
bool ValueBuilder::storeNumber(N number, SimpleType::Primitive primitive, Value& out) {
  out = unsetValue();
  if constexpr (std::is_floating_point_v<N>) {
    if (primitive == SimpleType::kInteger || !std::isfinite(number)) return false;
    out.kind = ValueKind::kReal;
    out.real = number;
  } else {
    // A NUMBER keeps an integer as given; a REAL takes it as a real.
    const std::int64_t integer = number;
    if (primitive == SimpleType::kReal) {
      out.kind = ValueKind::kReal;
      out.real = static_cast<double>(integer);
    } else {
      out.kind = ValueKind::kInteger;
      out.integer = integer;
    }
  }
  return true;
}

template <class T>
VkResult ValueBuilder::element(const T& item, const BaseType* declared, Value& out) {
  if constexpr (IsVkArray<T>::value) {
    return array(item, declared, out);
  } else if constexpr (std::is_same_v<T, VkRxValue>) {
    return any(item, declared, out);
  } else if constexpr (std::is_same_v<T, TypedValue>) {
    return typed(item, declared, out);
  } else if constexpr (std::is_same_v<T, VkDAIObjectId>) {
    // Ids, the most common items, skip the walk through the kinds of value.
    return reference(item, declared, out);
  } else if constexpr (std::is_same_v<T, VkString> || std::is_same_v<T, std::wstring>) {
    const std::string utf8 = vkUtf8FromWide(item);
    return scalar(Scalar::ofText(utf8), declared, out);
  } else {
    // Numbers, the items of lists of coordinates and indices, go straight to
    // their simple type, as scalar() would send them.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      const BaseType* final = declared->finalType();
      if (final->form() == BaseType::kSimpleForm)
        return simple(toScalar(item), *static_cast<const SimpleType*>(final), out);
    }
    return scalar(toScalar(item), declared, out);
  }
}

}  // namespace VkDAI::detail
