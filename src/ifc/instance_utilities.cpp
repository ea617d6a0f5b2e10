/*
 * Finds or makes the type object of an element, splits class texts, relates instances to each
 * other and drops erased ids from a set. The type object cache and the set of removed instances
 * are shared between calls, so what one call records there changes what later ones do. The
 * relation helpers settle whether a relation is made or which GlobalId it gets, and leave the
 * making to the creators.
 */
#include "ifc/instance_utilities.h"

#include "hv/vk_hv_family.h"
#include "ifc/creators_relationships.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_types.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/product_collector.h"
#include "ifc/type_object_cache.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

// The index of the GlobalId of a type object made from its element itself.
constexpr std::int16_t kOwnTypeGuidIndex = 2048;

}  // namespace

VkDAIObjectId getOrCreateElementType(const VkHvElement& element, const EntityTypeInfo& typeInfo,
                                     VkDAI::Model* model, ProductCollector& collector) {
  TypeObjectCache& cache = getTypeObjectCache();
  const VkHvObjectId& typeId = element.getTypeID();
  const VkRxObjectPtr typeObject = typeId.openObject();
  // A type id that opens to nothing counts as no type, and the element then takes the path further
  // down.
  if (typeObject) {
    const VkSmartPtr<VkHvSymbol> symbol(typeObject.get());  // another class throws
    if (const VkDAIObjectId cached = cache.find(typeId, typeInfo); !cached.isNull()) return cached;
    const VkDAIObjectId type =
        createGenericType(typeInfo, symbol.get(), getElementGuid(symbol.get()), model, {}, {});
    // On this path the collector is handed the new type object; the path for elements without a
    // type writes to the cache directly.
    collector.addTypeObject(typeId, typeInfo, type, {});
    return type;
  }
  // Without a type the element is its own type; it gets one type object, not one per call.
  if (const VkDAIObjectId cached = cache.find(element.objectId(), typeInfo); !cached.isNull()) return cached;
  // There is no symbol to take a GlobalId from, so it comes from the element and a fixed index.
  const VkDAIObjectId type = createGenericType(
      typeInfo, &element, getElementIndexedGuid(&element, kOwnTypeGuidIndex), model, {}, {});
  // A null result is not cached, so a later call for the same element tries again.
  if (!type.isNull()) cache.add(element.objectId(), typeInfo, type);
  return type;
}

void splitClassAndPredefinedType(const VkAnsiString& text, VkAnsiString& className,
                                 VkAnsiString& predefinedType) {
  className = text;
  predefinedType.empty();
  if (text.isEmpty()) return;
  VkArray<VkAnsiString> parts;
  std::size_t start = 0;
  // The bound includes the length so that the text after the last dot is taken too.
  // "IfcWall.SOLIDWALL" has 17 characters: the dot at 7 ends the first part and start becomes 8;
  // no further dot is found, so end is 17, start becomes 18 and the loop stops.
  while (start <= text.length()) {
    const int dot = text.find('.', start);
    const std::size_t end = dot == VkAnsiString::kNotFound ? text.length() : static_cast<std::size_t>(dot);
    VkAnsiString part = text.mid(start, end - start);
    part.trim();
    if (!part.isEmpty()) parts.append(part);
    start = end + 1;
  }
  // With one part left, className keeps the whole text, dots included: "IfcWall." stays
  // "IfcWall.". Parts after the second are ignored, so "A.B.C" gives A and B.
  if (parts.size() < 2) return;
  className = parts[0];
  predefinedType = parts[1];
}

void aggregateInstances(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                        const VkDAIObjectId& whole, const VkArray<VkDAIObjectId>& parts) {
  // generateGuid runs only when the given GlobalId is not valid.
  const VkDAI::CompressedGUID guid = globalId.isValid() ? globalId : generateGuid();
  createIfcRelAggregates(model, guid, getOwnerHistory(), VkString(), VkString(), whole, parts);
}

void aggregateInstance(VkDAI::Model* model, const VkDAIObjectId& whole, const VkDAIObjectId& part) {
  const VkDAI::CompressedGUID guid =
      resolveGuidSource(makeTwoInstanceGuidSource("IfcRelAggregates", whole, part));
  aggregateInstances(model, guid, whole, {part});
}

void createPropertyRelationIfAny(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                 const VkDAIObjectId& ownerHistory, const VkString& name,
                                 const VkString& description, const VkArray<VkDAIObjectId>& relatedObjects,
                                 const VkDAIObjectId& relatingPropertyDefinition) {
  // Returns before the creator is called, so an empty list adds nothing to the model.
  if (relatedObjects.isEmpty()) return;
  createIfcRelDefinesByProperties(model, globalId, ownerHistory, name, description, relatedObjects,
                                  relatingPropertyDefinition);
}

std::set<VkDAIObjectId> filterLiveInstances(std::set<VkDAIObjectId> ids) {
  InstanceIdSet& removed = getRemovedInstances();
  // The predicate also records what it finds. With ids 1, 2 and 3, where 1 is already in removed
  // and 3 is erased, the result holds 2 and removed gains 3; a later call then drops 3 without
  // asking isErased.
  std::erase_if(ids, [&](const VkDAIObjectId& id) {
    if (removed.contains(id)) return true;
    if (!id.isErased()) return false;
    removed.insert(id);
    return true;
  });
  return ids;
}

}  // namespace WQ_IFCEXPORT
