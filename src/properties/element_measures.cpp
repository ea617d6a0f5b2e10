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

// Element id to its measures, and the geometry lent for the next element to
// measure (export-wide state).
struct MeasuredElements {
  std::unordered_map<VkHvObjectId, ElementMeasures> byElement;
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

}  // namespace

ElementMeasures getElementMeasures(const VkHvElement& element) {
  const VkHvObjectId& id = element.objectId();
  if (id.isNull()) return measure(element.getGeometry(makeGeometryOptions()));
  MeasuredElements& measured = exportStateItem<MeasuredElements>();
  const auto found = measured.byElement.find(id);
  if (found != measured.byElement.end()) return found->second;
  const bool lent = measured.lentFor == id && measured.lent;
  const ElementMeasures measures = measure(lent ? measured.lent : element.getGeometry(makeGeometryOptions()));
  if (lent) measured.lent = nullptr;
  return measured.byElement.emplace(id, measures).first->second;
}

void lendElementGeometry(const VkHvElement& element, const VkHvGElementPtr& geometry) {
  MeasuredElements& measured = exportStateItem<MeasuredElements>();
  measured.lentFor = element.objectId();
  measured.lent = geometry;
}

}  // namespace WQ_IFCEXPORT
