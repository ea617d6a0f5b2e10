#pragma once
// Material elements of the database as the material export meets them: an
// id is a material element only when it opens to exactly that class.

#include "hv/vk_hv_material.h"

namespace WQ_IFCEXPORT {

// The material element of a non-null id: VkError_WithId when the id opens
// to nothing, VkError_NotThatKindOfClass for an object of another class.
VkSmartPtr<VkHvMaterialElem> openMaterialElement(const VkHvObjectId& id);
// The material element of the id; null when the id is null, opens to
// nothing or to an object of another class.
VkSmartPtr<VkHvMaterialElem> findMaterialElement(const VkHvObjectId& id);
bool isMaterialElement(const VkHvObjectId& id);
// The material element's name, else the fallback.
VkString materialNameOr(const VkHvObjectId& id, const VkString& fallback);

}  // namespace WQ_IFCEXPORT
