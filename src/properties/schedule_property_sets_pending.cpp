// The property sets made from schedules are still to be written; until then
// no schedule becomes a property set.
#include "properties/schedule_property_sets.h"

namespace WQ_IFCEXPORT {

void registerSchedulePropertySets() {}

}  // namespace WQ_IFCEXPORT
