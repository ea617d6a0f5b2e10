#pragma once
// The property-set descriptions of a run, registered at its set-up.

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// Registers the descriptions the options ask for: the common property sets,
// the schedules, the quantity sets, then the calculators.
void setUpPropertySets();
// Registers the quantity sets when the run exports base quantities.
void setUpQuantitySets(bool exportBaseQuantities);
// Reads the user-defined property-set file (option UDefPSetsFileName) when
// option UserDefPSets is on; a file that cannot be opened is reported and
// the run goes on.
void readUserDefinedPropertySets(const VkString& fileName);

}  // namespace WQ_IFCEXPORT
