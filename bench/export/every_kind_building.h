#pragma once
// A generator of large synthetic buildings of every element kind the sample
// house has, for export benchmarks: storeys of 4 m room cells on a square
// grid, each cell with two walls joined at its corner (a door in one, a
// window in the other), a room and its ceiling; a column and a beam on
// analytical curves every fourth cell, furniture in every other cell; a
// slab per storey with a shaft hole in every block of 10 x 10 cells, the
// shaft cutting it; a zone per row of rooms.

#include <string>

// A model of about elementCount elements (levels and types come on top), in metres.
std::string generateEveryKindBuilding(int elementCount);
