/*
 * Answers which levels a database has, which one an element belongs to and how high a level is.
 * The three functions do not call each other but lean on state of the run: the element lookup
 * reads the tracked plan views, which must be filled before view-specific elements are asked
 * about, and the height computation writes its result to the level registry.
 */
#include "placement/level_lookup.h"

#include <initializer_list>
#include <set>

#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_stairs.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// The id breaks ties because a set drops what compares equal: without it, one of two levels at
// elevation 3.0 would vanish. The pointers are dereferenced, so none may be null.
struct ElevationOrder {
  bool operator()(const VkSmartPtr<VkHvLevel>& a, const VkSmartPtr<VkHvLevel>& b) const {
    if (a->getElevation() != b->getElevation()) return a->getElevation() < b->getElevation();
    return a->objectId() < b->objectId();
  }
};

// The first of the parameters that names a level, read from the element.
VkHvObjectId firstLevelParameter(const VkHvElement& element, std::initializer_list<P::Enum> parameters) {
  for (const P::Enum parameter : parameters) {
    VkHvObjectId level;
    if (element.getParam(parameter, level) == eOk && !level.isNull()) return level;
  }
  return VkHvObjectId();
}

VkHvObjectId levelFromParameters(const VkHvElement& element) {
  if (element.isKindOf(VkHvVWall::desc())) return firstLevelParameter(element, {P::kWallBaseConstraint});
  if (const auto instance = VkHvFamilyInstance::cast(&element)) {
    // A nested instance is read through its super-instance, one step up, and through itself only
    // when that does not open. The three parameters are tried in the order given.
    const VkHvElementPtr super = instance->getSuperInstanceId().openAs<VkHvElement>();
    return firstLevelParameter(super ? *super : element,
                               {P::kFamilyLevel, P::kInstanceScheduleOnlyLevel, P::kFamilyBaseLevel});
  }
  // Roofs and trusses are matched by exact class, so a derived class gets no level here and
  // findElementLevel falls back to its associated level.
  const VkRxClass* cls = element.isA();
  if (cls == VkHvRoof::desc()) return firstLevelParameter(element, {P::kRoofBaseLevel});
  if (cls == VkHvStairsElement::desc() || element.isKindOf(VkHvStairs::desc()))
    return firstLevelParameter(element, {P::kStairsBaseLevel});
  if (cls == VkHvTrussElement::desc()) return firstLevelParameter(element, {P::kTrussElementLevel});
  return VkHvObjectId();
}

// The level of the id, or null when it does not open.
VkSmartPtr<VkHvLevel> openLevel(const VkHvObjectId& id) {
  return id.openAs<VkHvLevel>();
}

}  // namespace

void collectSortedLevels(const VkHvDatabase* database, VkArray<VkSmartPtr<VkHvLevel>>& levels) {
  if (!database) return;
  const auto tracking =
      VkSmartPtr<VkHvElementTracking>(database->getAppInfo(VkHv::ManagerType::kElementTracking, false).get());
  if (!tracking) return;
  std::set<VkSmartPtr<VkHvLevel>, ElevationOrder> sorted;
  for (const VkHvObjectId& id :
       tracking->getElementsByType(VkHv::BuiltInCategory::kLevels, VkHvElementTracking::kInstances)) {
    VkRxObjectPtr object;
    if (id.openObject(object) != eOk) {
      printMessage(L"Level %lld cannot be opened and is not exported.\n",
                   static_cast<long long>(id.getHandle()));
      continue;
    }
    // Objects of a class derived from VkHvLevel are passed over without a message.
    if (object->isA() == VkHvLevel::desc()) sorted.insert(VkSmartPtr<VkHvLevel>(object.get()));
  }
  for (const VkSmartPtr<VkHvLevel>& level : sorted) levels.append(level);
}

VkHvObjectId findElementLevel(const VkHvElement& element) {
  const VkHvObjectId& view = element.getOwnerDBViewId();
  if (!view.isNull()) {
    const PlanViewLevels& planViews = getPlanViewLevels();
    const auto it = planViews.find(view);
    // A view-specific element ends here; neither its level parameters nor its associated level are
    // tried.
    return it == planViews.end() ? VkHvObjectId() : it->second;
  }
  const VkHvObjectId level = levelFromParameters(element);
  return level.isNull() ? element.getAssocLevelId() : level;
}

double computeLevelHeight(const VkHvObjectId& levelId, const VkLevelInfoPtr& record) {
  double height = 0.0;
  VkHvObjectId upper;
  if (const VkSmartPtr<VkHvLevel> level = openLevel(levelId)) {
    if (level->getParam(P::kLevelUpToLevel, upper) == eOk) {
      const VkSmartPtr<VkHvLevel> above = openLevel(upper);
      // A level at 10 with its upper level at 22 gives 12. An upper level at the same elevation or
      // below leaves 0, so the record decides.
      if (above && above->getIsBuildingStory() && above->getElevation() - level->getElevation() > 0.0)
        height = above->getElevation() - level->getElevation();
    }
  }
  if (height <= 0.0 && record) height = record->getHeight();
  // Each call writes the cache, even a height of 0 when there is no record either. The upper id
  // goes in as the parameter gave it, also when the height came from the record.
  getLevelRegistry().cacheLevelHeight(levelId, upper, height);
  return height;
}

}  // namespace WQ_IFCEXPORT
