/*
 * Exports the remembered grids system by system. They are first grouped by level and system name,
 * a grid going to every candidate level its elevation range holds; each group is then split by
 * GridSystemLines and handed to buildGridEntity piece by piece. Radial grids come first, then
 * square pairs, then the remaining directions, and each step works on what the earlier ones left.
 * Errors are caught per grid while grouping and per system while writing, so one failure does not
 * stop the rest.
 */
#include "exporters/grid_systems.h"

#include <limits>

#include "exporters/grid_entity.h"
#include "exporters/stair_grid_port_exporters.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_view.h"
#include "ifc/element_naming.h"
#include "ifc/level_registry.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// A level takes a grid whose elevation range reaches it within this (feet).
constexpr double kElevationTolerance = 1e-9;

// The levels grids may stand on, by elevation; of two at one elevation the first.
std::map<double, VkHvObjectId> candidateLevels() {
  std::map<double, VkHvObjectId> levels;
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  if (view && view->isA() == VkHvDBViewPlan::desc()) {
    const VkHvObjectId& underlay = static_cast<const VkHvDBViewPlan&>(*view).getIdUnderlayLevel();
    // Once an underlay level is set, the storeys are not consulted. If it does not open as a level
    // the map stays empty, and no grid is grouped.
    if (!underlay.isNull()) {
      const VkSmartPtr<VkHvLevel> level = underlay.openAs<VkHvLevel>();
      if (level) levels.emplace(level->getElevation(), underlay);
      return levels;
    }
  }
  for (const VkHvObjectId& id : getLevelRegistry().storeyLevelIds()) {
    const VkSmartPtr<VkHvLevel> level = VkHvLevel::cast(id.openObject().get());
    // emplace leaves an existing entry alone, which is what lets the first level at an elevation
    // win.
    if (level) levels.emplace(level->getElevation(), id);
  }
  return levels;
}

bool standsAt(const VkGeInterval& range, double elevation) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Bounds are read just for bounded sides. A range bounded below at 0 and open above becomes 0 to
  // infinity and holds a level at 500, but not one at -1.
  const double lower = range.isBoundedBelow() ? range.lowerBound() : -infinity;
  const double upper = range.isBoundedAbove() ? range.upperBound() : infinity;
  return lower <= elevation + kElevationTolerance && elevation - kElevationTolerance <= upper;
}

VkAnsiString pointKey(const VkGePoint3d& p) {
  // Six decimals, so centres that differ by less than that give the same text. A centre at (1, 2,
  // 0) reads "1.000000; 2.000000; 0.000000". The text feeds the GlobalId, so another format would
  // change the ids.
  return VkAnsiString::formatted("%f; %f; %f", p.x, p.y, p.z);
}

VkAnsiString directionKey(const VkGeVector3d& d) {
  return VkAnsiString::formatted("%f; %f; %f", d.x, d.y, d.z);
}

void reportAll(const GridList& grids, const VkString& systemName, const wchar_t* why) {
  for (const GridPtr& grid : grids) reportGridLeftOut(*grid, systemName, why);
}

}  // namespace

bool GridSystemKeyLess::operator()(const GridSystemKey& a, const GridSystemKey& b) const {
  // The level decides first and the name breaks ties without regard to case: "Axes" and "AXES" on
  // one level are one key, on two levels two keys.
  if (!(a.level == b.level)) return a.level < b.level;
  return a.name.iCompare(b.name) < 0;
}

GridSystems groupGridsBySystem(const VkHvDatabase&) {
  const std::map<double, VkHvObjectId> levels = candidateLevels();
  GridSystems systems;
  for (const VkHvObjectId& id : getGridIds()) {
    try {
      const VkSmartPtr<VkHvGrid> grid = id.openAs<VkHvGrid>();
      if (!grid) continue;
      const VkString name = getIfcName(grid.get(), L"Default Grid");
      for (const auto& [elevation, level] : levels) {
        // A grid that spans three levels is appended to three groups, and so becomes an axis in
        // the IfcGrid of each.
        if (standsAt(grid->getLevelInterval(), elevation)) systems[{level, name}].append(grid);
      }
    } catch (const VkError& e) {
      printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls\n",
                   static_cast<long long>(id.getHandle()), e.description().c_str());
    }
  }
  return systems;
}

void exportGridSystem(VkDAI::Model& model, const GridSystemKey& key, const GridList& grids) {
  GridSystemLines lines;
  for (const GridPtr& grid : grids) {
    if (!lines.add(grid)) reportGridLeftOut(*grid, key.name, L"its curve is neither a line nor an arc");
  }
  // Radial grids: the arcs about a centre with the lines through it.
  for (const auto& [centre, arcs] : lines.arcsByCentre()) {
    // Lines taken for one centre are gone for later centres and for the straight grids below. The
    // loop may hold its reference to the arcs meanwhile, because taking lines changes the families
    // alone.
    const GridList radial = lines.takeLinesThrough(centre);
    if (radial.isEmpty()) {
      reportAll(arcs, key.name, L"no grid line runs through the centre of its arc");
      continue;
    }
    buildGridEntity(model, key.level, key.name, pointKey(centre), {arcs, radial, {}});
  }
  // Rectangular grids, as long as the directions do not come to exactly three.
  while (lines.families().size() != 3) {
    const auto pair = lines.takePerpendicularPair();
    if (!pair) break;
    buildGridEntity(model, key.level, key.name,
                    directionKey(pair->first.direction) + ":" + directionKey(pair->second.direction),
                    {pair->first.grids, pair->second.grids, {}});
  }
  // The other directions, three at a time.
  const VkArray<GridDirectionFamily> rest = lines.families();
  for (unsigned i = 0; i < rest.size(); i += 3) {
    // A single direction cannot make a grid. With four left over, the first three form one grid
    // and the fourth is reported; with five, the last two form a second grid without W axes.
    if (i + 1 == rest.size()) {
      reportAll(rest[i].grids, key.name, L"no grid line of another direction is left for it");
      break;
    }
    VkAnsiString text = directionKey(rest[i].direction) + ":" + directionKey(rest[i + 1].direction);
    GridAxisFamilies families{rest[i].grids, rest[i + 1].grids, {}};
    if (i + 2 < rest.size()) {
      text += ":" + directionKey(rest[i + 2].direction);
      families.w = rest[i + 2].grids;
    }
    buildGridEntity(model, key.level, key.name, text, families);
  }
}

void exportGridGroups(VkDAI::Model& model, VkHvDatabase& database) {
  if (getGridIds().isEmpty()) return;
  for (const auto& [key, grids] : groupGridsBySystem(database)) {
    try {
      exportGridSystem(model, key, grids);
    } catch (const VkError& e) {
      printMessage(L"\nWQ_IfcExport Error exporting grid %ls: %ls\n", key.name.c_str(),
                   e.description().c_str());
    }
  }
}

}  // namespace WQ_IFCEXPORT
