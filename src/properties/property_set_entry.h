#pragma once
// One property of a property-set description: its name, IFC value type and
// kind, the sources tried in order to obtain its value, and a preset property
// used when no source yields one. The setters of the sources change the
// first source.

#include <cstdint>
#include <optional>
#include <string>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_schedule.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"
#include "properties/property_source.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

class PropertySetEntry {
 public:
  // No source, value type IfcLabel.
  PropertySetEntry() = default;
  // One source reading the parameter of the entry's name.
  explicit PropertySetEntry(const VkString& name);
  PropertySetEntry(PropertyValueType valueType, const VkString& name);
  PropertySetEntry(PropertyValueType valueType, const VkString& name, const VkHvObjectId& builtInParameter);
  PropertySetEntry(PropertyValueType valueType, const VkString& name, const VkHvObjectId& builtInParameter,
                   const PropertyCalculator* calculator);
  PropertySetEntry(PropertyValueType valueType, const VkString& name, const PropertyCalculator* calculator);
  PropertySetEntry(PropertyValueType valueType, const VkString& name, const VkArray<PropertySource>& sources);
  PropertySetEntry(PropertyValueType valueType, const VkString& name, const PropertySource& source);

  const VkString& getName() const { return m_name; }
  void setName(const VkString& name) {
    m_name = name;
    m_names.reset();
    m_storedName.reset();
  }
  // The name with its keys, and as "<set name>.<name>" the parameter that
  // overrides a calculated value, made on the first call and again only
  // when the set name or the name changes.
  const ParameterNames& getNames(const VkString& setName) const { return m_names.of(setName, m_name); }
  // The name as a property made under it stores it (UTF-8), and the text
  // read back from that: the properties of every set an element gets are
  // known by their stored names, and most are named as their entry. Made on
  // the first call and again only when the name changes.
  struct StoredName {
    std::string text;
    VkString readBack;
  };
  const StoredName& getStoredName() const;
  bool isEnabled() const { return m_enabled; }
  const VkArray<PropertySource>& getSources() const { return m_sources; }
  PropertyValueType getValueType() const { return m_valueType; }
  void setValueType(PropertyValueType type) { m_valueType = type; }
  PropertyValueType getSecondValueType() const { return m_secondValueType; }
  void setSecondValueType(PropertyValueType type) { m_secondValueType = type; }
  // 0 single, 1 enumerated, 2 list, 3 reference, 4 table, 5 bounded value.
  std::uint32_t getKind() const { return m_kind; }
  void setKind(std::uint32_t kind) { m_kind = kind; }
  const VkDAIObjectId& getPresetProperty() const { return m_presetProperty; }
  void setPresetProperty(const VkDAIObjectId& property) { m_presetProperty = property; }
  const VkRxValue& getDefaultValue() const { return m_defaultValue; }
  void setDefaultValue(const VkRxValue& value) { m_defaultValue = value; }
  // The parts of a schedule field that joins several parameters into one
  // text; empty for every other entry.
  const VkArray<VkHvTableCellCombinedParameterDataPtr>& getCombinedParameters() const {
    return m_combinedParameters;
  }
  void setCombinedParameters(const VkArray<VkHvTableCellCombinedParameterDataPtr>& parts) {
    m_combinedParameters = parts;
  }

  // The first source's parameter name; appends a source when there is none.
  void setSourceParameterName(const VkString& name);
  // The first source's built-in parameter, a null id included; appends a
  // source when there is none.
  void setBuiltInParameter(const VkHvObjectId& id);
  // The first source's calculator; nothing when the entry has no source.
  void setCalculator(const PropertyCalculator* calculator);
  void updateSourceUsability();

 private:
  VkString m_name;
  bool m_enabled = true;
  VkArray<PropertySource> m_sources;
  PropertyValueType m_valueType = PropertyValueTypes::kLabel;
  PropertyValueType m_secondValueType = PropertyValueTypes::kLabel;
  std::uint32_t m_kind = 0;
  VkDAIObjectId m_presetProperty;
  VkRxValue m_defaultValue;
  VkArray<VkHvTableCellCombinedParameterDataPtr> m_combinedParameters;
  ParameterNamesCache m_names;
  mutable std::optional<StoredName> m_storedName;
};

}  // namespace WQ_IFCEXPORT
