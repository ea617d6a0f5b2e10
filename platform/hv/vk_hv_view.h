#pragma once
// Views: a view shows the model (or a level's plan of it) at a detail level,
// can hide categories and single elements, and owns its annotations.
// View types: 1 floor plan, 2 ceiling plan, 3 elevation, 4 3D, 5 section,
// 6 schedule, 7 drafting. Detail levels: 1 coarse, 2 medium, 3 fine.

#include <set>

#include "ge/vk_ge_extents3d.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace VkHv {
namespace ViewType {
enum Enum : int {
  kFloorPlan = 1,
  kCeilingPlan = 2,
  kElevation = 3,
  kThreeD = 4,
  kSection = 5,
  kSchedule = 6,
  kDrafting = 7
};
}  // namespace ViewType
namespace DetailLevel {
enum Enum : int { kCoarse = 1, kMedium = 2, kFine = 3 };
}  // namespace DetailLevel
}  // namespace VkHv

class VkHvDBView : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvDBView);

 public:
  int getViewType() const { return m_viewType; }
  int getDetailLevel() const { return m_detailLevel; }
  // The drawing scale as its denominator: 100 for 1:100.
  int getScale() const { return m_scale; }
  void setScale(int scale) { m_scale = scale; }
  bool getIsTemplate() const { return m_isTemplate; }
  // Whether the family document's preview shows this view.
  bool getPreviewVisibility() const { return m_preview; }
  void setPreviewVisibility(bool visible) { m_preview = visible; }

  // Whether the view hides a category (by category handle).
  bool isCategoryHidden(VkHvHandle category) const { return m_hiddenCategories.count(category) != 0; }
  // Whether the view shows the element: not hidden by itself or by its
  // category, and either a model element or an annotation of this view.
  bool isElementVisible(const VkHvElement* element) const;
  // The ids of the elements of the database the view shows that have a
  // category and are not types (what a drawing of the view would draw).
  VkArray<VkHvObjectId> getVisibleDrawableElements() const;

  void setViewType(int type) { m_viewType = type; }
  void setDetailLevel(int level) { m_detailLevel = level; }
  void setIsTemplate(bool isTemplate) { m_isTemplate = isTemplate; }
  void hideCategory(VkHvHandle category) { m_hiddenCategories.insert(category); }
  void hideElement(const VkHvObjectId& id) { m_hiddenElements.insert(id); }

 private:
  int m_viewType = VkHv::ViewType::kFloorPlan;
  int m_detailLevel = VkHv::DetailLevel::kMedium;
  int m_scale = 100;
  bool m_isTemplate = false;
  bool m_preview = false;
  std::set<VkHvHandle> m_hiddenCategories;
  std::set<VkHvObjectId> m_hiddenElements;
};

// A plan of one level (its associated level), optionally drawn over the
// plan of another level (its underlay).
class VkHvDBViewPlan : public VkHvDBView {
  VK_RX_DECLARE_MEMBERS(VkHvDBViewPlan);

 public:
  // The underlay level; null when the plan has none.
  const VkHvObjectId& getIdUnderlayLevel() const { return m_underlay; }
  void setIdUnderlayLevel(const VkHvObjectId& level) { m_underlay = level; }

 private:
  VkHvObjectId m_underlay;
};

// A box of space (the section box of a 3D view).
class VkHvBoundedSpace : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvBoundedSpace);

 public:
  explicit VkHvBoundedSpace(const VkGeExtents3d& extents) : m_extents(extents) {}
  const VkGeExtents3d& getExtents() const { return m_extents; }

 private:
  VkGeExtents3d m_extents;
};

// A 3D view; its section box, when active, limits what it shows.
class VkHvDBView3d : public VkHvDBView {
  VK_RX_DECLARE_MEMBERS(VkHvDBView3d);

 public:
  bool isSectionBoxActive() const { return m_sectionBoxActive; }
  VkSmartPtr<VkHvBoundedSpace> getSectionBox() const;
  void setSectionBox(const VkGeExtents3d& box, bool active) {
    m_sectionBox = box;
    m_sectionBoxActive = active;
  }

 private:
  VkGeExtents3d m_sectionBox;
  bool m_sectionBoxActive = false;
};
