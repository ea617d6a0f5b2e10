// The property registries as far as this run fills them: the parameter
// property sets and the classification manager keep what is put into them;
// the value cache is pending, provided by subsystem 11 (property values and
// calculated properties), and holds nothing until then.

#include "properties/property_registries.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

// Pending: subsystem 11 (property values and calculated properties).
void PropertyValueCache::clear() noexcept {}
void ParameterPropertySetMap::clear() noexcept {
  m_entries.clear();
}
void ClassificationManager::clear() noexcept {
  m_pending.clear();
}

namespace {

struct SetDescriptions {
  PropertySetDescriptions propertySets;
  QuantitySetDescriptions quantitySets;
};

}  // namespace

PropertySetDescriptions& getPropertySetDescriptions() {
  return exportStateItem<SetDescriptions>().propertySets;
}
QuantitySetDescriptions& getQuantitySetDescriptions() {
  return exportStateItem<SetDescriptions>().quantitySets;
}
ParameterPropertySetMap& getParameterPropertySetMap() {
  return exportStateItem<ParameterPropertySetMap>();
}
PropertyValueCache& getPropertyValueCache() {
  return exportStateItem<PropertyValueCache>();
}
ClassificationManager& getClassificationManager() {
  return exportStateItem<ClassificationManager>();
}

}  // namespace WQ_IFCEXPORT
