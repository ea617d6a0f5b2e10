// The calculators of volumes, weights and net surfaces: a parameter that
// overrides the value first, then the extrusion record (gross values) or the
// element's solids and meshes (net values). Volumes and areas in export
// units; weights converted as masses.
#include <cstdint>

#include "ge/vk_ge_vector3d.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/geometry_walk.h"
#include "geometry/poly_mesh_points.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_spec_units.h"
#include "kernel/vk_error.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
using Result = std::optional<CalculatedValue>;

// The record's profile area times one of its extents, as a volume.
Result extrudedVolume(const IFCExtrusionCreationData* extrusion, double extent) {
  if (!extrusion) return std::nullopt;
  const double area = toInternal(S::kArea, extrusion->getScaledArea());
  return positiveValue(toExport(S::kVolume, area * toInternal(S::kLength, extent)));
}

// The facet's point of the index; a facet naming a point the mesh lacks is
// refused, not read past the list.
const VkGePoint3d& facetPoint(const VkArray<VkGePoint3d>& points, std::int32_t index) {
  if (index < 0 || static_cast<unsigned>(index) >= points.size()) throw VkError_InvalidIndex();
  return points[static_cast<unsigned>(index)];
}

// Calls visit(p0, p1, p2) for each triangle of a fan over every facet of the
// mesh with three points or more; nothing when the mesh cannot be read.
template <class Visit>
void forEachMeshTriangle(const VkHvGPolyMesh& mesh, VkArray<VkGePoint3d>& points, Visit&& visit) {
  MeshFacets facets;
  if (!getPolyMeshPointsAndFacets(mesh, points, facets)) return;
  for (const VkArray<std::int32_t>& facet : facets) {
    if (facet.size() < 3) continue;
    const VkGePoint3d& first = facetPoint(points, facet[0]);
    for (unsigned i = 1; i + 1 < facet.size(); ++i)
      visit(first, facetPoint(points, facet[i]), facetPoint(points, facet[i + 1]));
  }
}

SolidsAndMeshes elementGeometry(const VkHvElement& element) {
  return getElementSolidsAndMeshes(VkSmartPtr<VkHvElement>(const_cast<VkHvElement*>(&element)));
}

// The summed face areas of the solids and triangle areas of the meshes, in
// internal units; placements do not change areas.
double measureSurfaceArea(const VkHvElement& element) {
  const SolidsAndMeshes geometry = elementGeometry(element);
  double sum = 0.0;
  for (const PlacedSolid& solid : geometry.solids()) {
    if (!solid.node) continue;
    for (const VkHvFacePtr& face : solid.node->getFaces()) {
      double area = 0.0;
      if (face && solid.node->computeAreaOfFace(face.get(), area) == eOk) sum += area;
    }
  }
  for (const PlacedMesh& mesh : geometry.meshes()) {
    if (!mesh.node) continue;
    VkArray<VkGePoint3d> points;
    forEachMeshTriangle(*mesh.node, points,
                        [&](const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
                          sum += 0.5 * (b - a).cross(c - a).length();
                        });
  }
  return sum;
}

// The solids' volumes and the signed volumes the meshes' triangles enclose
// with the mesh's first point (outward facets count positive), internal units.
double measureVolume(const VkHvElement& element) {
  const SolidsAndMeshes geometry = elementGeometry(element);
  double sum = 0.0;
  for (const PlacedSolid& solid : geometry.solids()) {
    double volume = 0.0;
    if (solid.node && solid.node->computeVolume(volume) == eOk) sum += volume;
  }
  for (const PlacedMesh& mesh : geometry.meshes()) {
    if (!mesh.node) continue;
    VkArray<VkGePoint3d> points;
    double meshVolume = 0.0;
    forEachMeshTriangle(*mesh.node, points,
                        [&](const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
                          const VkGePoint3d& reference = points[0];
                          meshVolume += (a - reference).dot((b - reference).cross(c - reference)) / 6.0;
                        });
    sum += meshVolume;
  }
  return sum;
}

}  // namespace

Result GrossVolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyGrossVolume", S::kVolume, value)) return value;
  return request.extrusion ? extrudedVolume(request.extrusion, request.extrusion->getScaledLength())
                           : std::nullopt;
}

Result VolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyVolume", S::kVolume, value)) return value;
  return request.extrusion ? extrudedVolume(request.extrusion, request.extrusion->getScaledHeight())
                           : std::nullopt;
}

Result NetVolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyNetVolume", S::kVolume, value)) return value;
  if (!request.element) return std::nullopt;
  return positiveValue(toExport(S::kVolume, measureVolume(*request.element)));
}

Result NetSurfaceAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyNetSurfaceArea", S::kArea, value)) return value;
  if (!request.element) return std::nullopt;
  return positiveValue(toExport(S::kArea, measureSurfaceArea(*request.element)));
}

Result GrossWeightCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyGrossWeight", S::kMass, value)) return value;
  return std::nullopt;
}

Result NetWeightCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, L"IfcQtyNetWeight", S::kMass, value)) return value;
  return std::nullopt;
}

}  // namespace WQ_IFCEXPORT
