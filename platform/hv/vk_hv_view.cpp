/*
 * Decides which elements a view shows, by the hidden ids, the hidden categories and the owning
 * view, and gathers those a drawing of the view needs.
 */
#include "hv/vk_hv_view.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvDBView, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvDBViewPlan, VkHvDBView);
VK_RX_DEFINE_MEMBERS(VkHvDBView3d, VkHvDBView);
VK_RX_DEFINE_MEMBERS(VkHvBoundedSpace, VkRxObject);

bool VkHvDBView::isElementVisible(const VkHvElement* element) const {
  if (!element || m_hiddenElements.count(element->objectId())) return false;
  if (isCategoryHidden(element->getHeaderCategoryId().getHandle())) return false;
  // A null owner marks a model element, which is not tied to one view; an annotation shows only in
  // its own.
  const VkHvObjectId& owner = element->getOwnerDBViewId();
  return owner.isNull() || owner == objectId();
}

VkArray<VkHvObjectId> VkHvDBView::getVisibleDrawableElements() const {
  VkArray<VkHvObjectId> result;
  const VkHvDatabase* db = getDatabase();
  if (!db) return result;
  for (auto it = db->newElemTableIterator(false); !it->done(); it->step()) {
    const VkHvElementPtr element = it->current();
    if (element->getHeaderCategoryId().isNull() || element->isKindOf(VkHvSymbol::desc())) continue;
    if (isElementVisible(element.get())) result.append(element->objectId());
  }
  return result;
}

// Builds a new object on each call, whether or not the box is active.
VkSmartPtr<VkHvBoundedSpace> VkHvDBView3d::getSectionBox() const {
  return VkRxObjectImpl<VkHvBoundedSpace>::createObject(m_sectionBox);
}
