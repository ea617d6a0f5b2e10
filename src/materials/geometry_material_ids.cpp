/*
 * Finds a material id by asking the geometry first and an element only when the geometry names
 * none. Groups are flattened into solids and meshes and reduced to one common id, and each solid
 * is in turn reduced to the style that covers most of its area. The element side follows an
 * override, then category-dependent parameters, then a chain of other elements. A null id means
 * "not found" at each stage and is what lets the next fallback run.
 */
#include "materials/geometry_material_ids.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "geometry/geometry_walk.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_mep.h"
#include "ifc/parameter_by_id.h"
#include "materials/material_lookups.h"
#include "selection/material_override.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kEqualArea = 1e-10;

// The parameters that name the element whose material an element of some
// categories takes.
constexpr auto kMaterialSourceParameter = static_cast<VkHv::BuiltInParameter::Enum>(-1140333);
constexpr auto kOtherMaterialSourceParameter = static_cast<VkHv::BuiltInParameter::Enum>(-1140334);

// A null node fails the test, and so does a class derived from cls; getGeometryNodeMaterialId then
// ends with the null id.
bool isExactly(const VkHvGNode* node, const VkRxClass* cls) {
  return node && node->isA() == cls;
}

VkHvObjectId graphicsStyleMaterial(const VkHvGNode& node) {
  const VkSmartPtr<VkHvGStyleElem> style = node.getGStyleId().openAs<VkHvGStyleElem>();
  return style ? style->getGStyle()->getMaterialElemId() : VkHvObjectId();
}

// Keeps a running total per style and the leader so far. Faces of A 2, B 3 and A 2 make A lead
// with 2, then B with 3, then A again with 4. The graphics style's material is only the starting
// value, which stays when no face has both a style and a measurable area.
VkHvObjectId solidMaterial(const VkHvGeometry& solid) {
  VkHvObjectId best = graphicsStyleMaterial(solid);
  double bestArea = 0.0;
  std::map<VkHvObjectId, double> totals;
  // By index: a node per face would be made and freed only to read these two.
  for (int face = 0; face < solid.numFaces(); ++face) {
    double area = 0.0;
    const VkHvObjectId& style = solid.getFaceMaterialId(face);
    if (style.isNull() || solid.computeAreaOfFace(face, area) != eOk) continue;
    const double total = totals[style] += std::fabs(area);
    // This test comes before the larger-than test, so that rounding noise in the sums does not
    // decide between two styles; the smaller id makes the answer independent of the face order.
    if (std::fabs(total - bestArea) <= kEqualArea) {
      if (style < best) best = style;
    } else if (total > bestArea) {
      best = style;
      bestArea = total;
    }
  }
  return best;
}

bool hasFaces(const VkHvGeometry& solid) {
  return solid.numFaces() > 0;
}

// The element's own material, or null with the element it takes its
// material from in source (null too when it takes it from none).
VkHvObjectId ownMaterial(const VkHvElement& element, VkHvObjectId& source) {
  // The override wins over whatever the category would say, and source stays untouched, so the
  // caller's search ends here.
  const VkHvObjectId override = getMaterialOverride(element);
  if (!override.isNull()) return override;
  const VkHvObjectId category = element.getHeaderCategoryId();
  // A parameter that cannot be read leaves the id null: the search goes on.
  VkHvObjectId material;
  // The system type is tested by class, so it reads this parameter whatever its category. List A
  // is asked before list B: a category in both would read only the first parameter.
  if (isCategoryInListA(category) || element.isKindOf(VkHvRbsSystemType::desc())) {
    static_cast<void>(
        getElementIdParameterOrType(element, VkHv::BuiltInParameter::kMaterialIdParam, material));
  } else if (isCategoryInListB(category)) {
    static_cast<void>(
        getElementIdParameterOrType(element, VkHv::BuiltInParameter::kStructuralMaterialParam, material));
  }
  if (!material.isNull()) return material;
  // Reached only without a material of its own, so an element's own parameter takes precedence
  // over the element it refers to.
  if (isCategoryInListC(category)) {
    element.getParam(kMaterialSourceParameter, source);
  } else if (isCategoryInListD(category)) {
    element.getParam(kOtherMaterialSourceParameter, source);
  }
  return VkHvObjectId();
}

}  // namespace

VkHvObjectId getGeometryNodeMaterialId(const PlacedNode& node) {
  const VkHvGNode* geometry = node.node.get();
  if (isExactly(geometry, VkHvGElement::desc())) {
    // The group's placement is replaced by the identity, because only material ids and the areas
    // of the solids' own faces are read from what is collected.
    const SolidsAndMeshes found =
        collectSolidsAndMeshes(PlacedGroup{node.cast<VkHvGElement>().node, VkGeMatrix3d()});
    return getCommonMaterialId(found.solids(), found.meshes());
  }
  if (isExactly(geometry, VkHvGeometry::desc())) return solidMaterial(*node.castToGeometry().node);
  if (isExactly(geometry, VkHvGPolyMesh::desc())) return node.castToPolyMesh().node->getMaterialID();
  return VkHvObjectId();
}

