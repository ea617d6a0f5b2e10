/*
 * Builds entries and changes their first source. The shorter constructors delegate until one of
 * the last two stores name, sources and value type, so an entry made from a name alone reads the
 * parameter of that name as an IfcLabel. Setters leave each source's usable flag as it was, so
 * updateSourceUsability has to run after the sources are changed.
 */
#include "properties/property_set_entry.h"

#include <utility>

namespace WQ_IFCEXPORT {

// Filled on the first call, and emptied again by setName. The returned reference is valid only
// until the name changes.
const PropertySetEntry::StoredName& PropertySetEntry::getStoredName() const {
  if (!m_storedName) {
    std::string text = m_name.toUtf8();
    VkString readBack = VkString::fromUtf8(text);
    // The text is moved only after readBack has been made from it.
    m_storedName.emplace(StoredName{std::move(text), std::move(readBack)});
  }
  return *m_storedName;
}

PropertySetEntry::PropertySetEntry(const VkString& name)
    : PropertySetEntry(PropertyValueTypes::kLabel, name) {}

PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name)
    : PropertySetEntry(valueType, name, PropertySource(name)) {}

PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name,
                                   const VkHvObjectId& builtInParameter)
    : PropertySetEntry(valueType, name, PropertySource(name, builtInParameter)) {}

// The calculator is set after the delegated constructor has made the source, because setCalculator
// does nothing on an entry without one.
PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name,
                                   const VkHvObjectId& builtInParameter, const PropertyCalculator* calculator)
    : PropertySetEntry(valueType, name, builtInParameter) {
  setCalculator(calculator);
}

PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name,
                                   const PropertyCalculator* calculator)
    : PropertySetEntry(valueType, name) {
  setCalculator(calculator);
}

PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name,
                                   const VkArray<PropertySource>& sources)
    : m_name(name), m_sources(sources), m_valueType(valueType) {}

PropertySetEntry::PropertySetEntry(PropertyValueType valueType, const VkString& name,
                                   const PropertySource& source)
    : m_name(name), m_sources({source}), m_valueType(valueType) {}

void PropertySetEntry::setSourceParameterName(const VkString& name) {
  if (m_sources.isEmpty()) {
    m_sources.append(PropertySource(name));
    return;
  }
  m_sources[0].setParameterName(name);
}

// Only the id changes on an existing source: its parameter name and calculator stay.
void PropertySetEntry::setBuiltInParameter(const VkHvObjectId& id) {
  if (m_sources.isEmpty()) {
    m_sources.append(PropertySource(id));
    return;
  }
  m_sources[0].setBuiltInParameter(id);
}

void PropertySetEntry::setCalculator(const PropertyCalculator* calculator) {
  if (!m_sources.isEmpty()) m_sources[0].setCalculator(calculator);
}

void PropertySetEntry::updateSourceUsability() {
  for (PropertySource& source : m_sources) source.updateUsable();
}

}  // namespace WQ_IFCEXPORT
