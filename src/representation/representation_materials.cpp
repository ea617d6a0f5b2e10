/*
 * Relates styled-item materials to their product or type in two stages. The whole material list is
 * first offered to associateItemMaterialsIfPlain, and when that accepts it nothing else happens.
 * Otherwise the body that will carry the shape aspects is looked up once, the items are grouped,
 * and each group yields a constituent and a shape aspect. The constituent set comes last because
 * it needs the complete list of constituents.
 */
#include "representation/representation_materials.h"

#include <map>
#include <utility>

#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "materials/material_association.h"
#include "materials/material_definitions.h"
#include "representation/material_shape_aspect.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

VkIfcInstancePtr openOrNull(const VkDAIObjectId& id) {
  return id.isNull() ? VkIfcInstancePtr() : openInstance(id);
}

// The representation type of a product's first "Body" representation; for a
// mapped body the first mapped representation that names its type.
VkString productBodyType(const VkDAIObjectId& shape) {
  // Only the first "Body" counts: each path after the identifier test returns, so a later "Body"
  // is not consulted.
  for (const VkDAIObjectId& representation : getShapeRepresentations(shape)) {
    const VkIfcInstancePtr opened = openOrNull(representation);
    if (!opened || readTextAttribute(*opened, kRepresentationIdentifier) != L"Body") continue;
    const VkString type = readTextAttribute(*opened, kRepresentationType);
    // "MappedRepresentation" tells nothing about the geometry, so the type is read at the far end
    // of item, map and mapped representation. A body whose item leads to a "SweptSolid"
    // representation yields "SweptSolid".
    if (!type.iEquals(L"MappedRepresentation")) return type;
    for (const VkDAIObjectId& item : readIdListAttribute(*opened, kItems)) {
      if (!isInstanceKindOf(item, kIfcMappedItem)) continue;
      const VkIfcInstancePtr map = openOrNull(readIdAttribute(*openInstance(item), kMappingSource));
      const VkIfcInstancePtr mapped =
          map ? openOrNull(readIdAttribute(*map, kMappedRepresentation)) : nullptr;
      const VkString mappedType = mapped ? readTextAttribute(*mapped, kRepresentationType) : VkString();
      if (!mappedType.isEmpty()) return mappedType;
    }
    // Reached when no mapped item leads to a named type; the answer is then the mapped type
    // itself.
    return type;
  }
  return VkString();
}

// The body that shape aspects of the related instance belong to: a
// product's definition shape, or a type's representation map of its body.
std::pair<VkDAIObjectId, VkString> findBodyHolder(const VkDAIObjectId& related) {
  if (isInstanceKindOf(related, kIfcProduct)) {
    const VkDAIObjectId shape = getProductRepresentation(related);
    // A product without a shape yields a null holder and an empty type; the caller passes both on
    // unchecked to createMaterialShapeAspect.
    return {shape, shape.isNull() ? VkString() : productBodyType(shape)};
  }
  if (!isInstanceKindOf(related, kIfcTypeProduct)) return {};
  for (const VkDAIObjectId& map : readIdListAttribute(*openInstance(related), kRepresentationMaps)) {
    const VkIfcInstancePtr opened = openOrNull(map);
    const VkIfcInstancePtr mapped =
        opened ? openOrNull(readIdAttribute(*opened, kMappedRepresentation)) : nullptr;
    if (mapped && readTextAttribute(*mapped, kRepresentationIdentifier).iEquals(L"Body")) {
      return {map, readTextAttribute(*mapped, kRepresentationType)};
    }
  }
  return {};
}

// Items grouped by name (code unit order, case counts), then material.
using ItemGroups = std::map<std::pair<VkString, VkHvObjectId>, std::set<VkDAIObjectId>>;

}  // namespace

void associateRepresentationMaterials(VkDAI::Model* model, const VkHvElement* element,
                                      const VkDAIObjectId& related, const std::set<StyledItemEntry>& items) {
  VkArray<VkHvObjectId> itemMaterials;
  for (const auto& [name, material, item] : items) itemMaterials.append(material);
  if (associateItemMaterialsIfPlain(model, related, itemMaterials)) return;
  const auto [holder, representationType] = findBodyHolder(related);
  ItemGroups groups;
  // Entries (A, m1, #1), (A, m1, #2) and (B, m1, #3) make two groups, {#1, #2} and {#3}: one
  // material under two names stays two constituents. The set drops repeated items.
  for (const auto& [name, material, item] : items) groups[{name, material}].insert(item);
  VkArray<VkDAIObjectId> constituents;
  for (const auto& [key, groupItems] : groups) {
    const VkDAIObjectId constituent =
        getOrCreateMaterialConstituent(model, MaterialKey{key.first, key.second});
    // A null constituent is kept out of the set, yet the shape aspect for its items is still
    // requested.
    if (!constituent.isNull()) constituents.append(constituent);
    createMaterialShapeAspect(model, element, holder, representationType, key.first, groupItems);
  }
  if (!constituents.isEmpty()) {
    getOrCreateMaterialConstituentSet(model, related, constituents, VkString(), VkString());
  }
}

}  // namespace WQ_IFCEXPORT
