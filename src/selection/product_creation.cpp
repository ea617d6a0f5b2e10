#include "selection/product_creation.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "dai/vk_dai_entity.h"
#include "ifc/creator_table.h"
#include "ifc/creators_elements.h"
#include "ifc/element_instance_registry.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "placement/element_placement.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

using ElementCreator = VkDAIObjectId (*)(VkDAI::Model*, const VkHvElement*, const VkDAI::CompressedGUID&,
                                         const VkDAIObjectId&, const VkDAIObjectId&, const VkDAIObjectId&,
                                         const VkAnsiString&);

// The entities with a creator of their own, and the predefined type each
// gets when the record has none.
struct DedicatedCreator {
  EntityId entity;
  ElementCreator create;
  const char* defaultPredefinedType;
};

constexpr DedicatedCreator kDedicatedCreators[] = {
    {kIfcBeam, createIfcBeam, "BEAM"},           {kIfcColumn, createIfcColumn, "COLUMN"},
    {kIfcCurtainWall, createIfcCurtainWall, ""}, {kIfcMember, createIfcMember, "BRACE"},
    {kIfcPlate, createIfcPlate, "NOTDEFINED"},   {kIfcRailing, createIfcRailing, "NOTDEFINED"},
};

// Entities that are never typed by a type object.
constexpr EntityId kUntypedEntities[] = {kIfcSite, kIfcBuildingStorey, kIfcSystem,
                                         kIfcZone, kIfcGroup,          kIfcGrid};
// Type objects that carry the handle of the element they were made for.
constexpr EntityId kTaggedTypeEntities[] = {kIfcFurniture, kIfcMember, kIfcPlate};

bool isOneOf(const VkDAI::Entity* entity, std::span<const EntityId> ids) {
  return entity && std::find(ids.begin(), ids.end(), entity->id()) != ids.end();
}

const DedicatedCreator* findDedicatedCreator(const VkDAI::Entity& entity) {
  const auto found = std::find_if(std::begin(kDedicatedCreators), std::end(kDedicatedCreators),
                                  [&](const DedicatedCreator& row) { return row.entity == entity.id(); });
  return found == std::end(kDedicatedCreators) ? nullptr : found;
}

VkDAIObjectId createTypeObjectByEntity(VkDAI::Model& model, EntityTypeInfo info,
                                       const VkAnsiString& predefinedType, const IdList& propertySets,
                                       const IdList& representationMaps, const VkHvElement* typeElement,
                                       const VkDAI::CompressedGUID& guid) {
  // IFC2X3 has no footing type: the generic product type stands in.
  if (!info.getTypeEntity() && info.getEntity() && info.getEntity()->id() == kIfcFooting) {
    if (exportContext()->isBeforeIfc4()) {
      info = EntityTypeInfo::fromNames(&model, L"IfcFooting", L"IfcTypeProduct", predefinedType);
    } else {
      info.setFromClassName(&model, "IfcFootingType", predefinedType);
    }
  }
  return createGenericType(info, typeElement, guid, &model, propertySets, representationMaps);
}

}  // namespace

VkDAIObjectId createElementForEntity(const EntityTypeInfo& info, VkDAI::Model& model,
                                     const VkHvElement& element, ProductCollector& collector,
                                     const ElementPlacement& placement, const ExtrusionDataPtr& extrusionData,
                                     const VkDAI::CompressedGUID& guid, const VkDAIObjectId& ownerHistory,
                                     const VkDAIObjectId& representation,
                                     const VkDAIObjectId& hostPlacement) {
  const VkDAI::Entity* entity = info.getEntity();
  if (!entity) return VkDAIObjectId();
  // Parts of an assembly are contained through their assembly.
  bool inAssembly = !element.getAssemblyInstanceId().isNull();
  // A part of a host is placed relative to the host that aggregates it.
  const VkDAIObjectId& localPlacement = hostPlacement.isValid() ? hostPlacement : placement.placement;
  VkDAIObjectId product;
  if (const DedicatedCreator* creator = findDedicatedCreator(*entity)) {
    VkAnsiString predefinedType = info.getPredefinedType();
    if (predefinedType.isEmpty()) predefinedType = creator->defaultPredefinedType;
    if (creator->entity == kIfcPlate && hostPlacement.isValid()) inAssembly = true;
    product =
        creator->create(&model, &element, guid, ownerHistory, localPlacement, representation, predefinedType);
    if (creator->entity == kIfcMember && product.isValid()) {
      getExportedElementRegistry().set(element.objectId(), product, &info);
    }
  } else {
    // No explicit predefined type: the record's is written in every schema,
    // so a predefined type the user or the category tables chose is kept.
    product = createGenericElement(info, &model, &element, guid, ownerHistory, localPlacement, representation,
                                   VkAnsiString());
  }
  if (product.isValid()) {
    collector.addProductOnLevel(element.objectId(), product, placement.levelReference(), extrusionData,
                                !inAssembly, nullptr);
  }
  return product;
}

VkDAIObjectId createTypeObjectForEntity(VkDAI::Model& model, const EntityTypeInfo& info,
                                        const VkAnsiString& predefinedType, const IdList& propertySets,
                                        const IdList& representationMaps, const VkHvElement* element,
                                        const VkHvElement* typeElement, VkDAI::CompressedGUID& guid) {
  VkDAIObjectId typeObject;
  try {
    if (isOneOf(info.getEntity(), kUntypedEntities)) return typeObject;
    // Without an element the type keeps the Tag of its type element rather
    // than the text "NULL".
    const VkString tag = element && isOneOf(info.getEntity(), kTaggedTypeEntities)
                             ? getElementHandleText(element)
                             : VkString();
    if (!guid.isValid()) guid = getElementGuid(typeElement);
    typeObject = createTypeObjectByEntity(model, info, predefinedType, propertySets, representationMaps,
                                          typeElement, guid);
    if (!tag.isEmpty() && !typeObject.isNull()) {
      if (const VkIfcInstancePtr instance = openInstance(typeObject)) creator::put(*instance, kTag, tag);
    }
  } catch (const VkError& e) {
    passOnOutOfMemory(e);
    // A type object is an addition to its occurrences: its failure must not
    // cost the element its export, but the user must learn the type is missing.
    const VkHvElement* named = typeElement ? typeElement : element;
    printMessage(L"\nWQ_IfcExport Error exporting the type object of element ID %lld: %ls\n",
                 named ? static_cast<long long>(named->objectId().getHandle()) : -1LL, e.description());
  }
  return typeObject;
}

}  // namespace WQ_IFCEXPORT
