/*
 * Rebuilds a VkRxValue from a stored Value. toRxValue converts one value by its kind and hands
 * aggregates to aggregateToRx, which picks one array type for the whole list and, for a mixed
 * list, calls toRxValue again on the items. The items themselves decide the array type; the
 * declared type is asked only when there are none. registerValueConversions then lets a caller
 * read a result as a related type, such as a list of ints as doubles.
 */
#include "dai/vk_dai_value_reader.h"

#include <limits>
#include <mutex>
#include <typeindex>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_values.h"

namespace VkDAI::detail {

namespace {

const BaseType* elementTypeOf(const BaseType* declared) {
  const BaseType* final = declared ? declared->finalType() : nullptr;
  return final && final->form() == BaseType::kAggregationForm
             ? static_cast<const AggregationType*>(final)->elementType()
             : nullptr;
}

// The element form an aggregate reads as.
enum class ItemForm { kIds, kReals, kIntegers, kWideIntegers, kTexts, kRealLists, kIntegerLists, kMixed };

bool fitsInt(std::int64_t i) {
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Stands in for formOfItems when a list is empty, so that an empty list of reals still reads as a
// VkArray<double>. Selects count as ids here, and one level of nesting is followed: a list of
// lists of integers gives kIntegerLists, a list of lists of texts kMixed.
ItemForm formOfDeclared(const BaseType* element) {
  if (!element) return ItemForm::kMixed;
  const BaseType* final = element->finalType();
  switch (final->form()) {
    case BaseType::kEntityForm:
    case BaseType::kSelectForm:
      return ItemForm::kIds;
    case BaseType::kSimpleForm:
      switch (static_cast<const SimpleType*>(final)->primitive()) {
        case SimpleType::kReal:
        case SimpleType::kNumber:
          return ItemForm::kReals;
        case SimpleType::kInteger:
          return ItemForm::kIntegers;
        case SimpleType::kString:
          return ItemForm::kTexts;
        default:
          return ItemForm::kMixed;
      }
    case BaseType::kAggregationForm: {
      const ItemForm inner = formOfDeclared(static_cast<const AggregationType*>(final)->elementType());
      return inner == ItemForm::kReals      ? ItemForm::kRealLists
             : inner == ItemForm::kIntegers ? ItemForm::kIntegerLists
                                            : ItemForm::kMixed;
    }
    default:
      return ItemForm::kMixed;
  }
}

// A typed item fails the test whatever its kind, so a list that holds one ends as kMixed and its
// type name survives in a TypedValue.
bool allItems(const Value& v, ValueKind a, ValueKind b) {
  for (std::uint32_t i = 0; i < v.count; ++i) {
    const Value& item = v.items[i];
    if (item.isTyped() || (item.kind != a && item.kind != b)) return false;
  }
  return true;
}

// The tests run from narrow to wide: {1, 2} must be caught as integers before the real test, which
// takes integers too, so that just a list like {1, 2.5} becomes doubles. An empty list would pass
// the first test as ids.
ItemForm formOfItems(const Value& v) {
  if (allItems(v, ValueKind::kRef, ValueKind::kRef)) return ItemForm::kIds;
  if (allItems(v, ValueKind::kInteger, ValueKind::kInteger)) {
    for (std::uint32_t i = 0; i < v.count; ++i) {
      // One item outside int widens the whole list: {1, 3000000000} is read as two 64-bit
      // integers.
      if (!fitsInt(v.items[i].integer)) return ItemForm::kWideIntegers;
    }
    return ItemForm::kIntegers;
  }
  if (allItems(v, ValueKind::kReal, ValueKind::kInteger)) return ItemForm::kReals;
  if (allItems(v, ValueKind::kString, ValueKind::kString)) return ItemForm::kTexts;
  if (allItems(v, ValueKind::kAggregate, ValueKind::kAggregate)) {
    ItemForm inner = ItemForm::kIntegers;
    for (std::uint32_t i = 0; i < v.count; ++i) {
      const ItemForm f = formOfItems(v.items[i]);
      if (f == ItemForm::kReals) inner = ItemForm::kReals;
      // Rows of reals and rows of integers may stand together, {{1, 2}, {0.5}} giving rows of
      // doubles. A row of another form, wide integers included, makes the outer list kMixed, and
      // its rows are then read one by one.
      if (f != ItemForm::kReals && f != ItemForm::kIntegers) return ItemForm::kMixed;
    }
    return inner == ItemForm::kReals ? ItemForm::kRealLists : ItemForm::kIntegerLists;
  }
  return ItemForm::kMixed;
}

// Expects a real or an integer, which formOfItems has checked before kReals or kRealLists is
// chosen.
double realOf(const Value& v) {
  return v.kind == ValueKind::kReal ? v.real : static_cast<double>(v.integer);
}

template <class T, class F>
VkArray<T> collect(const Value& v, F convert) {
  VkArray<T> out(v.count);
  for (std::uint32_t i = 0; i < v.count; ++i) out.append(convert(v.items[i]));
  return out;
}

VkRxValue aggregateToRx(Model& model, const Value& v, const BaseType* declared) {
  const BaseType* element = elementTypeOf(declared);
  const ItemForm form = v.count == 0 ? formOfDeclared(element) : formOfItems(v);
  switch (form) {
    case ItemForm::kIds:
      return collect<VkDAIObjectId>(v, [&](const Value& i) { return VkDAIObjectId(&model, i.ref); });
    case ItemForm::kReals:
      return collect<double>(v, realOf);
    case ItemForm::kIntegers:
      return collect<int>(v, [](const Value& i) { return static_cast<int>(i.integer); });
    case ItemForm::kWideIntegers:
      return collect<std::int64_t>(v, [](const Value& i) { return i.integer; });
    case ItemForm::kTexts:
      return collect<VkAnsiString>(v, [](const Value& i) { return VkAnsiString(i.textView()); });
    case ItemForm::kRealLists:
      return collect<VkArray<double>>(v, [](const Value& i) { return collect<double>(i, realOf); });
    case ItemForm::kIntegerLists:
      return collect<VkArray<int>>(v, [](const Value& i) {
        return collect<int>(i, [](const Value& x) { return static_cast<int>(x.integer); });
      });
    case ItemForm::kMixed:
      break;
  }
  // Each item picks its own form, with the element type passed down for the empty lists among
  // them.
  return collect<VkRxValue>(v, [&](const Value& i) { return toRxValue(model, i, element); });
}

template <class From, class To, class F>
void registerOne(F convert) {
  // The converter is filed under the exact pair of types. any_cast to a reference throws when the
  // value handed in holds another type than From.
  VkRxValue::registerConversion(typeid(From), typeid(To), [convert](const std::any& from, std::any& to) {
    return convert(std::any_cast<const From&>(from), to);
  });
}

}  // namespace

VkRxValue toRxValue(Model& model, const Value& v, const BaseType* declared) {
  const Schema& schema = *model.underlyingSchema();
  if (v.isTyped()) {
    const DefinedType* type = schema.definedTypeAt(v.type);
    Value inner = v;
    // Without this the recursive call would find the value typed again and never end.
    inner.flags = 0;
    if (inner.kind == ValueKind::kEnum) {
      // In a typed value the type number names the defined type, but the kEnum case below looks it
      // up among the enumerations, so it is replaced by the index of the underlying enumeration.
      inner.type =
          static_cast<std::uint16_t>(static_cast<const EnumerationType*>(type->finalType())->index());
    }
    return TypedValue(type->name().view(), toRxValue(model, inner, type));
  }
  switch (v.kind) {
    case ValueKind::kUnset:
    case ValueKind::kDerived:
      return VkRxValue();
    case ValueKind::kInteger:
      // The C++ type depends on the size of the number: 2147483647 comes back as an int,
      // 2147483648 as a std::int64_t.
      if (fitsInt(v.integer)) return static_cast<int>(v.integer);
      return static_cast<std::int64_t>(v.integer);
    case ValueKind::kReal:
      return v.real;
    case ValueKind::kBoolean:
      return v.truth != 0;
    case ValueKind::kLogical:
      return static_cast<Logical>(v.truth);
    case ValueKind::kString:
    case ValueKind::kBinary:
      return VkAnsiString(v.textView());
    case ValueKind::kEnum:
      return Enum(schema.enumerationAt(v.type), static_cast<int>(v.literal));
    case ValueKind::kRef:
      return VkDAIObjectId(&model, v.ref);
    case ValueKind::kAggregate:
      return aggregateToRx(model, v, declared);
  }
  return VkRxValue();
}

void registerValueConversions() {
  static std::once_flag once;
  // A second caller on another thread waits here until the first has registered everything.
  std::call_once(once, [] {
    registerOne<Enum, VkAnsiString>([](const Enum& e, std::any& to) {
      if (!e.isSet()) return false;
      to = e.getTextValue();
      return true;
    });
    registerOne<VkAnsiString, VkString>([](const VkAnsiString& s, std::any& to) {
      to = VkString(s);
      return true;
    });
    registerOne<int, double>([](int i, std::any& to) {
      to = static_cast<double>(i);
      return true;
    });
    registerOne<Logical, bool>([](Logical l, std::any& to) {
      // The third state has no bool, so the read is refused rather than turned into false.
      if (l == Logical::kUnknown) return false;
      to = l == Logical::kTrue;
      return true;
    });
    // Needed because the form follows the items: a list of reals stored as {1, 2} comes out as
    // VkArray<int>, and a caller asking for doubles gets them through this.
    registerOne<VkArray<int>, VkArray<double>>([](const VkArray<int>& a, std::any& to) {
      VkArray<double> out(a.size());
      for (int i : a) out.append(i);
      to = out;
      return true;
    });
    registerOne<VkArray<VkArray<int>>, VkArray<VkArray<double>>>(
        [](const VkArray<VkArray<int>>& a, std::any& to) {
          VkArray<VkArray<double>> out(a.size());
          for (const VkArray<int>& row : a) {
            VkArray<double> r(row.size());
            for (int i : row) r.append(i);
            out.append(r);
          }
          to = out;
          return true;
        });
    registerOne<VkArray<VkAnsiString>, VkArray<VkString>>([](const VkArray<VkAnsiString>& a, std::any& to) {
      VkArray<VkString> out(a.size());
      for (const VkAnsiString& s : a) out.append(VkString(s));
      to = out;
      return true;
    });
    registerOne<VkArray<VkRxValue>, VkArray<VkDAIObjectId>>([](const VkArray<VkRxValue>& a, std::any& to) {
      VkArray<VkDAIObjectId> out(a.size());
      for (const VkRxValue& v : a) {
        const VkDAIObjectId* id = v.as<VkDAIObjectId>();
        // One item that is no id refuses the whole list, and the target is left as it was.
        if (!id) return false;
        out.append(*id);
      }
      to = out;
      return true;
    });
    // A typed value reads as its value: IFCLABEL('x') as a text, a measure as a number.
    const auto typedAs = [](auto wanted) {
      using W = decltype(wanted);
      registerOne<TypedValue, W>([](const TypedValue& t, std::any& to) {
        W out{};
        // The inner value does the reading, so what it refuses is refused here too.
        if (!t.value().getValue(out)) return false;
        to = out;
        return true;
      });
    };
    typedAs(double{});
    typedAs(int{});
    typedAs(bool{});
    typedAs(VkAnsiString{});
    typedAs(VkString{});
  });
}

}  // namespace VkDAI::detail
