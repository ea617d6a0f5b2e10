#pragma once
// The nesting tree of a face's edge loops: which loops are outer boundaries,
// which are holes in them, which are islands in holes.

#include "geometry/extrusion_profile_data.h"
#include "hv/vk_hv_gbrep.h"

namespace WQ_IFCEXPORT {

// One loop while the tree is built: the loops inside it and the loops it
// lies inside (indices in the face's loop order).
struct LoopNestingRecord {
  std::uint32_t loopIndex = 0;
  VkArray<std::uint32_t> contains;
  VkArray<std::uint32_t> containedBy;
};

// Roots are the loops inside no other; each loop becomes a child of its
// innermost container. Loops whose containers contradict one another are
// left out.
LoopTree buildLoopTree(const VkHvGFace& face);
// Builds the tree of the records (each record's containedBy naming its
// containers), placing records in the order of their nesting depth.
LoopTree buildLoopTreeFromRecords(const VkArray<LoopNestingRecord>& records);
// Moves the record down the chain of its containers below node; false when
// no child continues the chain.
bool insertLoopIntoTree(LoopTreeNode& node, LoopNestingRecord record);

}  // namespace WQ_IFCEXPORT
