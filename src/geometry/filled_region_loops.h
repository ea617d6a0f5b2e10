#pragma once
// The boundary loops of a filled region grouped for fill areas: each group
// is an outer boundary followed by the holes directly inside it; an island
// inside a hole starts a group of its own.

#include "geometry/loop_tree.h"

namespace WQ_IFCEXPORT {

// The groups in depth-first order of the nesting tree. An empty list throws
// VkError_InvalidIndex; a first loop without a plane gives no groups.
VkArray<CurveLoopArray> getFilledRegionLoopGroups(const CurveLoopArray& loops);
// The nesting tree of the loops, each pair classified in the first loop's
// plane; loops whose containers contradict one another are left out.
LoopTree buildCurveLoopTree(const CurveLoopArray& loops);

}  // namespace WQ_IFCEXPORT
