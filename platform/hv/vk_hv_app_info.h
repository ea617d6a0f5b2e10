#pragma once
// The database's application-information managers: small tracking objects
// that the database keeps per manager type (VkHvDatabase::getAppInfo) and
// that answer questions about the whole model (elements of a category, plan
// views of a level, the units element, unique elements such as the phase
// list, the design option sets; the graphics styles of the categories are
// tracked by VkHvCategoryTracking in vk_hv_gstyle.h, the pen-width table by
// VkHvPenWidthTableInfo in vk_hv_pen_widths.h).

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_object.h"

namespace VkHv {
namespace ManagerType {
enum Enum : int {
  kElementTracking = 14,
  kCategoryTracking = 28,
  kPenWidthTableInfo = 38,
  kLevelPlanViewTracking = 52,
  kUnitsTracking = 61,
  kUniqueElementsTracking = 72,
  kDesignOptionSetTracking = 79,
};
}  // namespace ManagerType

namespace UniqueElementType {
enum Enum : int {
  kProjectInfo = 1,
  kActiveLocation = 2,
  kProjectLocation = 3,
  kProjectBasePoint = 4,
  kSurveyPoint = 5,
  kUnitsElem = 61,
  kAllProjectPhases = 74,
};
}  // namespace UniqueElementType
}  // namespace VkHv

// Element ids by header category, in the order the elements were added.
class VkHvElementTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvElementTracking);

 public:
  enum TrackingElementType : int { kInstances = 1, kTypes = 2 };
  // The ids of the instances (or types) whose header category has this handle.
  VkArray<VkHvObjectId> getElementsByType(VkHvHandle categoryId, int trackingElementType) const;
  void track(VkHvHandle categoryId, bool isType, const VkHvObjectId& element);

 private:
  std::unordered_map<VkHvHandle, std::vector<VkHvObjectId>> m_instances;
  std::unordered_map<VkHvHandle, std::vector<VkHvObjectId>> m_types;
};

// The plan views of each level.
class VkHvLevelPlanViewTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvLevelPlanViewTracking);

 public:
  using ViewIdSet = std::set<VkHvObjectId>;
  // The plan views of the level, ascending by id; empty for a level without any.
  ViewIdSet getViewPlans(const VkHvObjectId& levelId) const;
  const std::map<VkHvObjectId, ViewIdSet>& getLevelIdToPlanViewIds() const { return m_views; }
  void addViewPlan(const VkHvObjectId& levelId, const VkHvObjectId& viewId) {
    m_views[levelId].insert(viewId);
  }

 private:
  std::map<VkHvObjectId, ViewIdSet> m_views;
};

// Where the project's units element is.
class VkHvUnitsTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvUnitsTracking);

 public:
  const VkHvObjectId& getUnitsElemId() const { return m_unitsElemId; }
  void setUnitsElemId(const VkHvObjectId& id) { m_unitsElemId = id; }

 private:
  VkHvObjectId m_unitsElemId;
};

// Elements of which a model has one at most (the phase list among them).
class VkHvUniqueElementsTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvUniqueElementsTracking);

 public:
  // The element of that kind; null when the model has none (create is not supported: the model file makes
  // them).
  VkHvObjectId getElementId(VkHv::UniqueElementType::Enum type, bool create) const;
  void setElementId(VkHv::UniqueElementType::Enum type, const VkHvObjectId& id) { m_ids[type] = id; }

 private:
  std::map<int, VkHvObjectId> m_ids;
};

// A set of element ids kept for the model as a whole.
class VkHvElemSetTracking : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvElemSetTracking);

 public:
  bool isElemIdSetEmpty() const { return m_ids.empty(); }
  // The ids, ascending.
  const std::set<VkHvObjectId>& getElemIdSet() const { return m_ids; }
  void addElemId(const VkHvObjectId& id) { m_ids.insert(id); }

 private:
  std::set<VkHvObjectId> m_ids;
};

// The design option sets of the model.
class VkHvDesignOptionSetTracking : public VkHvElemSetTracking {
  VK_RX_DECLARE_MEMBERS(VkHvDesignOptionSetTracking);
};
