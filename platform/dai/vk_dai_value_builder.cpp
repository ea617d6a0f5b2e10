/*
 * Turns what a caller hands over into the 16-byte stored Value, checked against the attribute's
 * declared type. any() finds the C++ type a VkRxValue holds and passes it to element(), which
 * leads on to array(), typed(), reference() or scalar(). scalar() follows the declared type to its
 * final type and ends in an enumeration literal, in simple(), or in selectMember(), which calls
 * scalar() again with the chosen member. Results are built in a local Value and assigned at the
 * end, so a failed conversion leaves the caller's out as it was. Texts are copied into the model's
 * arena on the way.
 */
#include "dai/vk_dai_value_builder.h"

#include <cmath>

#include "dai/vk_dai_text.h"

namespace VkDAI::detail {

namespace {

template <class... Ts>
struct TypeList {};

// The C++ types a VkRxValue may carry into an attribute.
using AcceptedTypes =
    TypeList<VkDAIObjectId, double, float, int, unsigned, long, long long, bool, Logical, VkAnsiString,
             VkString, std::string, std::wstring, const char*, const wchar_t*, CompressedGUID, Enum,
             TypedValue, VkArray<VkDAIObjectId>, VkArray<double>, VkArray<int>, VkArray<long long>,
             VkArray<std::int64_t>, VkArray<bool>, VkArray<VkAnsiString>, VkArray<VkString>,
             VkArray<VkRxValue>, VkArray<Enum>, VkArray<TypedValue>, VkArray<CompressedGUID>,
             VkArray<VkArray<double>>, VkArray<VkArray<int>>, VkArray<VkArray<VkDAIObjectId>>,
             VkArray<VkArray<VkRxValue>>>;

// Tries the listed types in order and stops at the first one held, so f runs at most once. The
// result only says whether a listed type was held; whether the conversion worked must come out
// through f itself.
template <class F, class... Ts>
bool visitHeld(TypeList<Ts...>, const VkRxValue& value, F&& f) {
  // The comma operator discards what f returns and yields true, which ends the || fold.
  return ((value.holds<Ts>() ? (f(*value.as<Ts>()), true) : false) || ...);
}

// The first digit must be 0 to 3, the rest any hexadecimal digits of either case: "0" and "3aF"
// pass, "4F" and an empty text do not.
bool isBinaryText(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '3') return false;
  for (char c : text.substr(1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Writes truth only on success. The cast at the end stores the enumerator's own number, so Logical
// has to keep the numbering documented for Value::truth. Reals, ids and enumeration values are
// refused.
bool readTruth(const Scalar& s, bool allowUnknown, std::uint32_t& truth) {
  Logical v;
  switch (s.kind) {
    case Scalar::kBoolean:
    case Scalar::kLogical:
      v = s.truth;
      break;
    case Scalar::kInteger:  // 0 false, 1 true, anything else unknown
      v = s.integer == 0 ? Logical::kFalse : s.integer == 1 ? Logical::kTrue : Logical::kUnknown;
      break;
    case Scalar::kText:
      if (asciiIEquals(s.text, "T") || asciiIEquals(s.text, "TRUE")) {
        v = Logical::kTrue;
      } else if (asciiIEquals(s.text, "F") || asciiIEquals(s.text, "FALSE")) {
        v = Logical::kFalse;
      } else if (asciiIEquals(s.text, "U") || asciiIEquals(s.text, "UNKNOWN")) {
        v = Logical::kUnknown;
      } else {
        return false;
      }
      break;
    default:
      return false;
  }
  // The integer 7 was read as unknown above: a BOOLEAN refuses it here, a LOGICAL stores it.
  if (v == Logical::kUnknown && !allowUnknown) return false;
  truth = static_cast<std::uint32_t>(v);
  return true;
}

// Stricter than simple(), which also lets an integer into a REAL or NUMBER. Here an integer
// matches INTEGER alone, so an untyped 5 is not put under a real member of a select. A text never
// picks a BINARY member.
bool primitiveFits(Scalar::Kind kind, SimpleType::Primitive p) {
  switch (kind) {
    case Scalar::kText:
      return p == SimpleType::kString;
    case Scalar::kReal:
      return p == SimpleType::kReal || p == SimpleType::kNumber;
    case Scalar::kInteger:
      return p == SimpleType::kInteger;
    case Scalar::kBoolean:
      return p == SimpleType::kBoolean || p == SimpleType::kLogical;
    case Scalar::kLogical:
      return p == SimpleType::kLogical;
    default:
      return false;
  }
}

// The defined type of a select that an untyped value is written under.
const DefinedType* pickSelectMember(const SelectType& select, Scalar::Kind kind) {
  // Indexed by Scalar::Kind, so the rows must stay in the order of that enumeration. The test
  // below keeps kId and kEnum, which have no row, from indexing past the end.
  static const std::vector<const char*> kPreferred[] = {/* kReal */ {"IfcReal"},
                                                        /* kInteger */ {"IfcInteger"},
                                                        /* kBoolean */ {"IfcBoolean", "IfcLogical"},
                                                        /* kLogical */ {"IfcLogical"},
                                                        /* kText */ {"IfcLabel", "IfcText", "IfcIdentifier"}};
  if (kind <= Scalar::kText) {
    for (const char* name : kPreferred[kind]) {
      if (const DefinedType* d = select.findDefinedType(name)) return d;
    }
  }
  for (const DefinedType* d : select.definedTypeClosure()) {
    // The form is tested before the cast, as a select can also hold defined types that are not
    // simple.
    if (d->form() == BaseType::kSimpleForm &&
        primitiveFits(kind, static_cast<const SimpleType*>(d->finalType())->primitive())) {
      return d;
    }
  }
  return nullptr;
}

}  // namespace

const AggregationType* ValueBuilder::aggregationOf(const BaseType* declared) {
  const BaseType* final = declared->finalType();
  return final->form() == BaseType::kAggregationForm ? static_cast<const AggregationType*>(final) : nullptr;
}

const SimpleType* ValueBuilder::numberTypeOf(const BaseType* declared) {
  const BaseType* final = declared->finalType();
  if (final->form() != BaseType::kSimpleForm) return nullptr;
  const auto* simple = static_cast<const SimpleType*>(final);
  const SimpleType::Primitive p = simple->primitive();
  return p == SimpleType::kReal || p == SimpleType::kNumber || p == SimpleType::kInteger ? simple : nullptr;
}

// Keeps the pointer without copying the items, so they must live as long as the value does;
// array() passes storage from the arena.
Value ValueBuilder::aggregateValue(const Value* items, std::uint32_t count) {
  Value v = unsetValue();
  v.kind = ValueKind::kAggregate;
  v.items = items;
  v.count = count;
  return v;
}

VkResult ValueBuilder::attribute(const VkRxValue& value, const ExplicitAttribute& attribute, Value& out) {
  const VkResult r = any(value, attribute.type(), out);
  return r == eOk ? settleEmpty(attribute, out) : r;
}

// Needs no settleEmpty(): a scalar never becomes an aggregate.
VkResult ValueBuilder::attribute(const Scalar& value, const ExplicitAttribute& attribute, Value& out) {
  return scalar(value, attribute.type(), out);
}

bool ValueBuilder::fitsBounds(const AggregationType& aggregate, std::uint32_t count) {
  const std::int64_t lower = aggregate.lowerBound(), upper = aggregate.upperBound();
  if (aggregate.aggregateKind() == AggregationType::kArray) {
    // Index bounds, not counts: an array [0:2] takes exactly 2 - 0 + 1 = 3 items.
    return upper == AggregationType::kUnbounded || count == static_cast<std::uint64_t>(upper - lower + 1);
  }
  // Both ends are included: bounds [3:4] take 3 or 4 items and refuse 2 or 5.
  return count >= lower && (upper == AggregationType::kUnbounded || count <= upper);
}

VkResult ValueBuilder::settleEmpty(const ExplicitAttribute& attribute, Value& out) const {
  // '()' would break the bound where '$' is allowed: write the attribute unset.
  const AggregationType* aggregate = aggregationOf(attribute.type());
  // array() lets a count of zero through unchecked, and this decides its fate. The declared type
  // of a select attribute gives a null aggregate, so an empty aggregate held there stays as it is.
  if (out.kind == ValueKind::kAggregate && out.count == 0 && attribute.isOptional() && aggregate &&
      aggregate->lowerBound() >= 1) {
    out = unsetValue();
  }
  return eOk;
}

VkResult ValueBuilder::any(const VkRxValue& value, const BaseType* declared, Value& out) {
  if (value.isEmpty()) {
    out = unsetValue();
    return eOk;
  }
  VkResult result = eInvalidInput;
  const bool held = visitHeld(AcceptedTypes{}, value, [&](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    // No toScalar() takes a wide pointer; passed on as it is, it would convert to bool and be
    // stored as a truth value. A null pointer becomes an empty text.
    if constexpr (std::is_same_v<T, const wchar_t*>) {
      result = element(std::wstring(v ? v : L""), declared, out);
    } else {
      result = element(v, declared, out);
    }
  });
  // False means that the held type is not among AcceptedTypes; otherwise the conversion's own
  // result counts.
  return held ? result : eInvalidInput;
}

VkResult ValueBuilder::typed(const TypedValue& value, const BaseType* declared, Value& out) {
  const BaseType* final = declared->finalType();
  if (final->form() != BaseType::kSelectForm) {
    // The attribute's own type decides how the value is written; the name
    // only has to be a type of the schema.
    if (!m_store.schema()->findDefinedType(value.typeName().view())) return eInvalidInput;
    return any(value.value(), declared, out);
  }
  const DefinedType* member = static_cast<const SelectType*>(final)->findDefinedType(value.typeName().view());
  if (!member) return eInvalidInput;
  Value inner = unsetValue();
  const VkResult r = any(value.value(), member, inner);
  if (r != eOk) return r;
  // A type name has to enclose something, so an empty value or a null id inside is refused rather
  // than written unset.
  if (!inner.isSet()) return eInvalidInput;
  inner.flags |= kTypedValue;
  // Replaces the enumeration index that scalar() leaves here for a literal. The flag tells readers
  // which index the field holds, so the two must change together.
  inner.type = static_cast<std::uint16_t>(member->index());
  out = inner;
  return eOk;
}

VkResult ValueBuilder::scalar(const Scalar& value, const BaseType* declared, Value& out) {
  if (value.kind == Scalar::kId) return reference(value.id, declared, out);
  // Comes before the look at the declared type, so an unset Enum gives an unset value whatever the
  // attribute's type.
  if (value.kind == Scalar::kEnum && !value.enumValue->isSet()) {
    out = unsetValue();
    return eOk;
  }
  const BaseType* final = declared->finalType();
  switch (final->form()) {
    case BaseType::kEntityForm:
      return eInvalidInput;
    case BaseType::kSelectForm:
      return selectMember(value, *static_cast<const SelectType*>(final), out);
    case BaseType::kEnumerationForm: {
      const auto* type = static_cast<const EnumerationType*>(final);
      int index = -1;
      // An Enum must belong to this very enumeration, compared by address; a literal of the same
      // name from another one is refused. A text is looked up by name instead.
      if (value.kind == Scalar::kEnum && value.enumValue->getSchemaType() == type) {
        index = value.enumValue->literalIndex();
      } else if (value.kind == Scalar::kText) {
        index = type->findLiteral(value.text, false);
      }
      if (index < 0) return eInvalidInput;
      out = unsetValue();
      out.kind = ValueKind::kEnum;
      out.literal = static_cast<std::uint32_t>(index);
      out.type = static_cast<std::uint16_t>(type->index());
      return eOk;
    }
    case BaseType::kSimpleForm:
      return simple(value, *static_cast<const SimpleType*>(final), out);
    case BaseType::kAggregationForm:
      return eInvalidInput;
  }
  return eInvalidInput;
}

VkResult ValueBuilder::simple(const Scalar& value, const SimpleType& type, Value& out) {
  Value v = unsetValue();
  switch (type.primitive()) {
    case SimpleType::kReal:
    case SimpleType::kNumber:
      if (value.kind == Scalar::kReal) {
        // Infinities and NaN are refused, as storeNumber() refuses them for lists.
        if (!std::isfinite(value.real)) return eInvalidInput;
        v.kind = ValueKind::kReal;
        v.real = value.real;
      } else if (value.kind == Scalar::kInteger) {
        // A NUMBER keeps an integer as given; a REAL takes it as a real.
        v.kind = type.primitive() == SimpleType::kReal ? ValueKind::kReal : ValueKind::kInteger;
        if (v.kind == ValueKind::kReal) {
          v.real = static_cast<double>(value.integer);
        } else {
          v.integer = value.integer;
        }
      } else {
        return eInvalidInput;
      }
      break;
    case SimpleType::kInteger:
      // Reals are never rounded to fit: 2.0 is refused too.
      if (value.kind != Scalar::kInteger) return eInvalidInput;
      v.kind = ValueKind::kInteger;
      v.integer = value.integer;
      break;
    case SimpleType::kString:
      if (value.kind != Scalar::kText) return eInvalidInput;
      v.kind = ValueKind::kString;
      // The view may point into a temporary, such as the UTF-8 string element() builds from a wide
      // text, so the characters must be copied before returning.
      v.text = m_store.arena().copyText(value.text);
      v.count = static_cast<std::uint32_t>(value.text.size());
      break;
    case SimpleType::kBoolean:
    case SimpleType::kLogical:
      if (!readTruth(value, type.primitive() == SimpleType::kLogical, v.truth)) return eInvalidInput;
      v.kind = type.primitive() == SimpleType::kLogical ? ValueKind::kLogical : ValueKind::kBoolean;
      break;
    case SimpleType::kBinary:
      if (value.kind != Scalar::kText || !isBinaryText(value.text)) return eInvalidInput;
      v.kind = ValueKind::kBinary;
      v.text = m_store.arena().copyText(value.text);
      v.count = static_cast<std::uint32_t>(value.text.size());
      break;
  }
  out = v;
  return eOk;
}

VkResult ValueBuilder::selectMember(const Scalar& value, const SelectType& select, Value& out) {
  const DefinedType* member = nullptr;
  if (value.kind == Scalar::kEnum) {
    const EnumerationType* type = value.enumValue->getSchemaType();
    // An enumeration value names its own type, so the member is found by that name, not by order
    // of preference.
    member =
        type && type->definedType() ? select.findDefinedType(type->definedType()->name().view()) : nullptr;
  } else {
    // A text given to a select with IfcText and IfcIdentifier but no IfcLabel goes under IfcText.
    member = pickSelectMember(select, value.kind);
  }
  if (!member) return eInvalidInput;
  Value inner = unsetValue();
  // Converting against the member applies its own checks, so a real that is not finite still fails
  // here.
  const VkResult r = scalar(value, member, inner);
  if (r != eOk) return r;
  inner.flags |= kTypedValue;
  inner.type = static_cast<std::uint16_t>(member->index());
  out = inner;
  return eOk;
}

}  // namespace VkDAI::detail
