#pragma once
// How the model file gives the values of each spec type: in the file's own
// length unit (raised to a power for areas and volumes), in its angle unit,
// or in one SI unit, which the reader converts to the database's internal
// units. A spec type not listed is stored as the file gives it.

#include <span>
#include <string_view>

#include "hv/vk_hv_type_id.h"

struct VkHvFileUnitOfSpec {
  enum Kind { kAsGiven, kLengthPower, kAngle, kSiUnit };
  Kind kind = kAsGiven;
  // The power of the file's length unit (1 lengths, 2 areas, 3 volumes).
  int lengthPower = 0;
  // The SI unit of kSiUnit.
  const VkHvTypeId* unit = nullptr;
};

VkHvFileUnitOfSpec vkhvFileUnitOfSpec(const VkHvTypeId& spec);

// The spec types measured as lengths: kLength and the sizes, thicknesses,
// roughnesses, covers and spacings of the disciplines.
std::span<const VkHvTypeId* const> vkhvLengthSpecTypes();
bool vkhvIsLengthSpecType(const VkHvTypeId& spec);

// The spec type of a name ("crossSection") among the measures of sizes,
// loads, MEP and structural quantities; null when none is named so.
const VkHvTypeId* vkhvFindFurtherSpecType(std::string_view name);
