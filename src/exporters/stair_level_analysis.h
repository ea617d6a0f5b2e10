#pragma once
// How many storeys a stair or ramp spans and at which heights its per-storey
// instances stand. A multistory stair repeats either at the elevations of the
// levels its multistory data names, or at its height up to its multistory
// top level; other stair and ramp elements repeat by their level parameters.
// Lengths are in database units (feet).

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// One vertical offset per instance, the element's own (0.0) first; empty
// when the element is not exported.
using StairLevelOffsets = VkArray<double>;

// The default storey height of a stair: 12 ft in imperial databases, 3.5 m
// otherwise.
double getDefaultStairHeight(const VkHvElement& element);
// The stairs height of a component stair; 0 for any other element.
double getStairsHeightOrZero(const VkHvElement& element);
// The height from the element's base to its top by its level parameters
// (top level and offset, else base plus the default height); 0 without a
// readable base level.
double getHeightFromLevelParameters(const VkHvElement& element, double defaultHeight);
// The storeys the element spans by its level parameters, at least 1.
int getStoreyCountFromParameters(const VkHvElement& element, double defaultHeight);
// The storeys a component stair spans up to its multistory top level, at least 1.
int getStairStoreyCount(const VkHvElement& stair);
// The group of a multistory stair member (null when none), and the levels
// its data names, by ascending id.
VkHvObjectId getMultistoryGroupId(const VkHvElement& element);
VkArray<VkHvObjectId> getMultistoryLevelIds(const VkHvElement& element);
// The offsets of a component stair's instances.
StairLevelOffsets getStairLevelOffsets(const VkHvElement& stair);
// The offsets i × h of n instances spaced by h.
StairLevelOffsets evenLevelOffsets(int count, double height);
// The number of instances that fit from base, h apart, with the top of the
// last one at most at top; 1 when fewer than one or more than
// kMaxStoreyCount fit (a height too small to stack).
int countStoreysInRange(double base, double top, double height);

// No stair stacks more instances than this.
inline constexpr int kMaxStoreyCount = 100000;

}  // namespace WQ_IFCEXPORT
