/*
 * Decides by reading alone whether a body consists of standard swept items; no instance is created
 * or changed. The path runs from the product to its representations, from a "Body" one to its
 * items, through mapped items where needed, and ends in a test of each item against the entity.
 * Most kind tests are exact, so a subtype does not pass for its supertype unless it is listed
 * itself.
 */
#include "representation/swept_solid_body.h"

#include <strings.h>
#include <algorithm>
#include <initializer_list>

#include "dai/vk_dai_instance.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

bool isOneOf(EntityId id, std::initializer_list<EntityId> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Subtypes fail this test: an IfcExtrudedAreaSolidTapered is not taken for an
// IfcExtrudedAreaSolid, which lets tapered solids be limited to certain entities. An id that opens
// to nothing gives false.
bool isExactly(const VkDAIObjectId& item, EntityId kind) {
  const VkIfcInstancePtr instance = openInstance(item);
  return instance && instance->isInstanceOf(kind);
}

// The attribute of the instance; null, or empty, for an id that opens to nothing.
VkDAIObjectId idOf(const VkDAIObjectId& id, AttributeId attribute) {
  const VkIfcInstancePtr instance = openInstance(id);
  return instance ? readIdAttribute(*instance, attribute) : VkDAIObjectId();
}

VkArray<VkDAIObjectId> idsOf(const VkDAIObjectId& id, AttributeId attribute) {
  const VkIfcInstancePtr instance = openInstance(id);
  return instance ? readIdListAttribute(*instance, attribute) : VkArray<VkDAIObjectId>();
}

// Case is ignored, so "sweptsolid" matches "SweptSolid".
bool textIs(const VkString& text, const char* expected) {
  return strcasecmp(text.toUtf8().c_str(), expected) == 0;
}

// The items to test of a "Body" representation; false when its type is none
// of the swept kinds.
bool sweptItems(const VkIfcInstance& representation, VkArray<VkDAIObjectId>& items) {
  const VkString type = readTextAttribute(representation, kRepresentationType);
  if (textIs(type, "SweptSolid") || textIs(type, "AdvancedSweptSolid") || textIs(type, "Clipping") ||
      (textIs(type, "Tessellation") && exportContext()->isIfc4ReferenceView())) {
    items = readIdListAttribute(representation, kItems);
    return true;
  }
  if (!textIs(type, "MappedRepresentation")) return false;
  // Each mapped item's list replaces the one before: the last one is tested.
  for (const VkDAIObjectId& mapped : readIdListAttribute(representation, kItems)) {
    // The steps go from the mapped item to its representation map, to the mapped representation
    // and to that one's items. A link that opens to nothing yields an empty list, which the caller
    // does not count as swept. The type of the mapped representation is not looked at; its items
    // alone decide.
    items = idsOf(idOf(idOf(mapped, kMappingSource), kMappedRepresentation), kItems);
  }
  return true;
}

bool isStandardItem(const VkDAI::Entity* entity, const VkDAIObjectId& item) {
  if (isExactly(item, kIfcExtrudedAreaSolid)) return true;
  const EntityId entityId = entity ? entity->id() : EntityId();
  // An opening gets past this point with a plain extrusion only; clipped, swept and tessellated
  // items are refused.
  if (entityId == kIfcOpeningElement) return false;
  if (isExactly(item, kIfcBooleanClippingResult)) {
    // One matching operand is enough. For an extrusion clipped twice, the outer result's first
    // operand is itself a clipping result, and itemIsOfKind descends into it to find the
    // extrusion.
    if (itemIsOfKind(idOf(item, kFirstOperand), kIfcExtrudedAreaSolid) ||
        itemIsOfKind(idOf(item, kSecondOperand), kIfcExtrudedAreaSolid)) {
      return true;
    }
  }
  if (isOneOf(entityId, {kIfcBeam, kIfcBeamType, kIfcColumn, kIfcColumnType, kIfcMember, kIfcMemberType})) {
    for (const EntityId kind : {kIfcSurfaceCurveSweptAreaSolid, kIfcFixedReferenceSweptAreaSolid,
                                kIfcExtrudedAreaSolidTapered, kIfcRevolvedAreaSolid}) {
      if (isExactly(item, kind)) return true;
    }
  }
  // Here subtypes do count, so a triangulated face set passes as a tessellated one.
  return exportContext()->isIfc4ReferenceView() && isInstanceKindOf(item, kIfcTessellatedFaceSet);
}

}  // namespace

bool productHasSweptSolidBody(const VkDAI::Entity* entity, const VkDAIObjectId& product) {
  const VkDAIObjectId shape = getProductRepresentation(product);
  if (!shape.isValid()) return false;
  return hasSweptSolidBody(entity, getShapeRepresentations(shape));
}

bool hasSweptSolidBody(const VkDAI::Entity* entity, const VkArray<VkDAIObjectId>& representations) {
  for (const VkDAIObjectId& id : representations) {
    checkInstanceKind(id, false, kIfcRepresentation);
    const VkIfcInstancePtr representation = openInstance(id);
    if (!textIs(readTextAttribute(*representation, kRepresentationIdentifier), "Body")) continue;
    VkArray<VkDAIObjectId> items;
    // This ends the search instead of moving on: a "Body" of type "Brep" followed by one of type
    // "SweptSolid" gives false.
    if (!sweptItems(*representation, items)) return false;
    const bool allStandard = std::all_of(items.begin(), items.end(), [entity](const VkDAIObjectId& item) {
      return isStandardItem(entity, item);
    });
    // The test for items is needed because all_of is true for an empty list.
    if (!items.isEmpty() && allStandard) return true;
  }
  return false;
}

bool itemIsOfKind(const VkDAIObjectId& item, EntityId kind) {
  const VkIfcInstancePtr instance(item.openObject());
  // A null operand ends the descent here with false.
  if (!instance) return false;
  if (instance->isInstanceOf(kind)) return true;
  if (!instance->isInstanceOf(kIfcBooleanClippingResult)) return false;
  return itemIsOfKind(readIdAttribute(*instance, kFirstOperand), kind) ||
         itemIsOfKind(readIdAttribute(*instance, kSecondOperand), kind);
}

}  // namespace WQ_IFCEXPORT
