/*
 * Reads a reference attribute back from a local placement by opening its instance; the two getters
 * share one helper and differ only in the attribute they ask for.
 */
#include "structure/placement_attributes.h"

#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"

namespace WQ_IFCEXPORT {
namespace {

VkDAIObjectId readReference(const VkDAIObjectId& placement, VkIfc::AttributeId attribute) {
  const VkIfcInstancePtr instance = openInstance(placement);
  // A placement that opens to no instance gives a null id.
  return instance ? readIdAttribute(*instance, attribute) : VkDAIObjectId();
}

}  // namespace

VkDAIObjectId getPlacementRelTo(const VkDAIObjectId& localPlacement) {
  return readReference(localPlacement, VkIfc::kPlacementRelTo);
}

VkDAIObjectId getRelativePlacement(const VkDAIObjectId& localPlacement) {
  return readReference(localPlacement, VkIfc::kRelativePlacement);
}

}  // namespace WQ_IFCEXPORT
