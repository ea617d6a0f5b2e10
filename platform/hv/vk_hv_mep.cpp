/*
 * Defines the runtime class members of the MEP elements, naming each class with its direct base.
 * Runs go back to the host object, system types to the symbol, and coverings, systems and
 * fabrication parts to the element, matching the inheritance in the header.
 */
#include "hv/vk_hv_mep.h"

VK_RX_DEFINE_MEMBERS(VkHvRbsCurve, VkHvHostObj);
VK_RX_DEFINE_MEMBERS(VkHvRbsDuctCurve, VkHvRbsCurve);
VK_RX_DEFINE_MEMBERS(VkHvRbsPipeCurve, VkHvRbsCurve);
VK_RX_DEFINE_MEMBERS(VkHvRbsConduitCurve, VkHvRbsCurve);
VK_RX_DEFINE_MEMBERS(VkHvCableTray, VkHvRbsCurve);
VK_RX_DEFINE_MEMBERS(VkHvRbsWireCurve, VkHvRbsCurve);
VK_RX_DEFINE_MEMBERS(VkHvRbsInsulationLiningBase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvRbsDuctInsulation, VkHvRbsInsulationLiningBase);
VK_RX_DEFINE_MEMBERS(VkHvRbsDuctLining, VkHvRbsInsulationLiningBase);
VK_RX_DEFINE_MEMBERS(VkHvRbsPipeInsulation, VkHvRbsInsulationLiningBase);
VK_RX_DEFINE_MEMBERS(VkHvElementSystemBase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvRbsSystem, VkHvElementSystemBase);
VK_RX_DEFINE_MEMBERS(VkHvRbsElectricalSystem, VkHvRbsSystem);
VK_RX_DEFINE_MEMBERS(VkHvRbsSystemType, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvFabricationPart, VkHvElement);
