/*
 * Narrows the database's elements to those a run handles by handing a predicate to a filtering
 * iterator. The room and model element predicates test the export view first and then combine
 * small checks on class, design option, placement and, for model elements, category and phase.
 * These checks read the current export context, so one has to be in place before iteration starts;
 * the accept-all and hosted opening predicates look at no context. Only category visibility is
 * remembered between calls, in the export state, until it is cleared.
 */
#include "selection/element_filters.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_auxiliary_elements.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_design_option.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kSectionBoxTolerance = 0.01;

// Categories whose elements are never exported as model elements.
constexpr std::array<VkHvHandle, 16> kExcludedCategories = {
    -2008139, -2008141, -2006001, -2008001, -2008072, -2008066, -2008051, -2008045,
    -2008021, -2000110, -2001200, -2001265, -2001268, -2001342, -2000510, -2000279};

// Whether the element is of a class that serves the model rather than being
// part of it; curve elements are model elements when annotations are
// exported. The element's own class and those it derives from are looked up
// in the list (a few classes deep), rather than the list tested class by
// class against the element: the filter asks it of every element.
bool isOfNonModelClass(const VkHvElement& element) {
  // Family instances, text notes and filled regions are listed although some of them are exported:
  // the non-spatial filter lets them back in through separate tests of their exact class.
  static const std::array<const VkRxClass*, 23> kClasses = {
      VkHvFamilyInstance::desc(),  VkHvRoomElem::desc(),        VkHvAreaMeasureElem::desc(),
      VkHvFabricArea::desc(),      VkHvCurveElem::desc(),       VkHvSymbol::desc(),
      VkHvBaseArray::desc(),       VkHvFillPatternElem::desc(), VkHvLinePatternElem::desc(),
      VkHvMaterialElem::desc(),    VkHvGStyleElem::desc(),      VkHvFamilyBase::desc(),
      VkHvSketchPlane::desc(),     VkHvDBView::desc(),          VkHvLoadBase::desc(),
      VkHvCurtainGridLine::desc(), VkHvOpeningBase::desc(),     VkHvSketchBase::desc(),
      VkHvFaceSplitter::desc(),    VkHvTextNote::desc(),        VkHvFilledRegion::desc(),
      VkHvLevel::desc(),           VkHvAnalyticalModel::desc()};
  // Null when annotations are off, and then no class in the walk equals it, so curve elements
  // match the list like the rest. When set, only this one class is skipped; its parents are still
  // looked up.
  const VkRxClass* curve = exportContext()->exportsAnnotations() ? VkHvCurveElem::desc() : nullptr;
  for (const VkRxClass* cls = element.isA(); cls; cls = cls->myParent()) {
    if (cls != curve && std::find(kClasses.begin(), kClasses.end(), cls) != kClasses.end()) return true;
  }
  return false;
}

// Compares the class itself, so an object of a class derived from T does not count, unlike with
// isKindOf.
template <class T>
bool isExactly(const VkHvElement& element) {
  return element.isA() == T::desc();
}

// An element without a category is treated like one in an excluded category.
bool isExcludedCategory(const VkHvObjectId& category) {
  if (category.isNull()) return true;
  for (VkHvHandle excluded : kExcludedCategories) {
    if (category.getHandle() == excluded) return true;
  }
  return false;
}

// Visible in the export view; with extents, within its active section box.
bool passesViewTests(const VkHvElement& element, bool withSectionBox) {
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  if (!view) return true;
  if (!view->isElementVisible(&element)) return false;
  // The cast below relies on this exact class test. Views of other classes have no section box to
  // apply, so being visible is enough there.
  if (!withSectionBox || view->isA() != VkHvDBView3d::desc()) return true;
  const auto& view3d = static_cast<const VkHvDBView3d&>(*view);
  return !view3d.isSectionBoxActive() ||
         isWithinSectionBox(view3d.getSectionBox()->getExtents(), element.getBBox());
}

// The element's design option is none or the main option of its set.
bool isInMainDesignOption(const VkHvElement& element) {
  // Most elements are in no option: the option sets are read only for one that is.
  const VkHvObjectId option = element.getElementHeader()->getDesignOptionId();
  if (option.isNull()) return true;
  const VkHvDatabase* db = element.getDatabase();
  if (!db) return false;
  const VkSmartPtr<VkHvDesignOptionSetTracking> tracking(
      db->getAppInfo(VkHv::ManagerType::kDesignOptionSetTracking, false).get());
  // From here on the element is known to be in an option, so without any option set to name it as
  // the main one it is left out.
  if (!tracking || tracking->isElemIdSetEmpty()) return false;
  for (const VkHvObjectId& setId : tracking->getElemIdSet()) {
    const VkSmartPtr<VkHvDesignOptionSet> set = setId.openAs<VkHvDesignOptionSet>();
    if (set && set->getMainDesignOption() == option) return true;
  }
  return false;
}

