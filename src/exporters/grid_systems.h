#pragma once
// The grid phase: every grid the dispatcher remembered becomes part of an
// IfcGrid on each storey it stands on. Grids are grouped per level and per
// grid system (their "IfcName" parameter, else "Default Grid"; names that
// differ only in case are one system); inside a system the arcs about one
// centre with the lines through it make a radial grid, two square
// directions a rectangular grid, and the other directions, three at a time,
// grids of U, V and W axes. A grid line that fits none of these is left out
// with a message, and so is one that cannot be read; the others go on.

#include <map>

#include "dai/vk_dai_model.h"
#include "exporters/grid_families.h"
#include "hv/vk_hv_database.h"

namespace WQ_IFCEXPORT {

// Level and grid system; the system's name keeps the spelling of its first grid.
struct GridSystemKey {
  VkHvObjectId level;
  VkString name;
};
struct GridSystemKeyLess {
  bool operator()(const GridSystemKey& a, const GridSystemKey& b) const;
};
using GridSystems = std::map<GridSystemKey, GridList, GridSystemKeyLess>;

// The remembered grids by level and system: the underlay level of a plan
// that is the export view, else every storey level, each taking the grids
// whose elevation range holds it (within 1e-9; a range unbounded on a side
// holds every level on that side). Of two levels at one elevation, the
// first keeps the grids.
GridSystems groupGridsBySystem(const VkHvDatabase& database);
// Writes the IfcGrid objects of one system on its level.
void exportGridSystem(VkDAI::Model& model, const GridSystemKey& key, const GridList& grids);

}  // namespace WQ_IFCEXPORT
