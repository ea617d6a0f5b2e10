#pragma once
// Vertex tables (of face lists, face sets and curves) in which vertices
// closer than the merge tolerance on every axis are one vertex. An ordered
// map cannot hold them: "within the tolerance" is not transitive, so no
// ordering of points makes it the equivalence of a strict weak ordering,
// and a map keyed that way misses stored vertices or stores one twice
// depending on what else it holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ge/vk_ge_point3d.h"

namespace WQ_IFCEXPORT {

// Internal length units; not converted to the export unit.
inline constexpr double kVertexMergeTolerance = 0.0005233832795;

// Whether the two points differ by at most the merge tolerance on each of
// X, Y and Z. Inline: every vertex of a face set is compared with the ones
// stored before it.
inline bool arePointsWithinMergeTolerance(const VkGePoint3d& a, const VkGePoint3d& b) {
  return std::fabs(a.x - b.x) <= kVertexMergeTolerance && std::fabs(a.y - b.y) <= kVertexMergeTolerance &&
         std::fabs(a.z - b.z) <= kVertexMergeTolerance;
}

// Points with a value each. A point within the merge tolerance of stored
// points finds the first of them stored, whatever else is stored.
template <typename Value>
class TolerantPointMap {
 public:
  // The value of the first stored point within the tolerance of point;
  // null when none.
  const Value* find(const VkGePoint3d& point) const {
    const std::size_t index = indexNear(point);
    return index == kNone ? nullptr : &m_entries[index].second;
  }

  // The value of the first stored point within the tolerance of point and
  // false; else value stored under point and true.
  std::pair<const Value&, bool> tryEmplace(const VkGePoint3d& point, Value value) {
    const std::size_t index = indexNear(point);
    if (index != kNone) return {m_entries[index].second, false};
    return {add(point, std::move(value)), true};
  }

  // The value of the first stored point within the tolerance of point; else
  // make() is stored under point (made only then, after one search).
  template <typename Make>
  const Value& findOrEmplace(const VkGePoint3d& point, Make&& make) {
    const std::size_t index = indexNear(point);
    if (index != kNone) return m_entries[index].second;
    return add(point, make());
  }

  std::size_t size() const { return m_entries.size(); }
  // The point stored index-th (from 0, in storing order).
  const VkGePoint3d& pointAt(std::size_t index) const { return m_entries[index].first; }
  // Room for the given number of points, for a caller that knows about how
  // many it will store.
  void reserve(std::size_t points) { m_entries.reserve(points); }

 private:
  // Cells as wide as the tolerance: points within it lie in the same or a
  // neighbouring cell on each axis.
  struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Up to this many points (the corners of most solids and curves) a scan
  // in storing order is quicker than the 27 cells of a look-up; the cells
  // are made when the map grows past it.
  static constexpr std::size_t kScanLimit = 32;

  static Cell cellOf(const VkGePoint3d& point);

  const Value& add(const VkGePoint3d& point, Value value) {
    m_entries.emplace_back(point, std::move(value));
    if (m_entries.size() > kScanLimit) {
      if (m_cells.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_cells[cellOf(m_entries[i].first)].push_back(i);
      } else {
        m_cells[cellOf(point)].push_back(m_entries.size() - 1);
      }
    }
    return m_entries.back().second;
  }

  std::size_t indexNear(const VkGePoint3d& point) const {
    if (m_cells.empty()) {
      for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (arePointsWithinMergeTolerance(m_entries[index].first, point)) return index;
      }
      return kNone;
    }
    const Cell centre = cellOf(point);
    std::size_t first = kNone;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto cell = m_cells.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
          if (cell == m_cells.end()) continue;
          for (const std::size_t index : cell->second) {
            if (index < first && arePointsWithinMergeTolerance(m_entries[index].first, point)) first = index;
          }
        }
      }
    }
    return first;
  }

  // Plain vectors: every look-up reads the entries, which a shared array
  // would check for sharing and bounds on each read.
  std::vector<std::pair<VkGePoint3d, Value>> m_entries;
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> m_cells;
};

// The cell of a coordinate (coordinates beyond any model's reach share the
// outermost cells, so they are still compared, never lost).
std::int64_t toleranceCellOf(double coordinate);

template <typename Value>
typename TolerantPointMap<Value>::Cell TolerantPointMap<Value>::cellOf(const VkGePoint3d& point) {
  return Cell{toleranceCellOf(point.x), toleranceCellOf(point.y), toleranceCellOf(point.z)};
}

template <typename Value>
std::size_t TolerantPointMap<Value>::CellHash::operator()(const Cell& c) const {
  std::size_t h = std::hash<std::int64_t>()(c.x);
  h = h * 1000003u ^ std::hash<std::int64_t>()(c.y);
  return h * 1000003u ^ std::hash<std::int64_t>()(c.z);
}

}  // namespace WQ_IFCEXPORT
