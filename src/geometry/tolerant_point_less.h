#pragma once
// The ordering under which vertices closer than the merge tolerance on every
// axis are one key of an ordered map (vertex tables of face lists and face
// sets).

#include "ge/vk_ge_point3d.h"

namespace WQ_IFCEXPORT {

// Internal length units; not converted to the export unit.
inline constexpr double kVertexMergeTolerance = 0.0005233832795;

// a < b when, at the first of X, Y, Z where the two differ by more than the
// tolerance, a's coordinate is the smaller. Points within the tolerance on
// all three axes are neither less nor greater. (The relation is not
// transitive over chains of close points; callers key maps of points that
// are either the same vertex or clearly apart.)
struct TolerantPointLess {
  bool operator()(const VkGePoint3d& a, const VkGePoint3d& b) const;
};

}  // namespace WQ_IFCEXPORT