// Neither part of a family definition nor waiting to be placed.
bool isPlacedProjectElement(const VkHvElement& element) {
  const VkSmartPtr<VkHvElementHeader> header = element.getElementHeader();
  const VkHvObjectId& family = header->getFamilyId();
  bool inFamily = false;
  const VkHvDatabase* db = element.getDatabase();
  // In a database whose isModel() holds, a family id alone settles it. Otherwise the family is
  // opened and asked, and a family that answers getIsModel() with true does not disqualify its
  // elements.
  if (db && db->isModel()) {
    inFamily = !family.isNull();
  } else if (!family.isNull()) {
    VkRxObjectPtr object;
    const VkResult opened = family.openObject(object);
    // A family that cannot be opened ends the test with an exception carrying its handle, because
    // the question can be answered neither way.
    if (opened != eOk)
      throw VkError_WithId(opened, static_cast<std::uint64_t>(family.getHandle()), VkString());
    inFamily = !VkSmartPtr<VkHvFamilyBase>(object.get())->getIsModel();
  }
  return header->getUnplacedOwnerId().isNull() && !inFamily;
}

// The index of the phase in the project's phase list; -1 when it is not there.
int phaseIndex(const VkArray<VkHvObjectId>& phases, const VkHvObjectId& phase) {
  VkArray<VkHvObjectId>::size_type index = 0;
  return !phase.isNull() && phases.find(phase, index) ? static_cast<int>(index) : -1;
}

// Returns an empty list when the database, the tracking record or the phase list is absent. The
// export phase then has no index, and existsInExportPhase accepts the element.
VkArray<VkHvObjectId> projectPhases(const VkHvDatabase* db) {
  if (!db) return {};
  const VkSmartPtr<VkHvUniqueElementsTracking> tracking(
      db->getAppInfo(VkHv::ManagerType::kUniqueElementsTracking, false).get());
  if (!tracking) return {};
  const VkSmartPtr<VkHvAllProjectPhases> phases =
      tracking->getElementId(VkHv::UniqueElementType::kAllProjectPhases, false)
          .openAs<VkHvAllProjectPhases>();
  return phases ? phases->getPhaseIds() : VkArray<VkHvObjectId>();
}

// Standing in the export phase: not created after it, not demolished in or before it.
bool existsInExportPhase(const VkHvElement& element) {
  // Without an export phase every element stands in it; the filter asks of
  // every element, so the project's phases are then not read at all.
  const VkHvObjectId exportPhase = exportContext()->getPhaseId();
  if (exportPhase.isNull()) return true;
  const VkArray<VkHvObjectId> phases = projectPhases(element.getDatabase());
  const int exported = phaseIndex(phases, exportPhase);
  if (exported < 0) return true;
  // Positions in the phase list stand for time order. With phases A, B, C and export phase B
  // (index 1), an element demolished in B (1 <= 1) or created in C (2 > 1) is out, while one
  // created in A and demolished in C stands. A missing or unlisted phase gives -1 and rules
  // nothing out.
  const int demolished = phaseIndex(phases, element.getDemolishedPhaseId());
  if (demolished >= 0 && demolished <= exported) return false;
  const int created = phaseIndex(phases, element.getCreatedPhaseId());
  return !(created >= 0 && created > exported);
}

ElementIteratorPtr filtered(const VkHvDatabase::ElementIterator& elements, ElementFilter filter) {
  return std::make_unique<VkHvFilterIterator<VkHvElementPtr>>(elements, std::move(filter));
}

using VisibilityKey = std::pair<VkHvObjectId, const VkHvDBView*>;

// Gives the map a type of its own, by which exportStateItem is asked for it.
struct CategoryVisibilityCache {
  std::map<VisibilityKey, bool> byCategoryAndView;
};

std::map<VisibilityKey, bool>& visibilityCache() {
  return exportStateItem<CategoryVisibilityCache>().byCategoryAndView;
}

}  // namespace

