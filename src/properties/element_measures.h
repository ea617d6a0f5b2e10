#pragma once
// The measures of an element's own geometry that the net quantities are
// derived from. Building an element's geometry sweeps every extrusion again,
// and the net area and net volume of one element are asked for by several
// sets (the built-in quantity sets and the definition sets of each of its
// instances, property sets too): the geometry is measured once per element
// and run, and every later request reads the measures kept. The element's
// exporter has just built the same geometry: it lends it, so the measures
// need not build it a third time. Kept in the export-wide state, so the
// reset of a run forgets them.

#include "hv/vk_hv_gnode.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// In internal units; placements do not change them.
struct ElementMeasures {
  // The summed face areas of the solids and triangle areas of the meshes.
  double surfaceArea = 0.0;
  // The solids' volumes and the signed volumes the meshes' triangles enclose
  // with the mesh's first point (outward facets count positive).
  double volume = 0.0;
};

// The element's measures, taken on the first request of the run and kept
// for an element with an id. An element whose geometry cannot be built or
// read throws, on every request, what the geometry throws.
ElementMeasures getElementMeasures(const VkHvElement& element);

// Lends the measures the element's geometry, built under the run's geometry
// options, for its first measure; kept until that measure, until the next
// element's geometry is lent or until the run ends.
void lendElementGeometry(const VkHvElement& element, const VkHvGElementPtr& geometry);

}  // namespace WQ_IFCEXPORT
