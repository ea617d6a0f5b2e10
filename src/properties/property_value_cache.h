#pragma once
// The property value cache: a small property asked for again and again (one
// flag with one name and value, one label, one round length) is made once
// per run and the same instance is handed to every set that asks for it, so
// the file holds one instance per distinct property. A key holds the
// property's name, its value, the kind of property asked for (single,
// enumerated, list ...) and, for measures, the unit, so that only the same
// property is ever shared. Numbers take part only when they are round by the
// snapping rule of their type (see snapping below); a value that snaps is
// written as its snapped form. Emptied by the export-wide reset.

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// (property name, value, kind, unit name)
using MeasureValueKey = std::tuple<VkString, double, PropertyKind, VkAnsiString>;
using MeasureValueMap = std::map<MeasureValueKey, VkDAIObjectId>;

// A text property's key: the parameter it was read from (null for a text
// known by its property name alone), the property name, the text and the
// kind asked for; found by the caller's texts without copying them. The key
// keeps its hash: the table then walks a bucket without hashing again the
// texts of the keys it passes, and compares texts only where the hashes
// agree (the texts held under one name and parameter are many, and their
// names compare equal to the last character).
struct TextValueKey;
struct TextValueKeyView {
  TextValueKeyView(const VkHvObjectId& parameter, std::wstring_view name, std::wstring_view text,
                   PropertyKind kind);
  // A key held, with the hash it keeps.
  explicit TextValueKeyView(const TextValueKey& key);
  const VkHvObjectId& parameter;
  std::wstring_view name;
  std::wstring_view text;
  PropertyKind kind;
  std::size_t hash;
};
struct TextValueKey {
  explicit TextValueKey(const TextValueKeyView& key)
      : parameter(key.parameter), name(key.name), text(key.text), kind(key.kind), hash(key.hash) {}
  VkHvObjectId parameter;
  VkString name;
  VkString text;
  PropertyKind kind;
  std::size_t hash;
};
struct TextValueKeyHash {
  using is_transparent = void;
  std::size_t operator()(const TextValueKeyView& key) const noexcept { return key.hash; }
  std::size_t operator()(const TextValueKey& key) const noexcept { return key.hash; }
};
struct TextValueKeyEqual {
  using is_transparent = void;
  bool operator()(const TextValueKeyView& a, const TextValueKeyView& b) const noexcept;
  bool operator()(const TextValueKey& a, const TextValueKey& b) const noexcept;
  bool operator()(const TextValueKeyView& a, const TextValueKey& b) const noexcept;
  bool operator()(const TextValueKey& a, const TextValueKeyView& b) const noexcept;
};

// A small property's key: its name, its value and the kind asked for. The
// same few names are asked for by every element: a key is found by a view
// of the caller's name, and the name copied only into a key entered.
template <class Value>
using NamedValueKey = std::tuple<VkString, Value, PropertyKind>;
template <class Value>
using NamedValueKeyView = std::tuple<std::wstring_view, Value, PropertyKind>;
struct NamedValueKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const noexcept {
    return viewOf(a) < viewOf(b);
  }

 private:
  template <class Value>
  static NamedValueKeyView<Value> viewOf(const NamedValueKey<Value>& key) noexcept {
    return {std::get<0>(key).view(), std::get<1>(key), std::get<2>(key)};
  }
  template <class Value>
  static const NamedValueKeyView<Value>& viewOf(const NamedValueKeyView<Value>& key) noexcept {
    return key;
  }
};
template <class Value>
using NamedValueMap = std::map<NamedValueKey<Value>, VkDAIObjectId, NamedValueKeyLess>;

// Texts read from a given parameter, and texts by property name alone.
class TextValueMaps {
 public:
  // The parameter map when the id is not null, else the named map; the null
  // id for a miss and for an empty name without parameter.
  VkDAIObjectId find(const VkHvObjectId& parameter, const VkString& name, const VkString& text,
                     PropertyKind kind) const;
  // Never replaces an entry; adds nothing for an empty name without parameter.
  void add(const VkHvObjectId& parameter, const VkString& name, const VkString& text, PropertyKind kind,
           const VkDAIObjectId& property);

 private:
  // Both maps by one key: a text by name alone has the null parameter.
  std::unordered_map<TextValueKey, VkDAIObjectId, TextValueKeyHash, TextValueKeyEqual> m_texts;
};

class PropertyValueCache {
 public:
  using BooleanKey = NamedValueKeyView<bool>;
  // The letter written: 'T', 'F' or 'U'.
  using LogicalKey = NamedValueKeyView<char>;
  using IntegerKey = NamedValueKeyView<int>;

  MeasureValueMap& measureValues(PropertyValueType type) { return m_measures[type]; }
  TextValueMaps& textValues(PropertyValueType type) { return m_texts[type]; }
  NamedValueMap<bool>& booleanValues() { return m_booleans; }
  NamedValueMap<char>& logicalValues() { return m_logicals; }
  NamedValueMap<int>& integerValues() { return m_integers; }
  void clear() noexcept;

 private:
  std::map<PropertyValueType, MeasureValueMap> m_measures;
  std::map<PropertyValueType, TextValueMaps> m_texts;
  NamedValueMap<bool> m_booleans;
  NamedValueMap<char> m_logicals;
  NamedValueMap<int> m_integers;
};

PropertyValueCache& getPropertyValueCache();

// A lookup of the map, then the maker on a miss; what the maker made is
// entered unless it is null. Entries are never replaced.
template <class Map, class Key, class Maker>
VkDAIObjectId findOrMake(Map& map, const Key& key, Maker&& make) {
  const auto found = map.find(key);
  if (found != map.end()) return found->second;
  const VkDAIObjectId made = make();
  if (!made.isNull()) map.emplace(key, made);
  return made;
}

// Snapping rules: a value within 1e-10 of a grid point snaps to it; nothing
// for a value that does not snap.
//   IfcReal, IfcNumericMeasure: 0, or 0.5 to 10 in steps of 0.5.
std::optional<double> snapToHalfUpToTen(double value);
//   currents and voltages (step 5), plane angles (step 15): any multiple.
std::optional<double> snapToMultiple(double value, double step);
//   powers: multiples of 5 from 0 to 300.
std::optional<double> snapToFiveUpTo300(double value);
//   temperatures: any multiple of 0.5.
std::optional<double> snapToHalf(double value);
//   thermal transmittances: multiples of 0.05 from 0 to 6.
std::optional<double> snapToTwentiethUpToSix(double value);
// A length, as the export value and as the internal value it came from:
// 0; or a multiple of half an internal unit up to 10 internal units; or a
// multiple of 50 internal units up to 10000; the result in export units.
std::optional<double> snapLength(double internalValue, double exportValue);

}  // namespace WQ_IFCEXPORT
