/*
 * Shows an instance as one node that refers to its type with a transform, followed by the nodes of
 * its own items. The type's geometry is not copied here.
 */
#include "hv/vk_hv_family_instance.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvInstance, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFamilyInstance, VkHvInstance);

VkSmartPtr<VkHvGElement> VkHvInstance::getGeometry(const VkHvGeometryOptions& options) const {
  VkSmartPtr<VkHvGElement> own = VkHvElement::getGeometry(options);
  if (getTypeID().isNull()) return own;
  // A type that shows nothing gives the instance nothing to show either.
  const VkSmartPtr<VkHvElement> type = getTypeID().openAs<VkHvElement>();
  if (!own && (!type || type->geometrySources().isEmpty())) return nullptr;
  auto root = VkRxObjectImpl<VkHvGElement>::createObject();
  root->addNode(VkRxObjectImpl<VkHvGInstance>::createObject(getInstanceInfo()).get());
  if (own) {
    // The base class's root is dropped, but its nodes keep the styles it gave them.
    for (const VkHvGNodePtr& node : own->nodes()) root->addNode(node.get());
  }
  return root;
}

void VkHvInstance::addGeometryExtents(VkGeExtents3d& box) const {
  if (!getTypeID().isNull()) {
    const VkSmartPtr<VkHvElement> type = getTypeID().openAs<VkHvElement>();
    // Matches the test in getGeometry, where own is null exactly when geometrySources is empty;
    // change both together or the box will not fit the geometry.
    if (!geometrySources().isEmpty() || (type && !type->geometrySources().isEmpty()))
      VkRxObjectImpl<VkHvGInstance>::createObject(getInstanceInfo())
          ->addToExtents(box, VkGeMatrix3d::kIdentity);
  }
  VkHvElement::addGeometryExtents(box);
}
