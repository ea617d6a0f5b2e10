/*
 * Gathers curves from a symbol's geometry as one particular plan view shows it. The element's
 * level leads to a view, the view goes into the geometry options, and the symbol is then asked for
 * its geometry with those options. Its nodes are filtered by curve class and the matching ones
 * converted to geometry-library curves. A missing link in that chain ends the search with an empty
 * list.
 */
#include "geometry/plan_view_curves.h"

#include "geometry/geometry_options.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_view.h"

namespace WQ_IFCEXPORT {

namespace {

// Classes are compared exactly, so a node of a derived class does not match. The splines flag
// covers both the NURBS and the Hermite class.
struct CurveKinds {
  bool arcs, lines, ellipses, splines;

  bool matches(const VkHvGNode& node) const {
    const VkRxClass* cls = node.isA();
    return (arcs && cls == VkHvGArc::desc()) || (lines && cls == VkHvGLine::desc()) ||
           (ellipses && cls == VkHvGEllipse::desc()) ||
           (splines && (cls == VkHvGNurbSpline::desc() || cls == VkHvGHermiteSpline::desc()));
  }
};

const VkGeTol kCurveTol(1e-10, 1e-10);

// The match must come first: it proves the node is one of the curve classes before the
// static_cast. A curve that cannot be converted is dropped without an error.
void collect(const VkHvGNode& node, const CurveKinds& kinds, VkArray<VkSharedPtr<VkGeCurve3d>>& curves) {
  if (!kinds.matches(node)) return;
  VkSharedPtr<VkGeCurve3d> curve;
  if (static_cast<const VkHvGCurve&>(node).getGeCurve(curve, kCurveTol) == eOk && curve) curves.append(curve);
}

// The lowest-id plan view of the level; null when it has none.
VkSmartPtr<VkHvDBView> firstPlanView(const VkHvDatabase& database, const VkHvObjectId& level) {
  const VkSmartPtr<VkHvLevelPlanViewTracking> tracking(
      database.getAppInfo(VkHv::ManagerType::kLevelPlanViewTracking, true));
  const VkHvLevelPlanViewTracking::ViewIdSet views = tracking->getViewPlans(level);
  return views.empty() ? nullptr : views.begin()->openAs<VkHvDBView>();
}

}  // namespace

VkArray<VkSharedPtr<VkGeCurve3d>> collectPlanViewCurves(const VkHvElement& element, bool allKinds, bool arcs,
                                                        bool lines, bool ellipses, bool splines) {
  VkArray<VkSharedPtr<VkGeCurve3d>> curves;
  const CurveKinds kinds =
      allKinds ? CurveKinds{true, true, true, true} : CurveKinds{arcs, lines, ellipses, splines};
  if (!kinds.arcs && !kinds.lines && !kinds.ellipses && !kinds.splines) return curves;
  const VkHvDatabase* database = element.getDatabase();
  if (element.getAssocLevelId().isNull() || !database) return curves;
  const VkSmartPtr<VkHvDBView> view = firstPlanView(*database, element.getAssocLevelId());
  if (!view) return curves;

  const VkHvGeometryOptions exportOptions = makeGeometryOptions();
  // Only these two settings are carried over from the export options. The others keep the defaults
  // of a new options object, so a setting added to makeGeometryOptions has no effect here until it
  // is copied too.
  VkHvGeometryOptions options;
  options.setComputeReferences(exportOptions.getComputeReferences());
  options.setIncludeNonVisibleObjects(exportOptions.getIncludeNonVisibleObjects());
  options.setDbView(view->objectId());

  // A family instance is read through its master symbol, another element through its type id.
  const auto* instance = VkHvFamilyInstance::cast(&element).get();
  const VkHvObjectId symbolId = instance ? instance->getMasterSymbolId() : element.getTypeID();
  const auto symbol = symbolId.openAs<VkHvFamilySymbol>();
  const VkHvGElementPtr geometry = symbol ? symbol->getGeometry(options) : nullptr;
  if (!geometry) return curves;
  for (auto it = geometry->newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    if (!node) continue;
    // The children are collected here and the filter itself then falls through to collect, where
    // it matches no curve class. A filter inside this filter is not opened, so curves in it are
    // not found.
    if (node->isA() == VkHvGFilter::desc()) {
      for (const VkHvGNodePtr& child : static_cast<const VkHvGGroup&>(*node).nodes())
        collect(*child, kinds, curves);
    }
    collect(*node, kinds, curves);
  }
  return curves;
}

}  // namespace WQ_IFCEXPORT
