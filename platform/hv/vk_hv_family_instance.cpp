#include "hv/vk_hv_family_instance.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvInstance, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFamilyInstance, VkHvInstance);

VkSmartPtr<VkHvGElement> VkHvInstance::getGeometry(const VkHvGeometryOptions& options) const {
  VkSmartPtr<VkHvGElement> own = VkHvElement::getGeometry(options);
  if (getTypeID().isNull()) return own;
  auto root = VkRxObjectImpl<VkHvGElement>::createObject();
  root->addNode(VkRxObjectImpl<VkHvGInstance>::createObject(getInstanceInfo()).get());
  if (own) {
    for (const VkHvGNodePtr& node : own->nodes()) root->addNode(node.get());
  }
  return root;
}