VkHvObjectId getCommonMaterialId(const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes) {
  VkHvObjectId candidate;
  for (const PlacedMesh& mesh : meshes) {
    candidate = mesh.node->getMaterialID();
    if (candidate.isNull()) candidate = graphicsStyleMaterial(*mesh.node);
    if (!candidate.isNull()) break;
  }
  // The solids from here on are compared with the candidate: the one that
  // gave it is not measured again.
  unsigned firstCompared = 0;
  if (candidate.isNull()) {
    while (firstCompared < solids.size() && !hasFaces(*solids[firstCompared].node)) ++firstCompared;
    // The increment steps past the solid that gives the candidate. With solids of 0, 6 and 6
    // faces, the loop stops at index 1, that solid is asked, and the comparison below starts at 2.
    if (firstCompared < solids.size())
      candidate = getGeometryNodeMaterialId(solids[firstCompared++].asNode());
  }
  // A first faced solid without a material ends the search here, even when a later solid names
  // one.
  if (candidate.isNull()) return candidate;
  for (const PlacedMesh& mesh : meshes) {
    const VkHvObjectId own = mesh.node->getMaterialID();
    if (!own.isNull() && own != candidate) return VkHvObjectId();
  }
  for (unsigned i = firstCompared; i < solids.size(); ++i) {
    if (!hasFaces(*solids[i].node)) continue;
    const VkHvObjectId own = getGeometryNodeMaterialId(solids[i].asNode());
    if (!own.isNull() && own != candidate) return VkHvObjectId();
  }
  return candidate;
}

VkHvObjectId getGeometryMaterialId(const PlacedNode& node, VkDAI::Model*, const VkHvElement* element) {
  const VkHvObjectId material = getGeometryNodeMaterialId(node);
  // The condition groups as (null and element given), so a missing element simply hands back the
  // null id.
  return material.isNull() && element ? getElementMaterialId(*element) : material;
}

VkHvObjectId getGeometryMaterialIdWithFallbacks(const PlacedNode& node, const VkHvElement* first,
                                                const VkHvElement* second) {
  const VkHvObjectId material = getGeometryMaterialId(node, nullptr, first);
  // The second call can only add the second element's material: a material of the node itself
  // would already have come out of the first call.
  return material.isNull() ? getGeometryMaterialId(node, nullptr, second) : material;
}

VkHvObjectId getSolidsAndMeshesMaterialId(const VkArray<PlacedSolid>& solids,
                                          const VkArray<PlacedMesh>& meshes, const VkHvElement* element) {
  const VkHvObjectId material = getCommonMaterialId(solids, meshes);
  return material.isNull() && element ? getElementMaterialId(*element) : material;
}

// Follows the chain one element at a time until one has a material or names no further element. If
// A names B and B names A, the second step finds A again and the answer is null. Elements are
// recognised by address, the starting one through the reference since it is not in asked.
VkHvObjectId getElementMaterialId(const VkHvElement& element) {
  // Most elements answer for themselves: the chain of the elements asked is
  // kept only once one names another, and it stays short.
  std::vector<VkSmartPtr<VkHvElement>> asked;
  const auto askedBefore = [&](const VkHvElement* candidate) {
    return candidate == &element ||
           std::any_of(asked.begin(), asked.end(), [&](const auto& held) { return held.get() == candidate; });
  };
  const VkHvElement* current = &element;
  for (;;) {
    VkHvObjectId source;
    const VkHvObjectId material = ownMaterial(*current, source);
    if (!material.isNull() || source.isNull()) return material;
    VkSmartPtr<VkHvElement> other = source.openAs<VkHvElement>();
    if (!other || askedBefore(other.get())) return VkHvObjectId();
    // Taken before the move, which hands ownership to asked. The list keeps the element open while
    // current points to it, and its growth moves the smart pointers, not the elements.
    current = other.get();
    asked.push_back(std::move(other));
  }
}

VkArray<VkHvObjectId> collectElementMaterialIds(const PlacedNode& node, const VkHvElement* element,
                                                const VkHvElement* preferred) {
  // The preferred element is the first fallback here, although it comes last in the parameter
  // list.
  const VkHvObjectId geometryMaterial = getGeometryMaterialIdWithFallbacks(node, preferred, element);
  VkArray<VkHvObjectId> ids;
  if (preferred) ids = getMaterialParameterIds(*preferred);
  // The element's ids replace an empty list and are not merged with the preferred element's.
  if (ids.isEmpty() && element) ids = getMaterialParameterIds(*element);
  // Appended last and only when new: ids 5 and 7 with geometry material 7 stay as they are, while
  // 9 gives 5, 7, 9.
  if (!geometryMaterial.isNull() && !ids.contains(geometryMaterial)) ids.append(geometryMaterial);
  return ids;
}

}  // namespace WQ_IFCEXPORT
