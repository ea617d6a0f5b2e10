#pragma once
// Property sets made from the schedules marked for export.

namespace WQ_IFCEXPORT {

// Appends one group with a set per exported schedule to the description
// registry and records the elements each schedule lists.
void registerSchedulePropertySets();

}  // namespace WQ_IFCEXPORT
