#pragma once
// The two ways a stair is written: a component stair with its runs,
// landings and supports as parts, and any stair as one body. Both repeat
// the stair on every further storey its level offsets name.

#include "dai/vk_dai_model.h"
#include "exporters/stair_level_analysis.h"
#include "hv/vk_hv_stairs.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class ProductCollector;
struct ElementGeometry;

void createStair(VkDAI::Model& model, const VkHvStairsElement& stair, const ElementGeometry& geometry,
                 const StairLevelOffsets& offsets, ProductCollector& collector);
// The element as one IfcStair of the stair type its predefined type names
// (a shape name or an IfcStairTypeEnum literal); nothing when IfcStair is
// excluded.
void exportStairElement(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& element,
                        const ElementGeometry& geometry, const StairLevelOffsets& offsets,
                        ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
