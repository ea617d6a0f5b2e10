/*
 * Finds geometry that already exists instead of building it. The walk over a root group's nodes
 * stops at the first instance whose elevation and symbol pass the helper's checks, and pairs the
 * symbol's geometry with a combined placement. The representation map query shares nothing with
 * that walk and reads its list through the opened model instance.
 */
#include "geometry/instance_symbol_geometry.h"

#include <cmath>

#include "dai/vk_dai_instance.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_family.h"
#include "ifc/instance_checks.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

namespace {

// The symbol geometry of the instance when the instance stands at elevation
// 0 and its symbol has geometry; null otherwise.
VkHvGElementPtr baseSymbolGeometry(const VkHvGInstance& instance) {
  const VkHvInstInfoBase& info = *instance.getInstanceInfo();
  // This is the instance's own z, before root's transform: an instance at z = 3 under a root
  // shifted by -3 is still passed over.
  if (std::fabs(info.getTrf().getCsOrigin().z) > 1e-10) return nullptr;
  const auto symbol = info.getSymbolId().openAs<VkHvElement>();
  if (!symbol || !symbol->isKindOf(VkHvSymbol::desc())) return nullptr;
  return symbol->getGeometry(makeGeometryOptions());
}

}  // namespace

PlacedGroup getInstanceSymbolGeometry(const PlacedGroup& root, int selector) {
  if (!root.node) return {nullptr, VkGeMatrix3d()};
  if (selector == 1) return root;
  for (auto it = root.node->newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    // The exact class match is what makes the static_cast below valid.
    if (!node || node->isA() != VkHvGInstance::desc()) continue;
    const auto& instance = static_cast<const VkHvGInstance&>(*node);
    const VkHvGElementPtr geometry = baseSymbolGeometry(instance);
    if (geometry) return {geometry, root.transform * instance.getInstanceInfo()->getTrf()};
  }
  return root;
}

VkArray<VkDAIObjectId> getRepresentationMaps(const VkDAIObjectId& typeObject) {
  const VkIfcInstancePtr instance = openInstance(typeObject);
  if (!instance) throw VkError(eInvalidObjectId, L"The type object has no instance in the model");
  VkArray<VkDAIObjectId> maps;
  instance->getAttr(VkIfc::kRepresentationMaps).getValue(maps);
  return maps;
}

}  // namespace WQ_IFCEXPORT
