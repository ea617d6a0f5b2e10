#pragma once
// Which elements of the database a run looks at. Four element predicates:
// the spatial elements (rooms), the non-spatial elements of a project model,
// every element (family documents) and the openings of one host; iterators
// that wrap the database's element-table iterator so that it yields only the
// elements a predicate accepts, in table order; and the room phase test and
// the category visibility the phases and exporters ask. The predicates keep
// no state: each call reads the export view, the design option sets and the
// project phases again.

#include <functional>
#include <memory>

#include "ge/vk_ge_extents3d.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_view.h"
#include "kernel/vk_array.h"
// The per-element step reaches the exportability test through this header.
#include "selection/exportability.h"

namespace WQ_IFCEXPORT {

using ElementIteratorPtr = std::unique_ptr<VkHvDatabase::ElementIterator>;
using ElementFilter = std::function<bool(const VkHvElementPtr&)>;

// The model elements a project exports: in the export view (and its active
// section box), not of a non-model class, of a category, not owned by a
// view, or exact family instances without an owner view, or (with 2D
// plan-view elements) exact text notes and filled regions; each only in no
// or a main design option, not part of a family definition nor unplaced, and
// not created after nor demolished in or before the export phase.
struct NonSpatialElementFilter {
  bool operator()(const VkHvElementPtr& element) const;
};
// Exact rooms in the export view, in no or a main design option, not part of
// a family definition nor unplaced.
struct SpatialElementFilter {
  bool operator()(const VkHvElementPtr& element) const;
};
struct AcceptAllElementFilter {
  bool operator()(const VkHvElementPtr&) const { return true; }
};
inline constexpr NonSpatialElementFilter c_elemNonSpat{};
inline constexpr SpatialElementFilter c_elemSpat{};
inline constexpr AcceptAllElementFilter c_elemRfaNonSpat{};
// Openings (kinds of VkHvOpeningBase) hosted by the element.
ElementFilter makeHostedOpeningFilter(const VkHvObjectId& host);

// A filtering iterator over a clone of the elements, standing on the first
// accepted element at or after their position; the given iterator stays
// with its owner.
ElementIteratorPtr makeSpatialElementIterator(const VkHvDatabase::ElementIterator& elements);
ElementIteratorPtr makeNonSpatialElementIterator(const VkHvDatabase::ElementIterator& elements);
ElementIteratorPtr makeAcceptAllElementIterator(const VkHvDatabase::ElementIterator& elements);
ElementIteratorPtr makeHostedOpeningIterator(const VkHvDatabase::ElementIterator& elements,
                                             const VkHvObjectId& host);
// Every element from the iterator's position to its end, in order; the
// iterator ends at its end.
VkArray<VkHvElementPtr> collectElementsFromIterator(VkHvDatabase::ElementIterator& elements);

// True when the element's box comes within 0.01 (internal length units) of
// the section box on every axis, and for an element without a valid box.
bool isWithinSectionBox(const VkGeExtents3d& sectionBox, const VkGeExtents3d& elementBox);

// An exact room whose phase parameter names a phase other than the export
// phase; a room without a phase is in every phase.
bool isRoomInOtherPhase(const VkHvElement& element);
// The name the spatial phase calls it by.
inline bool isRoomLinkedToOtherElement(const VkHvElement& element) {
  return isRoomInOtherPhase(element);
}

// Whether the view shows the category: true for a null category or view and
// for categories that are not built-in; a built-in one unless the view hides
// it. Answers are kept for the run per category and view.
bool getCategoryVisibilityState(const VkHvObjectId& category, const VkSmartPtr<VkHvDBView>& view);
void clearCategoryVisibilityCache();

}  // namespace WQ_IFCEXPORT
