/*
 * Gives access to the registries kept in the export-wide state, so every caller in a run works on
 * the same objects. Property and quantity set descriptions share one state item, the others have
 * their own.
 */
#include "properties/property_registries.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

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
ClassificationManager& getClassificationManager() {
  return exportStateItem<ClassificationManager>();
}
PropertyValueCache& getPropertyValueCache() {
  return exportStateItem<PropertyValueCache>();
}

}  // namespace WQ_IFCEXPORT
