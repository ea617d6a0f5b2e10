/*
 * Copies a mesh's points and facets out of whichever topology class stores them. The storage
 * classes are tried in turn, and the first that fits fills both outputs and ends the search.
 */
#include "geometry/poly_mesh_points.h"

namespace WQ_IFCEXPORT {

namespace {

// Topology fixes the stored facet index type, Points the class whose getPoints is called. A failed
// cast, also from a null topology, returns before either output is touched.
template <class Topology, class Points>
bool readVariant(const VkHvFacetedTopology* topology, VkArray<VkGePoint3d>& points, MeshFacets& facets) {
  const auto* variant = dynamic_cast<const Topology*>(topology);
  if (!variant) return false;
  static_cast<const Points*>(variant)->getPoints(points);
  typename Topology::FacetList stored;
  variant->getFacets(stored);
  for (const auto& facet : stored) {
    VkArray<std::int32_t> widened(facet.size());
    for (const auto index : facet) widened.append(static_cast<std::int32_t>(index));
    facets.append(widened);
  }
  return true;
}

}  // namespace

bool getPolyMeshPointsAndFacets(const VkHvGPolyMesh& mesh, VkArray<VkGePoint3d>& points, MeshFacets& facets) {
  points.clear();
  // Facets are appended further down, so without this a reused array would keep the previous
  // mesh's facets.
  facets.clear();
  const VkHvFacetedTopology* topology = mesh.getFacetedTopology();
  // A new storage class needs its own line here, paired with its point class; otherwise its meshes
  // give false.
  return readVariant<VkHvFacetedTopology0, VkHvFloatFacetedTopology>(topology, points, facets) ||
         readVariant<VkHvFacetedTopology1, VkHvFloatFacetedTopology>(topology, points, facets) ||
         readVariant<VkHvFacetedTopology2, VkHvOffsetFloatFacetedTopology>(topology, points, facets) ||
         readVariant<VkHvFacetedTopology3, VkHvOffsetFloatFacetedTopology>(topology, points, facets) ||
         readVariant<VkHvFacetedTopology4, VkHvDoubleFacetedTopology>(topology, points, facets) ||
         readVariant<VkHvFacetedTopology5, VkHvDoubleFacetedTopology>(topology, points, facets);
}

}  // namespace WQ_IFCEXPORT
