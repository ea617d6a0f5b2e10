#include "properties/property_set_setup.h"

#include "properties/calculator_registry.h"
#include "properties/common_property_sets.h"
#include "properties/quantity_sets.h"
#include "properties/schedule_property_sets.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

void setUpQuantitySets(bool exportBaseQuantities) {
  if (exportBaseQuantities) registerQuantitySets();
}

void setUpPropertySets() {
  const ExportContext& context = *exportContext();
  // The common sets come first in the registry, the schedule sets after them.
  if (context.exportsCommonPropertySets()) registerCommonPropertySets();
  if (context.exportsSchedules()) registerSchedulePropertySets();
  setUpQuantitySets(context.exportsBaseQuantities());
  // The definition-folder sets find their calculators here whatever the options.
  registerPropertyCalculators();
}

}  // namespace WQ_IFCEXPORT
