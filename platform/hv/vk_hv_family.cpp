/*
 * Defines the family and type classes; a type finds its family name by opening m_family, empty if
 * that fails.
 */
#include "hv/vk_hv_family.h"

VK_RX_DEFINE_MEMBERS(VkHvFamilyBase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFamily, VkHvFamilyBase);
VK_RX_DEFINE_MEMBERS(VkHvSymbol, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFamilySymbol, VkHvSymbol);

VkString VkHvSymbol::getFamilyName() const {
  const auto family = m_family.openAs<VkHvElement>();
  return family ? family->getElementName() : VkString();
}
