/*
 * Reads attributes of an instance given by its id, and writes its name. Most readers open the id,
 * then leave the value to readTextAttribute, readIdAttribute or readIdListAttribute. They differ
 * in what an unsuitable id does: those going through openOfKind or openValidOfKinds throw, while
 * those that ask isInstanceKindOf first return an empty result. The entity and the GlobalId are
 * taken from the model without opening the instance.
 */
#include "ifc/instance_readers.h"
#include "ifc/creator_table.h"

#include "ifc/double_list_attribute.h"
#include "ifc/instance_checks.h"
#include "ifc/rx_value_ids.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;

// The instance, which must be of the kind.
VkIfcInstancePtr openOfKind(const VkDAIObjectId& id, EntityId kind) {
  // Once this passes, the id names a live instance, which is why the callers dereference the
  // result without testing it.
  checkInstanceKind(id, false, kind);
  return openInstance(id);
}

// As openOfKind, with the id itself tested first.
VkIfcInstancePtr openValidOfKinds(const VkDAIObjectId& id, EntityKindList kinds) {
  if (id.isNull()) throw VkError(eNullObjectPointer, L"a required reference is missing");
  // Asked in addition to the live test that checkInstanceKindAny makes next; a failure of either
  // gives the same error code.
  if (!id.isValid())
    throw VkError(eInvalidObjectId, VkString::formatted(L"#%llu is no live instance", id.getHandle()));
  checkInstanceKindAny(id, false, kinds);
  return openInstance(id);
}

}  // namespace

VkString readTextAttribute(const VkIfcInstance& instance, AttributeId attribute) {
  const VkRxValue value = instance.getAttr(attribute);
  VkAnsiString text;
  // The narrow text is tried first and the wide one only when the value gives none; a value that
  // gives neither reads as an empty text.
  if (value.getValue(text)) return VkString(text);
  VkString wide;
  return value.getValue(wide) ? wide : VkString();
}

VkDAIObjectId readIdAttribute(const VkIfcInstance& instance, AttributeId attribute) {
  VkDAIObjectId id;
  // The answer of getValue is not looked at: the id starts out null, which is also what an unset
  // attribute reads as.
  instance.getAttr(attribute).getValue(id);
  return id;
}

VkArray<VkDAIObjectId> readIdListAttribute(const VkIfcInstance& instance, AttributeId attribute) {
  VkArray<VkDAIObjectId> ids;
  rxValueToIdArray(instance.getAttr(attribute), ids);
  return ids;
}

VkDAIObjectId getObjectPlacement(const VkDAIObjectId& product) {
  return readIdAttribute(*openOfKind(product, kIfcProduct), kObjectPlacement);
}

VkDAIObjectId getPlacementLocation(const VkDAIObjectId& placement) {
  return readIdAttribute(*openOfKind(placement, kIfcPlacement), kLocation);
}

VkArray<double> getPointCoordinates(const VkDAIObjectId& point) {
  VkArray<double> coordinates;
  // The pointer from openOfKind is a temporary that lives to the end of this statement, so the
  // instance stays held while its value is read.
  readDoubleListAttribute(openOfKind(point, kIfcCartesianPoint)->getAttr("coordinates"), coordinates);
  return coordinates;
}

VkDAIObjectId getProductRepresentation(const VkDAIObjectId& product) {
  // This test is also false for a null id or one without a live instance, so the dereference below
  // never meets a null pointer.
  if (!isInstanceKindOf(product, kIfcProduct)) return VkDAIObjectId();
  return readIdAttribute(*openInstance(product), kRepresentation);
}

VkArray<VkDAIObjectId> getShapeRepresentations(const VkDAIObjectId& productRepresentation) {
  if (!isInstanceKindOf(productRepresentation, kIfcProductRepresentation)) return {};
  return readIdListAttribute(*openInstance(productRepresentation), kRepresentations);
}

VkArray<VkDAIObjectId> getIsDecomposedBy(const VkDAIObjectId& object) {
  return readIdListAttribute(*openValidOfKinds(object, {kIfcObject, kIfcTypeObject}), kIsDecomposedBy);
}

VkArray<VkDAIObjectId> getMaterialRepresentations(const VkDAIObjectId& material) {
  return readIdListAttribute(*openValidOfKinds(material, {kIfcMaterial}), kHasRepresentation);
}

VkString getObjectTypeText(const VkDAIObjectId& instance) {
  // No entity is tested here, so the pointer can be null and has to be checked before it is read.
  const VkIfcInstancePtr opened = openInstance(instance);
  return opened ? readTextAttribute(*opened, kObjectType) : VkString();
}

const VkDAI::Entity* getInstanceEntity(const VkDAIObjectId& instance) {
  // Read from the model: no instance object is made for it.
  return instance.database() ? instance.database()->liveEntityOf(instance) : nullptr;
}

std::string_view readGlobalId(const VkDAIObjectId& instance) {
  const VkDAI::Model* model = instance.database();
  return model ? model->storedText(instance, kGlobalId) : std::string_view();
}

// Copies the text, so unlike the view from readGlobalId the result stays good after the GlobalId
// is written again.
VkAnsiString getGlobalIdString(const VkDAIObjectId& instance) {
  return VkAnsiString(readGlobalId(instance));
}

void setInstanceName(const VkDAIObjectId& instance, const VkString& name) {
  // An empty name leaves a name already set as it is; it does not clear it.
  if (name.isEmpty()) return;
  if (const VkIfcInstancePtr opened = openInstance(instance)) creator::put(*opened, kName, name);
}

}  // namespace WQ_IFCEXPORT
