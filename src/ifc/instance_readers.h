#pragma once
// Reads of single attributes of instances the run has made, and the writer of
// an instance's Name. An attribute that is unset or of another type reads as
// a null id, an empty list or an empty text. Readers with an entity test
// throw VkError(eWrongEntityType) for an instance of another entity; see
// instance_checks.h for the other codes.

#include <string_view>

#include "dai/vk_dai_instance.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// ObjectPlacement of an IfcProduct.
VkDAIObjectId getObjectPlacement(const VkDAIObjectId& product);
// Location of an IfcPlacement.
VkDAIObjectId getPlacementLocation(const VkDAIObjectId& placement);
// Coordinates of an IfcCartesianPoint (two or three values).
VkArray<double> getPointCoordinates(const VkDAIObjectId& point);
// Representation of an IfcProduct; null for anything else, a null id included.
VkDAIObjectId getProductRepresentation(const VkDAIObjectId& product);
// Representations of an IfcProductRepresentation; empty for anything else.
VkArray<VkDAIObjectId> getShapeRepresentations(const VkDAIObjectId& productRepresentation);
// The aggregation relations of an IfcObject or IfcTypeObject.
VkArray<VkDAIObjectId> getIsDecomposedBy(const VkDAIObjectId& object);
// The definition representations of an IfcMaterial.
VkArray<VkDAIObjectId> getMaterialRepresentations(const VkDAIObjectId& material);
// ObjectType as text; empty when unset or when the id opens to nothing.
VkString getObjectTypeText(const VkDAIObjectId& instance);
// The instance's entity definition; null when the id opens to nothing.
const VkDAI::Entity* getInstanceEntity(const VkDAIObjectId& instance);
// The GlobalId of an instance as text; empty when the id opens to nothing.
VkAnsiString getGlobalIdString(const VkDAIObjectId& instance);
// The same text where the model stores it, for a caller that only copies it
// into a text of its own: neither the instance is opened nor the GlobalId
// copied. Valid until the instance's GlobalId is written again.
std::string_view readGlobalId(const VkDAIObjectId& instance);
// Writes Name unless the name is empty or the id opens to nothing.
void setInstanceName(const VkDAIObjectId& instance, const VkString& name);

// An attribute as text (texts are stored as UTF-8); empty when unset.
VkString readTextAttribute(const VkIfcInstance& instance, VkIfc::AttributeId attribute);
VkDAIObjectId readIdAttribute(const VkIfcInstance& instance, VkIfc::AttributeId attribute);
VkArray<VkDAIObjectId> readIdListAttribute(const VkIfcInstance& instance, VkIfc::AttributeId attribute);

}  // namespace WQ_IFCEXPORT
