#pragma once
// Whether a product's body is made of swept solids of the standard kinds,
// which decides whether an exporter may describe it by its profile: plain
// extrusions, extrusions clipped by half spaces, for beams, columns and
// members also tapered extrusions, revolutions and curve sweeps, and in the
// IFC4 Reference View tessellated face sets.

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// hasSweptSolidBody of the representations of the product's
// IfcProductDefinitionShape; false without one.
bool productHasSweptSolidBody(const VkDAI::Entity* entity, const VkDAIObjectId& product);
// The first "Body" representation decides: false when its type is not one
// of the swept kinds ("SweptSolid", "AdvancedSweptSolid", "Clipping",
// "MappedRepresentation", and "Tessellation" in the IFC4 Reference View);
// true when it has items and all of them are standard for the entity (the
// element's entity definition); otherwise the next "Body" representation is
// tested. An entry that is no representation throws the instance layer's
// kind error.
bool hasSweptSolidBody(const VkDAI::Entity* entity, const VkArray<VkDAIObjectId>& representations);
// The item is of the entity kind (exactly), or a boolean clipping result one
// of whose operands is, at any depth.
bool itemIsOfKind(const VkDAIObjectId& item, VkIfc::EntityId kind);

}  // namespace WQ_IFCEXPORT
