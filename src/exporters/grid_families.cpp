/*
 * Sorts grid lines by geometry so that they can be paired into axes. Lines are first filed through
 * add, straight ones by direction and arcs by centre; the take methods then move lines out of the
 * families, so a line handed out once is not found again. The order of filing matters: it fixes
 * each family's direction and which family is matched first.
 */
#include "exporters/grid_families.h"

#include <cmath>

#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_gcurve.h"

namespace WQ_IFCEXPORT {

namespace {

// One sine serves both direction tests: the cross product of two unit vectors is the sine of their
// angle, and near a right angle their dot product is the sine of the deviation from it.
const double kSinTolerance = std::sin(kGridAngleTolerance);

// Whether the endless line of the segment runs through the point: as seen
// from the point, the segment's middle lies along the line (a segment
// through the point itself always does).
bool runsThrough(const VkGeLinearEnt3d& line, const VkGeVector3d& direction, const VkGePoint3d& point) {
  const VkGeInterval range = line.getInterval();
  const VkGePoint3d middle = line.evalPoint(0.5 * (range.lowerBound() + range.upperBound()));
  const VkGeVector3d toMiddle = middle - point;
  // With a unit direction, the cross product's length is the distance from the point to the line.
  // A middle 100 away may miss by about 0.052, one 10 away by about 0.005, plus the point
  // tolerance.
  const double offset = toMiddle.cross(direction).length();
  return offset <= kSinTolerance * toMiddle.length() + VkGeContext::gTol.equalPoint();
}

}  // namespace

bool areParallelGridDirections(const VkGeVector3d& a, const VkGeVector3d& b) {
  // Scaling by both lengths makes the test independent of them. A zero vector would pass as
  // parallel to anything.
  return a.cross(b).length() <= kSinTolerance * a.length() * b.length();
}

bool arePerpendicularGridDirections(const VkGeVector3d& a, const VkGeVector3d& b) {
  return std::abs(a.dot(b)) <= kSinTolerance * a.length() * b.length();
}

std::optional<VkGeVector3d> gridLineDirection(const VkHvGrid& grid) {
  const VkHvGCurvePtr curve = grid.getCurve();
  if (!curve || curve->isA() != VkHvGLine::desc()) return std::nullopt;
  return static_cast<const VkHvGLine&>(*curve).getDirectionVector();
}

bool GridSystemLines::add(const GridPtr& grid) {
  const VkHvGCurvePtr curve = grid->getCurve();
  if (!curve) return false;
  if (curve->isA() == VkHvGArc::desc()) {
    const VkGePoint3d centre = static_cast<const VkHvGArc&>(*curve).getCenter();
    // The size before appending is the index a new centre will get: with two centres filed, a
    // third is stored as 2. A known centre returns its earlier index instead.
    const auto [place, isNew] = m_arcCentres.tryEmplace(centre, m_arcs.size());
    if (isNew) m_arcs.append({centre, GridList()});
    m_arcs[place].second.append(grid);
    return true;
  }
  const std::optional<VkGeVector3d> direction = gridLineDirection(*grid);
  if (!direction) return false;
  for (GridDirectionFamily& family : m_families) {
    // The first family within tolerance takes the line, and its direction is not adjusted
    // afterwards.
    if (areParallelGridDirections(family.direction, *direction)) {
      family.grids.append(grid);
      return true;
    }
  }
  m_families.append({*direction, GridList{grid}});
  return true;
}

GridList GridSystemLines::takeLinesThrough(const VkGePoint3d& centre) {
  GridList through;
  // The families are rebuilt in a second list, which keeps their order and directions without
  // erasing from the arrays being walked.
  VkArray<GridDirectionFamily> kept;
  for (const GridDirectionFamily& family : m_families) {
    GridDirectionFamily rest{family.direction, {}};
    for (const GridPtr& grid : family.grids) {
      const VkHvGCurvePtr curve = grid->getCurve();
      const auto* line = dynamic_cast<const VkGeLinearEnt3d*>(curve->geCurve());
      const bool radial = line && runsThrough(*line, line->direction().normal(), centre);
      (radial ? through : rest.grids).append(grid);
    }
    if (!rest.grids.isEmpty()) kept.append(rest);
  }
  m_families = kept;
  return through;
}

std::optional<std::pair<GridDirectionFamily, GridDirectionFamily>> GridSystemLines::takePerpendicularPair() {
  for (unsigned i = 0; i < m_families.size(); ++i) {
    for (unsigned j = i + 1; j < m_families.size(); ++j) {
      if (!arePerpendicularGridDirections(m_families[i].direction, m_families[j].direction)) continue;
      std::pair<GridDirectionFamily, GridDirectionFamily> pair{m_families[i], m_families[j]};
      // The pair is copied before the removal, and j goes first: it lies behind i, so i still
      // points at the right family.
      m_families.removeAt(j);
      m_families.removeAt(i);
      return pair;
    }
  }
  return std::nullopt;
}

}  // namespace WQ_IFCEXPORT
