#pragma once
// The quantity-set definitions of the definition store as the instance
// quantity sets read them. Every instance of a class is offered the same few
// definitions, and reading one (its texts through the store's attributes,
// the override parameter and calculator of each quantity) costs more than
// most of the quantities it makes: each definition is read once per run and
// kept in the export-wide state.

#include <vector>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/parameter_getters.h"
#include "ifc/parameter_name_list.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class PropertyCalculator;

// One quantity of a definition, with where its value comes from.
struct DefinedQuantity {
  // Also the parameter that gives the quantity.
  ParameterName name;
  // NamedQuantities::writtenAsItStands of the name, found once.
  bool nameAsItStands = true;
  VkString description;
  // QuantityKinds, from the definition's type name; 0 for an unknown type.
  int kind = 0;
  // The parameter that overrides the calculated value: set name "." name.
  ParameterName overrideParameterName;
  // The built-in parameter the override tables give the quantity; null for none.
  VkHvObjectId builtInParameter;
  // The calculator registered for the name; null for none.
  const PropertyCalculator* calculator = nullptr;
};

class QuantitySetDefinition {
 public:
  // Reads the name and description; throws what the store's reading throws.
  explicit QuantitySetDefinition(const VkDAIObjectId& definition);

  const VkString& name() const { return m_name; }
  const VkString& description() const { return m_description; }
  // The quantities in the definition's order, read on the first call (a set
  // whose name an object carries already never reads them); a quantity whose
  // definition cannot be read is left out. Throws, and keeps nothing, when
  // the list itself cannot be read.
  const std::vector<DefinedQuantity>& quantities() const;
  // The quantities' names in the same order, then their override
  // parameter names likewise (the override of quantity i at the number of
  // quantities plus i), for asking once per element which of them it may
  // carry as parameters; read with the quantities.
  const ParameterNameList& parameterNames() const;

 private:
  VkDAIObjectId m_definition;
  VkString m_name;
  VkString m_description;
  mutable std::vector<DefinedQuantity> m_quantities;
  mutable ParameterNameList m_parameterNames;
  mutable bool m_quantitiesRead = false;
};

// The run's record of the definition, read on the first request; null for
// a definition that does not open. Throws, and keeps nothing, when its name
// or description cannot be read.
const QuantitySetDefinition* findQuantitySetDefinition(const VkDAIObjectId& definition);

}  // namespace WQ_IFCEXPORT
