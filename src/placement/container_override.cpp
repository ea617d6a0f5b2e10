#include "placement/container_override.h"

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "ifc/level_registry.h"
#include "ifc/parameter_getters.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The first level (by id) that the database's plan-view tracking knows and
// whose name is the text, without regard to case.
VkHvObjectId findLevelNamed(const VkHvDatabase* database, const VkString& name) {
  if (!database) return VkHvObjectId();
  const auto tracking = VkSmartPtr<VkHvLevelPlanViewTracking>(
      database->getAppInfo(VkHv::ManagerType::kLevelPlanViewTracking, false).get());
  if (!tracking) return VkHvObjectId();
  for (const auto& [levelId, views] : tracking->getLevelIdToPlanViewIds()) {
    const VkHvElementPtr level = levelId.openAs<VkHvElement>();
    if (level && level->getElementName().iEquals(name)) return levelId;
  }
  return VkHvObjectId();
}

}  // namespace

VkHvObjectId getSpatialContainerOverride(const VkHvElement& element, VkDAIObjectId& container) {
  container = VkDAIObjectId();
  // Asked of every element placed: their keys are made once.
  static const ParameterName kOverrideContainer(L"OverrideElementContainer");
  static const ParameterName kSpatialContainer(L"IfcSpatialContainer");
  // Both names are asked of the one index of the element, reached once.
  const ElementParameters parameters(&element);
  VkString value;
  if (!readParameterString(element, parameters.find(kOverrideContainer.key()), value)) {
    readParameterString(element, parameters.find(kSpatialContainer.key()), value);
  }
  if (value.isEmpty()) return VkHvObjectId();
  if (value.iEquals(L"IFCSITE")) {
    container = getSiteInstance();
    return VkHvObjectId();
  }
  if (value.iEquals(L"IFCBUILDING")) {
    container = getFacilityInstance();
    return VkHvObjectId();
  }
  const VkHvObjectId level = findLevelNamed(element.getDatabase(), value);
  if (const VkLevelInfoPtr record = getLevelRegistry().findLevelInfo(level))
    container = record->getStoreyId();
  return level;
}

}  // namespace WQ_IFCEXPORT
