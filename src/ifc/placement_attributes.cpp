/*
 * Reads and rewrites single attributes of IFC instances, opening the id anew on every call. The
 * placement functions share two helpers for reference attributes, and the point and direction
 * functions share a third for lists of numbers. Where an id opens to nothing, a read gives a null
 * id or zeros, while a write throws because the change would otherwise be lost.
 */
#include "ifc/placement_attributes.h"

#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_array.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

VkDAIObjectId readReference(const VkDAIObjectId& placement, VkIfc::AttributeId attribute) {
  const VkIfcInstancePtr instance = openInstance(placement);
  return instance ? readIdAttribute(*instance, attribute) : VkDAIObjectId();
}

void writeReference(const VkDAIObjectId& placement, VkIfc::AttributeId attribute,
                    const VkDAIObjectId& value) {
  const VkIfcInstancePtr instance = openInstance(placement);
  if (!instance) throw VkError(eInvalidObjectId, L"The placement to change is not in the model.");
  // putAttr reports a refusal only through its result, so the code has to be turned into an error
  // here for the caller to learn of it.
  const VkResult result = instance->putAttr(attribute, value);
  if (result != eOk) throw VkError(result);
}

// The first three numbers of the list attribute, 0 for those it lacks.
void readTriple(const VkDAIObjectId& id, VkIfc::AttributeId attribute, double& x, double& y, double& z) {
  // The 2D point (3, 4) gives x 3, y 4 and z 0. If nothing opens, numbers stays empty and all
  // three become 0.
  const VkIfcInstancePtr instance = openInstance(id);
  VkArray<double> numbers;
  if (instance) instance->getAttr(attribute).getValue(numbers);
  x = numbers.size() > 0 ? numbers[0] : 0.0;
  y = numbers.size() > 1 ? numbers[1] : 0.0;
  z = numbers.size() > 2 ? numbers[2] : 0.0;
}

}  // namespace

VkDAIObjectId getPlacementRelTo(const VkDAIObjectId& localPlacement) {
  return readReference(localPlacement, VkIfc::kPlacementRelTo);
}

VkDAIObjectId getRelativePlacement(const VkDAIObjectId& localPlacement) {
  return readReference(localPlacement, VkIfc::kRelativePlacement);
}

void setPlacementRelTo(const VkDAIObjectId& localPlacement, const VkDAIObjectId& parent) {
  writeReference(localPlacement, VkIfc::kPlacementRelTo, parent);
}

void setRelativePlacement(const VkDAIObjectId& localPlacement, const VkDAIObjectId& relativePlacement) {
  writeReference(localPlacement, VkIfc::kRelativePlacement, relativePlacement);
}

VkGePoint3d getIfcPointCoordinates(const VkDAIObjectId& point) {
  VkGePoint3d p;
  readTriple(point, VkIfc::kCoordinates, p.x, p.y, p.z);
  return p;
}

VkGeVector3d getIfcDirectionRatios(const VkDAIObjectId& direction) {
  VkGeVector3d v;
  readTriple(direction, VkIfc::kDirectionRatios, v.x, v.y, v.z);
  return v;
}

}  // namespace WQ_IFCEXPORT
