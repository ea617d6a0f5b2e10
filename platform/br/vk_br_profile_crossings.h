#pragma once
// The last checks of a plane profile: its loops must be simple and must not
// overlap. A loop that crosses or touches itself, two loops that cross, and
// a hole that lies inside another hole are refused with
// VkError(eInvalidInput) naming the loops: the solid of such a profile would
// count area twice or not at all, and its faces could not be meshed.

#include "br/vk_br_profile_sweep.h"

void vkBrRefuseCrossings(const VkBrProfile& profile);
