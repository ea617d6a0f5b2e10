#pragma once
// One export run of a model written as JSON text with the property options
// set, and readers of the property sets it wrote: the sets an object carries
// (through relations or HasPropertySets) and the properties of a set as
// their STEP records.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "properties/property_calculator.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

class PropertyExport {
 public:
  // Definition files ("Pset_X.xml" to its text) become the run's definition store.
  using DefinitionFiles = std::map<std::string, std::string>;

  // afterSetUp runs between the run's set-up and its elements (to register
  // descriptions of the test's own).
  PropertyExport(const std::string& sections, const std::function<void(IfcProperties&)>& options,
                 const DefinitionFiles& definitions = {}, const std::function<void()>& afterSetUp = {});

  StructureRun& run() { return m_run; }
  VkDAI::Model& model() const { return *m_run.model(); }
  // The IFC instance exported for the element of the model file's id.
  VkDAIObjectId product(long long elementId);
  // The instance's STEP record without "#n=" and ";".
  std::string record(const VkDAIObjectId& id);
  // The property sets of the object, by name, related to it or in its
  // HasPropertySets (a name twice fails the test).
  std::map<std::string, VkDAIObjectId> setsOf(const VkDAIObjectId& object);
  // The calculator's value for the element of the model file's id, asked for
  // the property of a set named "Pset_Test".
  std::optional<CalculatedValue> calculate(const PropertyCalculator& calculator, long long elementId,
                                           const wchar_t* property);
  // Fails the test unless the calculator's real for the element is the one
  // expected (within the tolerance, relative above 1), or none when none is.
  void expectReal(const PropertyCalculator& calculator, long long elementId, const wchar_t* property,
                  std::optional<double> expected, double tolerance, const std::string& what);
  // Property name to its STEP record.
  std::map<std::string, std::string> propertiesOf(const VkDAIObjectId& set);
  // The properties of the object's set of that name; empty without the set.
  std::map<std::string, std::string> propertiesOf(const VkDAIObjectId& object, const std::string& setName);

 private:
  StructureRun m_run;
  std::string m_step;
  unsigned m_written = 0;
};

}  // namespace WQ_IFCEXPORT::testing
