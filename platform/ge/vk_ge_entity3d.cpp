/*
 * Supplies the root's kind test and expresses translation through the virtual transformBy.
 */
#include "ge/vk_ge_entity3d.h"

bool VkGeEntity3d::isKindOf(VkGe::EntityId kind) const {
  return kind == type() || kind == VkGe::kEntity3d;
}

VkGeEntity3d& VkGeEntity3d::translateBy(const VkGeVector3d& offset) {
  VkGeMatrix3d shift;
  return transformBy(shift.setToTranslation(offset));
}
