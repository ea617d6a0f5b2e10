/*
 * Narrows the elements of a database by a list of predicates that the constructor and the chained
 * filter methods append to, all of which an element must pass. Elements are tested only when
 * collect runs, so filters can be added in any order before it, and each run walks the table
 * afresh. collectIds goes through collect and keeps just the ids.
 */
#include "hv/vk_hv_filtered_element_collector.h"

#include "hv/vk_hv_view.h"

VkHvFilteredElementCollector::VkHvFilteredElementCollector(const VkHvDatabase* db, const VkHvObjectId& viewId)
    : m_db(db), m_viewId(viewId) {
  if (!m_viewId.isNull()) {
    const auto view = m_viewId.openAs<VkHvDBView>();
    // A non-null id that opens no view rejects every element instead of lifting the restriction.
    m_filters.push_back([view](const VkHvElement& e) { return view && view->isElementVisible(&e); });
  }
}

VkHvFilteredElementCollector& VkHvFilteredElementCollector::ofClass(const VkRxClass* cls) {
  m_filters.push_back([cls](const VkHvElement& e) { return e.isKindOf(cls); });
  return *this;
}

VkHvFilteredElementCollector& VkHvFilteredElementCollector::ofCategory(VkHvHandle category) {
  m_filters.push_back(
      [category](const VkHvElement& e) { return e.getHeaderCategoryId().getHandle() == category; });
  return *this;
}

// Stops at the first filter that refuses; with no filters, every element passes.
bool VkHvFilteredElementCollector::accepts(const VkHvElement& element) const {
  for (const auto& filter : m_filters) {
    if (!filter(element)) return false;
  }
  return true;
}

VkArray<VkHvElementPtr> VkHvFilteredElementCollector::collect() const {
  VkArray<VkHvElementPtr> result;
  if (!m_db) return result;
  // The table by place, borrowed, so that only the elements kept are counted.
  for (std::size_t place = 0; place < m_db->elementCount(); ++place) {
    VkHvElement* element = m_db->elementAt(place);
    if (accepts(*element)) result.append(VkHvElementPtr(element));
  }
  return result;
}

VkArray<VkHvObjectId> VkHvFilteredElementCollector::collectIds() const {
  VkArray<VkHvObjectId> ids;
  for (const auto& element : collect()) ids.append(element->objectId());
  return ids;
}
