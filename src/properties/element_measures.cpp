#include "properties/element_measures.h"

#include <cstdint>
#include <unordered_map>

#include "ge/vk_ge_vector3d.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "geometry/poly_mesh_points.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gbrep.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The measures of an element whose geometry is one symbol's instance alone,
// under the geometry options they were taken with.
struct SymbolMeasures {
  VkHvGeometryOptions options;
  ElementMeasures measures;
};

// Element id to its measures, symbol id to the measures of its instances,
// and the geometry lent for the next element to measure (export-wide state).
struct MeasuredElements {
  std::unordered_map<VkHvObjectId, ElementMeasures> byElement;
  std::unordered_map<VkHvObjectId, SymbolMeasures> bySymbol;
  VkHvObjectId lentFor;
  VkHvGElementPtr lent;
};

// The facet's point of the index; a facet naming a point the mesh lacks is
// refused, not read past the list.
const VkGePoint3d& facetPoint(const VkArray<VkGePoint3d>& points, std::int32_t index) {
  if (index < 0 || static_cast<unsigned>(index) >= points.size()) throw VkError_InvalidIndex();
  return points[static_cast<unsigned>(index)];
}

// Calls visit(p0, p1, p2) for each triangle of a fan over every facet with
// three points or more.
template <class Visit>
void forEachMeshTriangle(const VkArray<VkGePoint3d>& points, const MeshFacets& facets, Visit&& visit) {
  for (const VkArray<std::int32_t>& facet : facets) {
    if (facet.size() < 3) continue;
    const VkGePoint3d& first = facetPoint(points, facet[0]);
    for (unsigned i = 1; i + 1 < facet.size(); ++i)
      visit(first, facetPoint(points, facet[i]), facetPoint(points, facet[i + 1]));
  }
}

// Each sum runs in the walk's order of solids, then meshes, so the values do
// not depend on which measure was asked for first.
ElementMeasures measure(const VkHvGElementPtr& root) {
  const SolidsAndMeshes geometry = collectSolidsAndMeshes({root, VkGeMatrix3d()});
  ElementMeasures measures;
  for (const PlacedSolid& solid : geometry.solids()) {
    if (!solid.node) continue;
    // The node keeps the solid alive while its faces are measured.
    VkBrBrep brep;
    solid.node->brep(brep);
    for (int i = 0; i < brep.numFaces(); ++i) {
      double area = 0.0;
      if (brep.face(i).getArea(area) == eOk) measures.surfaceArea += area;
    }
    double volume = 0.0;
    if (solid.node->computeVolume(volume) == eOk) measures.volume += volume;
  }
  for (const PlacedMesh& mesh : geometry.meshes()) {
    VkArray<VkGePoint3d> points;
    MeshFacets facets;
    if (!mesh.node || !getPolyMeshPointsAndFacets(*mesh.node, points, facets)) continue;
    double meshVolume = 0.0;
    forEachMeshTriangle(points, facets,
                        [&](const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
                          measures.surfaceArea += 0.5 * (b - a).cross(c - a).length();
                          const VkGePoint3d& reference = points[0];
                          meshVolume += (a - reference).dot((b - reference).cross(c - reference)) / 6.0;
                        });
    measures.volume += meshVolume;
  }
  return measures;
}

// Finds the group's one node, looking through filters as the geometry walks
// do; false as soon as a second turns up. Every element measured asks this,
// and most geometries are not one instance: the answer needs no list of the
// nodes made and freed for each.
bool findSoleNode(const VkHvGGroup& group, const VkHvGNode*& sole) {
  for (const VkHvGNodePtr& node : group.nodes()) {
    if (!node) continue;
    if (node->isA() == VkHvGFilter::desc()) {
      if (!findSoleNode(static_cast<const VkHvGGroup&>(*node), sole)) return false;
    } else if (sole) {
      return false;
    } else {
      sole = node.get();
    }
  }
  return true;
}

// The symbol instance that is the whole geometry; null for any other.
const VkHvGInstance* soleInstance(const VkHvGElementPtr& root) {
  const VkHvGNode* sole = nullptr;
  if (!root || !findSoleNode(*root, sole) || !sole || sole->isA() != VkHvGInstance::desc()) return nullptr;
  return static_cast<const VkHvGInstance*>(sole);
}

// Measures never depend on placements, so every instance of a symbol that
// shows nothing else measures the same, bit for bit: the same solids and
// meshes in the same order. The first such instance measures the symbol's
// geometry for the others; one that fails keeps nothing, so each request
// throws again.
ElementMeasures measureElementGeometry(MeasuredElements& measured, const VkHvGElementPtr& root) {
  const VkHvGInstance* instance = soleInstance(root);
  if (!instance) return measure(root);
  const VkHvObjectId symbol = instance->getInstanceInfo()->getSymbolId();
  const VkHvGeometryOptions options = makeGeometryOptions();
  const auto found = measured.bySymbol.find(symbol);
  if (found != measured.bySymbol.end() && found->second.options == options) return found->second.measures;
  const ElementMeasures measures = measure(root);
  measured.bySymbol.insert_or_assign(symbol, SymbolMeasures{options, measures});
  return measures;
}

}  // namespace

ElementMeasures getElementMeasures(const VkHvElement& element) {
  const VkHvObjectId& id = element.objectId();
  if (id.isNull()) return measure(element.getGeometry(makeGeometryOptions()));
  MeasuredElements& measured = exportStateItem<MeasuredElements>();
  const auto found = measured.byElement.find(id);
  if (found != measured.byElement.end()) return found->second;
  const bool lent = measured.lentFor == id && measured.lent;
  const ElementMeasures measures =
      measureElementGeometry(measured, lent ? measured.lent : element.getGeometry(makeGeometryOptions()));
  if (lent) measured.lent = nullptr;
  return measured.byElement.emplace(id, measures).first->second;
}

void lendElementGeometry(const VkHvElement& element, const VkHvGElementPtr& geometry) {
  MeasuredElements& measured = exportStateItem<MeasuredElements>();
  measured.lentFor = element.objectId();
  measured.lent = geometry;
}

}  // namespace WQ_IFCEXPORT
