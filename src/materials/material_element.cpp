/*
 * Opens ids as material elements in two ways: one throws, for ids that have to be materials, the
 * other returns null and carries the yes-or-no test and the name lookup.
 */
#include "materials/material_element.h"

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

VkSmartPtr<VkHvMaterialElem> openMaterialElement(const VkHvObjectId& id) {
  VkRxObjectPtr object;
  const VkResult opened = id.openObject(object);
  if (opened != eOk) {
    throw VkError_WithId(opened, static_cast<std::uint64_t>(id.getHandle()),
                         L"a material element does not open");
  }
  return VkSmartPtr<VkHvMaterialElem>(object.get());
}

VkSmartPtr<VkHvMaterialElem> findMaterialElement(const VkHvObjectId& id) {
  const VkRxObjectPtr object = id.openObject();
  // The class is tested before the conversion below, so another class gives null here instead of
  // an exception.
  if (!object || object->isA() != VkHvMaterialElem::desc()) return VkSmartPtr<VkHvMaterialElem>();
  return VkSmartPtr<VkHvMaterialElem>(object.get());
}

bool isMaterialElement(const VkHvObjectId& id) {
  return findMaterialElement(id) != nullptr;
}

VkString materialNameOr(const VkHvObjectId& id, const VkString& fallback) {
  const VkSmartPtr<VkHvMaterialElem> material = findMaterialElement(id);
  // The fallback replaces a missing element, not an empty name, which is returned as it is.
  return material ? material->getName() : fallback;
}

}  // namespace WQ_IFCEXPORT
