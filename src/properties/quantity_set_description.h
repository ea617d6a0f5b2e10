#pragma once
// A base-quantity set: a property-set description whose entries are
// quantities, each of a quantity kind and with an optional description text.

#include <optional>

#include "ifc/parameter_getters.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"
#include "properties/element_quantity_sets.h"
#include "properties/property_set_description.h"

namespace WQ_IFCEXPORT {

class QuantitySetEntry {
 public:
  QuantitySetEntry() = default;
  explicit QuantitySetEntry(const VkString& name)
      : m_name(name), m_nameAsItStands(NamedQuantities::writtenAsItStands(name.view())) {}

  const VkString& getName() const { return m_name.text(); }
  // NamedQuantities::writtenAsItStands of the name, found once.
  bool isNameWrittenAsItStands() const { return m_nameAsItStands; }
  // The name with its keys, for reading it as a parameter.
  const ParameterName& getNameParameter() const { return m_name; }
  bool isEnabled() const { return m_enabled; }
  const VkArray<PropertySource>& getSources() const { return m_sources; }
  VkArray<PropertySource>& getSources() { return m_sources; }
  // QuantityKinds: length, area, volume, weight.
  int getKind() const { return m_kind; }
  void setKind(int kind) { m_kind = kind; }
  const VkString& getDescription() const { return m_description; }
  void setDescription(const VkString& text) { m_description = text; }
  // "<set name>.<name>", the parameter that overrides a calculated value;
  // made on the first call and again only when the set name changes: an
  // entry is read for every element its set applies to.
  const ParameterName& getOverrideParameterName(const VkString& setName) const {
    if (!m_overrideSetName || *m_overrideSetName != setName) {
      m_overrideParameterName = ParameterName(setName + L"." + m_name.text());
      m_overrideSetName = setName;
    }
    return m_overrideParameterName;
  }

 private:
  ParameterName m_name;
  bool m_nameAsItStands = true;
  bool m_enabled = true;
  VkArray<PropertySource> m_sources;
  int m_kind = 0;
  VkString m_description;
  mutable std::optional<VkString> m_overrideSetName;
  mutable ParameterName m_overrideParameterName;
};

class QuantitySetDescription;

// The quantity of one entry for one element: from its sources in order, each
// tried as a parameter and then through its calculator; null when none
// gives a value. The element with its type may be given, held for all the
// element's quantities.
VkDAIObjectId createEntryQuantity(VkDAI::Model& model, const QuantitySetDescription& description,
                                  const QuantitySetEntry& entry, const IFCExtrusionCreationData* extrusion,
                                  const VkHvElement& element, const VkHvElement* typeElement,
                                  const ElementWithType* elementWithType = nullptr);

class QuantitySetDescription : public PropertySetDescription {
 public:
  QuantitySetDescription() = default;
  // Named "BaseQuantities" before IFC4, else "Qto_<stem>BaseQuantities";
  // applies to the entity (to nothing when the entity is null).
  QuantitySetDescription(const VkString& stem, const VkDAI::Entity* entity);

  const VkString& getMethodOfMeasurement() const { return m_methodOfMeasurement; }
  void setMethodOfMeasurement(const VkString& method) { m_methodOfMeasurement = method; }
  const VkArray<QuantitySetEntry>& getQuantityEntries() const { return m_quantities; }
  // The quantities of the entries for the element, in entry order, named
  // by their entries; an entry that fails with the kernel's error adds
  // nothing and the next follows. The element comes with its type as the
  // caller holds it for all the element's sets: what it has read of them
  // serves every set.
  NamedQuantities createQuantities(VkDAI::Model& model, const IFCExtrusionCreationData* extrusion,
                                   const ElementWithType& element, const VkHvElement* typeElement) const;

  // A quantity reading the parameter of its own name, then the calculator.
  QuantitySetEntry& addEntry(const VkString& name, int kind, const PropertyCalculator* calculator);
  // A quantity reading the named parameter, then the calculator.
  QuantitySetEntry& addEntryWithParameter(const VkString& name, const VkString& parameterName, int kind,
                                          const PropertyCalculator* calculator);
  // A quantity reading the parameter of its own name and the built-in
  // parameter, then the calculator.
  QuantitySetEntry& addEntryWithBuiltInParameter(const VkString& name, const VkHvObjectId& builtInParameter,
                                                 int kind, const PropertyCalculator* calculator);

 private:
  QuantitySetEntry& append(const VkString& name, const PropertySource& source, int kind);

  VkString m_methodOfMeasurement;
  VkArray<QuantitySetEntry> m_quantities;
};

}  // namespace WQ_IFCEXPORT
