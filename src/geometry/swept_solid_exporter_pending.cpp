// Pending: provided by subsystem 5 (geometry analysis and profiles, the
// swept-solid export); until then a found sweep is left to the fallback chain.
#include "geometry/swept_solid_exporter.h"

namespace WQ_IFCEXPORT {

SweptSolidExporterPtr exportSweptSolid(VkDAI::Model*, const VkHvElement*, const SweptSolidAnalyzerPtr&,
                                       const PlacedNode&) {
  return nullptr;
}

}  // namespace WQ_IFCEXPORT
