#pragma once
// A generator of large synthetic MEP models in the model file format: duct
// systems side by side, each an air handling unit feeding a straight run of
// duct segments joined by couplings (fittings) and ending in a terminal,
// every joint connected, all on one storey. The figures of the MEP export
// are quoted for it.

#include <string>

// A model of pieces duct segments and fittings (split evenly over systems,
// half of each), each system with its unit and terminal on top, in metres.
std::string vkhvGenerateSyntheticMep(int pieces, int systems);
