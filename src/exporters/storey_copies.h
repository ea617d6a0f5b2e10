#pragma once
// What the storey copies of stairs and ramps share: where each further
// storey's copy stands (its level record and the placement its container
// and parts refer to), the names of copies, and the type text of an
// instance as its schema holds it.

#include "dai/vk_dai_model.h"
#include "exporters/stair_level_analysis.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"
#include "placement/element_placement.h"

namespace WQ_IFCEXPORT {

struct StoreyCopyLevel {
  VkLevelInfoPtr level;
  VkDAIObjectId placement;
};

// One entry per offset after the first: the level whose band holds the
// element's elevation raised by the offset, and a new placement on that
// level's storey at the container's plan position and axes, as high above
// the raised point as the container stands above its level. An offset no
// level holds stays on the element's own storey, raised by the offset.
// Empty when the container has no placement.
VkArray<StoreyCopyLevel> makeStoreyCopyLevels(VkDAI::Model& model, const ElementPlacement& placement,
                                              const VkDAIObjectId& container,
                                              const StairLevelOffsets& offsets);
// "name : storey", or the bare storey number for an empty name.
VkString storeyCopyName(const VkString& name, int storey);
// PredefinedType from IFC4 on, ShapeType before, as text; empty when unset.
VkAnsiString readShapeOrPredefinedType(const VkDAIObjectId& instance);

}  // namespace WQ_IFCEXPORT
