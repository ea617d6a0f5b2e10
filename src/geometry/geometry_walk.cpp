/*
 * Flattens filter groups into plain node lists and builds the tree walks on those lists. The solid
 * and curve walks recurse through symbol instances and pass the current depth down;
 * openInstanceGeometry opens each instance and enforces the depth limit. Results are appended in
 * walk order to a list shared by the whole recursion. The solid walk multiplies transforms on its
 * way down, while the curve walk carries none.
 */
#include "geometry/geometry_walk.h"

#include <string>

#include "geometry/geometry_options.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace {

// Compares the node's own class and not its ancestors, so a node of a class derived from T does
// not match.
template <class T>
bool isExactly(const VkHvGNode& node) {
  return node.isA() == T::desc();
}

void appendGroupNodes(const VkHvGGroup& group, VkArray<VkHvGNodePtr>& nodes) {
  for (auto it = group.newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    // Null nodes are dropped here, which lets the walks dereference each listed node without a
    // test.
    if (!node) continue;
    if (isExactly<VkHvGFilter>(*node)) {
      appendGroupNodes(static_cast<const VkHvGGroup&>(*node), nodes);
    } else {
      nodes.append(node);
    }
  }
}

// Far more symbols in symbols than any model draws; a symbol that shows
// itself, directly or through others, would otherwise be walked until the
// stack runs out.
constexpr int kMaxSymbolNesting = 64;

// Every face of a solid is active and drawn as the solid is (VkHvGBrep::getFaces),
// so the solid's own visibility answers for its faces without making them.
bool hasVisibleActiveFace(const VkHvGeometry& solid) {
  VkBrBrep brep;
  solid.brep(brep);
  return brep.numFaces() > 0 && solid.getGInfo()->getVisibility() == 0;
}

void walkSolidsAndMeshes(const PlacedGroup& root, SolidsAndMeshes& result, bool enterInstances,
                         int nesting = 0) {
  if (!root.node) return;
  for (const VkHvGNodePtr& node : listGroupNodes(*root.node)) {
    if (isExactly<VkHvGeometry>(*node)) {
      if (hasVisibleActiveFace(static_cast<const VkHvGeometry&>(*node)))
        result.appendSolid({VkSmartPtr<VkHvGeometry>(node), root.transform});
    } else if (isExactly<VkHvGPolyMesh>(*node)) {
      result.appendMesh({VkSmartPtr<VkHvGPolyMesh>(node), root.transform});
    } else if (enterInstances && isExactly<VkHvGInstance>(*node)) {
      const auto& instance = static_cast<const VkHvGInstance&>(*node);
      const VkHvGElementPtr geometry = openInstanceGeometry(instance, nesting + 1);
      // The instance's transform stands on the right, so it acts on the symbol's points before
      // root's transform, which already holds the product of the levels above.
      if (geometry)
        walkSolidsAndMeshes({geometry, root.transform * instance.getInstanceInfo()->getTrf()}, result, true,
                            nesting + 1);
    }
  }
}

void walkCurveNodes(const VkHvGGroup& group, VkArray<VkHvGCurvePtr>& curves, int nesting = 0) {
  for (const VkHvGNodePtr& node : listGroupNodes(group)) {
    if (isExactly<VkHvGElement>(*node)) {
      // A nested group is no symbol level, so the depth stays as it is; only entering an instance
      // adds one.
      walkCurveNodes(static_cast<const VkHvGGroup&>(*node), curves, nesting);
    } else if (isExactly<VkHvGInstance>(*node)) {
      const VkHvGElementPtr geometry =
          openInstanceGeometry(static_cast<const VkHvGInstance&>(*node), nesting + 1);
      if (geometry) walkCurveNodes(*geometry, curves, nesting + 1);
    } else if (node->isKindOf(VkHvGCurve::desc())) {
      // Unlike the exact tests above, isKindOf lets derived curve nodes such as polylines in as
      // well.
      curves.append(VkHvGCurvePtr(node));
    }
  }
}

}  // namespace

VkHvGElementPtr openInstanceGeometry(const VkHvGInstance& instance, int nesting) {
  const VkRxObjectPtr symbol = instance.getInstanceInfo()->getSymbolId().openObject();
  // This check comes before the depth test because the message there casts the symbol to an
  // element to get its name.
  if (symbol && !symbol->isKindOf(VkHvElement::desc()))
    throw VkError_NotThatKindOfClass(symbol->isA(), VkHvElement::desc());
  // An instance in the element's own geometry comes with nesting 1, so 64 is still opened and 65
  // throws.
  if (nesting > kMaxSymbolNesting) {
    const VkString name = symbol ? VkSmartPtr<VkHvElement>(symbol)->getShortDescriptiveName() : VkString();
    throw VkError(L"the symbol \"" + name + L"\" is nested in itself or more than " +
                  std::to_wstring(kMaxSymbolNesting) + L" symbols deep");
  }
  return instance.getGeometry(makeGeometryOptions());
}

VkArray<VkHvGNodePtr> listGroupNodes(const VkHvGGroup& group) {
  VkArray<VkHvGNodePtr> nodes;
  appendGroupNodes(group, nodes);
  return nodes;
}

SolidsAndMeshes collectSolidsAndMeshes(const PlacedGroup& root) {
  SolidsAndMeshes result;
  walkSolidsAndMeshes(root, result, true);
  return result;
}

SolidsAndMeshes collectOwnSolidsAndMeshes(const PlacedGroup& root) {
  SolidsAndMeshes result;
  walkSolidsAndMeshes(root, result, false);
  return result;
}

SolidsAndMeshes getElementSolidsAndMeshes(const VkSmartPtr<VkHvElement>& element) {
  if (!element) return {};
  return collectSolidsAndMeshes({element->getGeometry(makeGeometryOptions()), VkGeMatrix3d()});
}

VkSmartPtr<VkHvGInstance> findSingleGeometryInstance(const VkSmartPtr<VkHvGElement>& geometry) {
  if (!geometry) return nullptr;
  VkSmartPtr<VkHvGInstance> found;
  for (const VkHvGNodePtr& node : listGroupNodes(*geometry)) {
    if (isExactly<VkHvGInstance>(*node)) {
      if (found) return nullptr;
      found = VkSmartPtr<VkHvGInstance>(node);
    } else if (isExactly<VkHvGeometry>(*node)) {
      double volume = 0.0;
      // Only the success of the computation matters, not its value: a volume of 0 passes, while
      // one failing solid makes the whole geometry unfit.
      if (static_cast<const VkHvGeometry&>(*node).computeVolume(volume) != eOk) return nullptr;
    } else {
      return nullptr;
    }
  }
  // Still null when the geometry holds solids alone or nothing at all.
  return found;
}

VkArray<VkHvGCurvePtr> collectCurveNodes(const PlacedGroup& root) {
  VkArray<VkHvGCurvePtr> curves;
  if (root.node) walkCurveNodes(*root.node, curves);
  return curves;
}

}  // namespace WQ_IFCEXPORT
