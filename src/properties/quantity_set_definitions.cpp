/*
 * Turns a quantity-set definition of the store into a record that later elements reuse.
 * findQuantitySetDefinition makes the record, whose constructor takes only the two texts;
 * quantities() later walks the definition's list and resolves each quantity's override name,
 * built-in parameter and calculator. Records sit in one map of the export state, so the pointers
 * handed out belong to it and callers must not delete them.
 */
#include "properties/quantity_set_definitions.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/vk_error.h"
#include "properties/calculator_registry.h"
#include "properties/definition_store_reading.h"
#include "properties/element_quantity_sets.h"
#include "properties/parameter_overrides.h"
#include "properties/value_type_names.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

// Definition to its record; a definition that does not open is kept as null
// (export-wide state).
struct QuantitySetDefinitions {
  // The records are held by pointer so that one already handed out stays where it is when the map
  // grows and rehashes.
  std::unordered_map<VkDAIObjectId, std::unique_ptr<QuantitySetDefinition>> byId;
};

std::optional<DefinedQuantity> readQuantity(const VkDAIObjectId& id, const VkString& setName) {
  const DefinitionInstance definition = openDefinition(id);
  if (!definition) return std::nullopt;
  DefinedQuantity quantity;
  quantity.name = ParameterName(definitionText(definition, "name"));
  quantity.nameAsItStands = NamedQuantities::writtenAsItStands(quantity.name.text().view());
  const VkString& name = quantity.name.text();
  quantity.description = definitionText(definition, "definition");
  quantity.kind = qtoQuantityKindFromName(VkAnsiString(definitionText(definition, "qtotype")).view());
  quantity.overrideParameterName = ParameterName(setName + L"." + name);
  quantity.builtInParameter = resolveQuantityParameterOverride(setName, name);
  const PropertyCalculatorRegistry& calculators = getPropertyCalculatorRegistry();
  // The registry is searched by narrow text, hence the conversion; a name it lacks leaves the
  // calculator null.
  const auto found = calculators.find(VkAnsiString(name));
  if (found != calculators.end()) quantity.calculator = found->second;
  return quantity;
}

}  // namespace

QuantitySetDefinition::QuantitySetDefinition(const VkDAIObjectId& definition) : m_definition(definition) {
  const DefinitionInstance opened = openDefinition(definition);
  m_name = definitionText(opened, "name");
  m_description = definitionText(opened, "definition");
}

const std::vector<DefinedQuantity>& QuantitySetDefinition::quantities() const {
  if (m_quantitiesRead) return m_quantities;
  VkArray<VkDAIObjectId> ids;
  // The result is used without a test: the definition must open, which findQuantitySetDefinition
  // has checked before making a record.
  openDefinition(m_definition)->getAttr("qtodefs").getValue(ids);
  std::vector<DefinedQuantity> read;
  for (const VkDAIObjectId& id : ids) {
    try {
      if (std::optional<DefinedQuantity> quantity = readQuantity(id, m_name)) read.push_back(*quantity);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      // A quantity whose definition cannot be read costs that quantity alone.
    }
  }
  // Built from the quantities that were read, so one left out shifts no index: with three read,
  // names take 0 to 2 and overrides 3 to 5, quantity 1 having its override at 4.
  std::vector<ParameterName> names;
  names.reserve(2 * read.size());
  for (const DefinedQuantity& quantity : read) names.push_back(quantity.name);
  for (const DefinedQuantity& quantity : read) names.push_back(quantity.overrideParameterName);
  m_parameterNames = ParameterNameList(std::move(names));
  m_quantities = std::move(read);
  // Set last, so that a throw in any step above makes the next call read again.
  m_quantitiesRead = true;
  return m_quantities;
}

const ParameterNameList& QuantitySetDefinition::parameterNames() const {
  // Called for its effect: it fills m_parameterNames.
  quantities();
  return m_parameterNames;
}

const QuantitySetDefinition* findQuantitySetDefinition(const VkDAIObjectId& definition) {
  auto& byId = exportStateItem<QuantitySetDefinitions>().byId;
  const auto found = byId.find(definition);
  if (found != byId.end()) return found->second.get();
  std::unique_ptr<QuantitySetDefinition> record;
  if (openDefinition(definition)) record = std::make_unique<QuantitySetDefinition>(definition);
  return byId.emplace(definition, std::move(record)).first->second.get();
}

}  // namespace WQ_IFCEXPORT
