#pragma once
// The units of the exported project. Length, area, volume, angle,
// temperature, air flow, force, pressure and currency follow the display
// units of the project; the others are fixed SI units or derived from the SI
// base units. Every unit with a spec type is registered in the run's unit
// registry with the scale (and offset) that turns an internal value into a
// value in that unit, so the rest of the run writes values in the units the
// file declares.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_type_id.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// Creates the units and returns the IfcUnitAssignment. A database without
// project units takes the default units of its unit system; a units element
// that does not open throws VkError_WithId; objects of the wrong class throw
// VkError_NotThatKindOfClass.
VkDAIObjectId createUnits(const VkHvDatabase& database, VkDAI::Model* model);

// An IfcSIUnit (an empty prefix writes none), registered for the spec type
// with the scale of the unit type unless either is the custom id.
VkDAIObjectId createRegisteredSIUnit(VkDAI::Model* model, const VkHvTypeId& spec, const char* unitType,
                                     const char* name, const char* prefix, const VkHvTypeId& unitTypeId);

}  // namespace WQ_IFCEXPORT
