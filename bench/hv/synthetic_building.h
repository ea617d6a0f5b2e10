#pragma once
// A generator of large synthetic buildings in the model file format: storeys
// of rooms on a square grid, each room bounded by walls with a door, with a
// slab per storey and a piece of furniture in every other room. Every
// element is a simple one (a box extrusion or an instance of a box symbol
// with a few parameters), the kind the load figures are quoted for.

#include <string>

// A model of about elementCount elements (walls, doors, rooms, furniture,
// slabs; levels and types come on top), in metres.
std::string vkhvGenerateSyntheticBuilding(int elementCount);

// A model whose types nest two instances of the type below at each of the
// given levels (2^levels paths through them) and one instance of the top.
std::string vkhvGenerateNestedSymbols(int levels);
