/*
 * Registers the tracking classes and answers lookups from their maps. The maps hold just what
 * track, addViewPlan and setElementId recorded; no lookup here searches the model. A key that was
 * not recorded gives an empty result or a null id.
 */
#include "hv/vk_hv_app_info.h"

VK_RX_DEFINE_MEMBERS(VkHvElementTracking, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvLevelPlanViewTracking, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvUnitsTracking, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvUniqueElementsTracking, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvElemSetTracking, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvDesignOptionSetTracking, VkHvElemSetTracking);

VkArray<VkHvObjectId> VkHvElementTracking::getElementsByType(VkHvHandle categoryId,
                                                             int trackingElementType) const {
  // Every value other than kTypes selects the instances.
  const auto& table = trackingElementType == kTypes ? m_types : m_instances;
  // find, unlike operator[], adds no entry for an unknown category.
  const auto found = table.find(categoryId);
  return found == table.end() ? VkArray<VkHvObjectId>() : VkArray<VkHvObjectId>(found->second);
}

// The first element of a category creates its list; an id tracked twice is listed twice.
void VkHvElementTracking::track(VkHvHandle categoryId, bool isType, const VkHvObjectId& element) {
  (isType ? m_types : m_instances)[categoryId].push_back(element);
}

VkHvLevelPlanViewTracking::ViewIdSet VkHvLevelPlanViewTracking::getViewPlans(
    const VkHvObjectId& levelId) const {
  const auto found = m_views.find(levelId);
  return found == m_views.end() ? ViewIdSet() : found->second;
}

VkHvObjectId VkHvUniqueElementsTracking::getElementId(VkHv::UniqueElementType::Enum type, bool) const {
  const auto found = m_ids.find(type);
  return found == m_ids.end() ? VkHvObjectId::kNull : found->second;
}
