#pragma once
// One IfcGrid of a grid system on a level: one IfcGridAxis per grid line of
// its U, V and W families, a "FootPrint" representation of one styled curve
// set per axis, a name-based GlobalId (the same in every export of the
// model), a placement like its storey's and containment in that storey.

#include "dai/vk_dai_model.h"
#include "exporters/grid_families.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct GridAxisFamilies {
  GridList u, v, w;
};

// Writes the IfcGrid named after the grid system. key tells the families'
// directions (or centre) apart for the GlobalId. A grid line whose type is
// no grid type or whose line cannot be written is left out with a message;
// when U or V is then left without an axis, nothing is written and each of
// the grid lines says so.
void buildGridEntity(VkDAI::Model& model, const VkHvObjectId& levelId, const VkString& systemName,
                     const VkAnsiString& key, const GridAxisFamilies& families);

// "Grid ID <id> (<tag>) of grid <system> is not exported: <why>".
void reportGridLeftOut(const VkHvGrid& grid, const VkString& systemName, const wchar_t* why);

}  // namespace WQ_IFCEXPORT
