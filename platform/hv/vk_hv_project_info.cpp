#include "hv/vk_hv_project_info.h"

#include "hv/vk_hv_database.h"

VK_RX_DEFINE_MEMBERS(VkHvProjectInfo, VkHvElement);

VkHvObjectId VkHvProjectInfo::getProjectInfoId(const VkHvDatabase* db) {
  if (!db) return VkHvObjectId::kNull;
  const auto tracking = VkHvUniqueElementsTracking::cast(
      db->getAppInfo(VkHv::ManagerType::kUniqueElementsTracking, false).get());
  return tracking ? tracking->getElementId(VkHv::UniqueElementType::kProjectInfo, false)
                  : VkHvObjectId::kNull;
}
