#pragma once
// The grid lines of one grid system on one level, sorted the way they become
// axes: straight lines into families of one direction, arcs by their centre.
// Directions are compared as unit vectors within kGridAngleTolerance, and a
// line drawn one way and a line drawn the other way run in one direction:
// both belong to one family, whose direction is that of its first line.

#include <map>
#include <optional>
#include <utility>

#include "geometry/tolerant_point_map.h"
#include "hv/vk_hv_datum.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

using GridPtr = VkSmartPtr<VkHvGrid>;
using GridList = VkArray<GridPtr>;

// The angle (radians) within which two grid directions count as the same or
// as square to each other, and a line as running through a centre.
inline constexpr double kGridAngleTolerance = 0.0005233832795;

// Whether the two directions (of any length but zero) run along one line,
// either way, or square to each other.
bool areParallelGridDirections(const VkGeVector3d& a, const VkGeVector3d& b);
bool arePerpendicularGridDirections(const VkGeVector3d& a, const VkGeVector3d& b);

// The straight grid lines of one direction, in the order they were added.
struct GridDirectionFamily {
  VkGeVector3d direction;  // unit, of the first line
  GridList grids;
};

class GridSystemLines {
 public:
  // The arcs about one centre (centres within the merge tolerance are one),
  // in the order the first arc of each centre was added.
  using ArcsByCentre = VkArray<std::pair<VkGePoint3d, GridList>>;

  // Files a grid by its curve; false, nothing filed, for a grid whose curve
  // is missing or is neither a line nor an arc.
  bool add(const GridPtr& grid);
  const VkArray<GridDirectionFamily>& families() const { return m_families; }
  const ArcsByCentre& arcsByCentre() const { return m_arcs; }
  // Takes the straight lines whose endless line runs through the centre (as
  // seen from the centre, within the angle tolerance) out of their families,
  // in family order; a family left empty is dropped.
  GridList takeLinesThrough(const VkGePoint3d& centre);
  // The first two families (in family order) square to each other, taken
  // out of the list; none when no two are.
  std::optional<std::pair<GridDirectionFamily, GridDirectionFamily>> takePerpendicularPair();

 private:
  VkArray<GridDirectionFamily> m_families;
  ArcsByCentre m_arcs;
  TolerantPointMap<std::size_t> m_arcCentres;  // a centre's place in m_arcs
};

// The unit direction of a straight grid's line; none for any other grid.
std::optional<VkGeVector3d> gridLineDirection(const VkHvGrid& grid);

}  // namespace WQ_IFCEXPORT
