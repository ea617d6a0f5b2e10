#pragma once
// The calculator registry: property or quantity name to the calculator that
// derives it, for the sets that carry names only. It lives as long as the
// module; a name belongs to the first calculator that registered it.

namespace WQ_IFCEXPORT {

// Registers every registered calculator's names that are not keys yet.
void registerPropertyCalculators();

}  // namespace WQ_IFCEXPORT
