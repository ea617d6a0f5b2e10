// Pending: provided by the schedule property sets of subsystem 10 (property
// and quantity set definitions and classification); until then no schedule
// becomes a property set.
#include "properties/schedule_property_sets.h"

namespace WQ_IFCEXPORT {

void registerSchedulePropertySets() {}

}  // namespace WQ_IFCEXPORT
