/*
 * Gathers the solids that cut a host by walking the geometry of each cutting element. The walk
 * goes down through groups and instances, multiplying placements on the way, and copies each solid
 * into model coordinates with its material. Nodes of other kinds are passed over.
 */
#include "hv/vk_hv_export_utils.h"

#include "kernel/vk_rx_object_impl.h"

namespace {

// The solids below a node, moved by placement into model coordinates.
void collectSolids(const VkHvGNode& node, const VkGeMatrix3d& placement, const VkHvGeometryOptions& options,
                   VkArray<VkHvGeometryPtr>& solids) {
  if (const auto* solid = VkHvGeometry::cast(&node).get()) {
    VkBrBrep brep;
    solid->brep(brep);
    solids.append(
        VkRxObjectImpl<VkHvGeometry>::createObject(brep.transformedBy(placement), solid->getMaterialId()));
  } else if (const auto* instance = VkHvGInstance::cast(&node).get()) {
    const VkHvGElementPtr symbol = instance->getGeometry(options);
    if (symbol) {
      VkGeMatrix3d inner = placement;
      // The instance's transform acts first, then the outer placement. With an outer quarter turn
      // about z and an instance moved by (5, 0, 0), the symbol's origin lands at (0, 5, 0); the
      // reverse order would leave it at (5, 0, 0).
      inner.postMultBy(instance->getInstanceInfo()->getTrf());
      collectSolids(*symbol, inner, options, solids);
    }
  } else if (const auto* group = VkHvGGroup::cast(&node).get()) {
    for (const VkHvGNodePtr& child : group->nodes()) collectSolids(*child, placement, options, solids);
  }
}

VkArray<VkHvGeometryPtr> solidsOf(const VkHvElement& element, bool voids) {
  VkHvGeometryOptions options;
  options.setVoids(voids);
  VkArray<VkHvGeometryPtr> solids;
  if (const VkHvGElementPtr geometry = element.getGeometry(options))
    collectSolids(*geometry, VkGeMatrix3d(), options, solids);
  return solids;
}

}  // namespace

std::vector<VkHvExportUtils::CuttingSolids> VkHvExportUtils::getOpeningSolids(const VkHvElement& host) {
  std::vector<CuttingSolids> result;
  const auto* hostObject = VkHvHostObj::cast(&host).get();
  if (!hostObject) return result;
  for (const VkHvObjectId& id : hostObject->getCuttingElementIds()) {
    const VkSmartPtr<VkHvElement> cutter = id.openAs<VkHvElement>();
    if (!cutter) continue;
    VkArray<VkHvGeometryPtr> solids = solidsOf(*cutter, true);
    // Voids and shown solids need separate requests, since getGeometry returns one sort or the
    // other.
    if (solids.isEmpty()) solids = solidsOf(*cutter, false);
    if (!solids.isEmpty()) result.emplace_back(id, std::move(solids));
  }
  return result;
}
