#pragma once
// The material definitions that depend on an element's placement or body:
// layer-set usages and profile-set usages, each made once per reuse key
// (the usage-key cache), and the material profile set of a family type, made
// once per symbol. Nothing here associates anything.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "selection/material_profile_info.h"

namespace WQ_IFCEXPORT {

// The usage of the layer set with direction 0, 1, 2 (AXIS1 to AXIS3), sense
// 0 POSITIVE or 1 NEGATIVE and the offset, shared by every call whose layer
// set name, direction, sense and offset (to six decimals) are the same.
// VkError_NotThatKindOfClass when the layer set is no IFC instance.
VkDAIObjectId getOrCreateMaterialLayerSetUsage(VkDAI::Model* model, const VkDAIObjectId& layerSet,
                                               int direction, int sense, double offset);
// The symbol's IfcMaterialProfileSet of one IfcMaterialProfile per (material,
// profile) of the body (from IFC4 on, not in the Reference View; the
// IfcMaterials are made in every schema). The first set made for a symbol
// is returned to every later call; null when no profile was made.
VkDAIObjectId getOrCreateMaterialProfileSet(VkDAI::Model* model, const VkHvElement& symbol,
                                            const MaterialProfileInfo& profiles);
// The usage of the profile set with the cardinal point (none when null),
// shared by every call whose profile set name and cardinal point agree.
VkDAIObjectId getOrCreateMaterialProfileSetUsage(VkDAI::Model* model, const VkDAIObjectId& profileSet,
                                                 const int* cardinalPoint);

}  // namespace WQ_IFCEXPORT
