#pragma once
// The calculator registry: property or quantity name to the calculator that
// derives it, for the sets that carry names only. It lives as long as the
// module; a name belongs to the first calculator that registered it.

#include <map>

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class PropertyCalculator;

using PropertyCalculatorRegistry = std::map<VkAnsiString, PropertyCalculator*>;

// The process-wide registry; the export-wide reset leaves it alone.
PropertyCalculatorRegistry& getPropertyCalculatorRegistry();

// Registers every registered calculator's names that are not keys yet.
void registerPropertyCalculators();

}  // namespace WQ_IFCEXPORT