bool NonSpatialElementFilter::operator()(const VkHvElementPtr& element) const {
  if (!element || !passesViewTests(*element, true)) return false;
  // Either a listed class or a family id other than the invalid handle keeps the element from
  // counting as a model element.
  const bool classFlag =
      isOfNonModelClass(*element) || element->getFamId().getHandle() != VkHvDatabase::kInvalidHandle;
  const bool categoryFlag = isExcludedCategory(element->getHeaderCategoryId());
  const bool ownedByView = !element->getOwnerDBViewId().isNull();
  const bool modelElement = !classFlag && !categoryFlag && !ownedByView;
  // Exact family instances skip the class, family id and category checks, but still must not be
  // owned by a view.
  const bool plainFamilyInstance = !ownedByView && isExactly<VkHvFamilyInstance>(*element);
  const bool inMainOption = isInMainDesignOption(*element);
  const bool placed = isPlacedProjectElement(*element);
  const bool inPhase = existsInExportPhase(*element);
  // Exact text notes and filled regions may be owned by a view. Curve elements get no such
  // exception: with annotations on they pass as model elements, so they need an allowed category
  // and no owner view.
  const bool annotation = exportContext()->exportsAnnotations() &&
                          (isExactly<VkHvTextNote>(*element) || isExactly<VkHvFilledRegion>(*element));
  return (modelElement || plainFamilyInstance || annotation) && inMainOption && placed && inPhase;
}

// The section box and the phase are not looked at here; isRoomInOtherPhase answers the phase
// question separately. No element passes both this filter and the non-spatial one, since the room
// class is in the non-model list and has no exception there.
bool SpatialElementFilter::operator()(const VkHvElementPtr& element) const {
  return element && passesViewTests(*element, false) && isExactly<VkHvRoomElem>(*element) &&
         isInMainDesignOption(*element) && isPlacedProjectElement(*element);
}

ElementFilter makeHostedOpeningFilter(const VkHvObjectId& host) {
  // The host id is captured by value because the filter lives on in an iterator after the caller's
  // reference may be gone. The kind test has to come before the cast.
  return [host](const VkHvElementPtr& element) {
    return element && element->isKindOf(VkHvOpeningBase::desc()) &&
           static_cast<const VkHvOpeningBase&>(*element).getHostId() == host;
  };
}

ElementIteratorPtr makeSpatialElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, c_elemSpat);
}
ElementIteratorPtr makeNonSpatialElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, c_elemNonSpat);
}
// This is the only one of the four filters that lets a null element pass.
ElementIteratorPtr makeAcceptAllElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, c_elemRfaNonSpat);
}
ElementIteratorPtr makeHostedOpeningIterator(const VkHvDatabase::ElementIterator& elements,
                                             const VkHvObjectId& host) {
  return filtered(elements, makeHostedOpeningFilter(host));
}

// Steps the caller's own iterator, not a clone, so a second call on it without a restart returns
// an empty array.
VkArray<VkHvElementPtr> collectElementsFromIterator(VkHvDatabase::ElementIterator& elements) {
  VkArray<VkHvElementPtr> collected;
  for (; !elements.done(); elements.step()) collected.append(elements.current());
  return collected;
}

bool isWithinSectionBox(const VkGeExtents3d& sectionBox, const VkGeExtents3d& elementBox) {
  if (!elementBox.isValidExtents()) return true;
  const VkGePoint3d& boxMin = sectionBox.minPoint();
  const VkGePoint3d& boxMax = sectionBox.maxPoint();
  const VkGePoint3d& min = elementBox.minPoint();
  const VkGePoint3d& max = elementBox.maxPoint();
  const double t = kSectionBoxTolerance;
  // The boxes are apart as soon as one axis separates them. With a section box ending at x = 10,
  // an element starting at 10.005 is within (9.995 is not above 10) and one starting at 10.02 is
  // not (10.01 is).
  if (min.x - t > boxMax.x || min.y - t > boxMax.y || min.z - t > boxMax.z) return false;
  return !(boxMin.x > max.x + t || boxMin.y > max.y + t || boxMin.z > max.z + t);
}

bool isRoomInOtherPhase(const VkHvElement& element) {
  if (!isExactly<VkHvRoomElem>(element)) return false;
  // Starts out null, so a room whose parameter yields no phase is not reported as being in another
  // one.
  VkHvObjectId phase;
  element.getParam(VkHv::BuiltInParameter::kRoomPhaseId, phase);
  return !phase.isNull() && !(phase == exportContext()->getPhaseId());
}

bool getCategoryVisibilityState(const VkHvObjectId& category, const VkSmartPtr<VkHvDBView>& view) {
  if (category.isNull() || !view) return true;
  // One call both looks up and inserts. A new entry starts as visible, which stays the answer for
  // categories that are not built-in; a built-in one is asked of the view just once.
  const auto [entry, added] = visibilityCache().emplace(VisibilityKey(category, view.get()), true);
  if (added && VkHv::BuiltInCategory::contains(category.getHandle())) {
    entry->second = !view->isCategoryHidden(category.getHandle());
  }
  return entry->second;
}

// Needed when a view's category settings change during a run, since a stored answer is not read
// from the view again.
void clearCategoryVisibilityCache() {
  visibilityCache().clear();
}

}  // namespace WQ_IFCEXPORT
