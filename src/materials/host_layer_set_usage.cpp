/*
 * Links host products, and their type object, to the material layer set of their element, and
 * reads materials from the compound structure of the element's type. The one-product form forwards
 * to createHostLayerSetUsage, where a builder yields the layer set and each product then takes one
 * branch: its parts, a roof, a plain wall, or a usage placed by usagePlacement. Plain links go
 * through associateMaterialInstance, usages into the map of the usage key cache. A product's
 * aggregation must be in place before the call, because the branch is chosen by reading it back.
 */
#include "materials/host_layer_set_usage.h"

#include <optional>
#include <utility>

#include "hv/vk_hv_host_obj.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "materials/material_association.h"
#include "materials/material_caches.h"
#include "materials/material_layer_sets.h"
#include "materials/material_usages.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/level_instance_registry.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

constexpr int kPositive = 0;
constexpr int kNegative = 1;

struct UsagePlacement {
  int sense;
  double offset;
};

// Walls sit on their location line, their layers running from the exterior
// (negative) side unless flipped; floors run up, ceilings down; any other
// host runs negative from a negative zero, which its usage key prints.
UsagePlacement usagePlacement(const VkHvElement& element) {
  if (const auto* wall = dynamic_cast<const VkHvVWall*>(&element)) {
    const double wallWidth =
        getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, wall->getTotalLayersWidth());
    const bool hasAxis = wall->getLocationCurve() != nullptr;
    // Half the layer width carries the set from the location line to a face. A scaled width of 300
    // gives the negative sense with offset 150; a flipped wall gives the positive sense with -150.
    // The flip counts only when the wall has a location curve.
    if (hasAxis && wall->getIsFlipped()) return {kPositive, -wallWidth / 2.0};
    return {kNegative, wallWidth / 2.0};
  }
  if (element.isKindOf(VkHvFloor::desc())) return {kPositive, 0.0};
  if (element.isKindOf(VkHvCeiling::desc())) return {kNegative, 0.0};
  // Negative zero compares equal to 0.0 but prints with its sign, so a plain 0.0 here would change
  // the key text.
  return {kNegative, -0.0};
}

// The parts of a product aggregated by exactly one relation.
VkArray<VkDAIObjectId> aggregatedParts(const VkDAIObjectId& product) {
  // Several relations, or a single one of another kind, give an empty list, and the caller then
  // treats the product as undivided.
  const VkArray<VkDAIObjectId> relations = getIsDecomposedBy(product);
  if (relations.size() != 1 || !isInstanceKindOf(relations[0], kIfcRelAggregates)) return {};
  return readIdListAttribute(*openInstance(relations[0]), kRelatedObjects);
}

// Subtypes do not match, unlike with isInstanceKindOf: an IfcWallStandardCase is not exactly an
// IfcWall, so it passes the plain wall branch and reaches the usage.
bool isExactly(const VkDAIObjectId& instance, EntityId entity) {
  const VkDAI::Entity* definition = getInstanceEntity(instance);
  return definition && definition->id() == entity;
}

// Null when the type does not open or is no host type. The kind is tested before the cast, so
// another kind of type ends in null here and not in an exception.
VkSmartPtr<VkHvCompoundStructure> typeStructure(const VkHvElement& element) {
  const VkSmartPtr<VkHvElement> type = element.getTypeID().openAs<VkHvElement>();
  if (!type || !type->isKindOf(VkHvHostObjAttr::desc())) return VkSmartPtr<VkHvCompoundStructure>();
  return VkSmartPtr<VkHvCompoundStructure>(VkSmartPtr<VkHvHostObjAttr>(type.get())->getCompoundStructure());
}

}  // namespace

bool createHostLayerSetUsage(VkDAI::Model* model, const VkHvElement* element,
                             std::span<const VkDAIObjectId> products, const PlacedNode* geometry,
                             ProductCollector* collector, const VkHvObjectId& level, int direction,
                             bool generalBody, const VkDAIObjectId* typeObject) {
  if (!element || products.empty()) return true;
  const ExportContext& context = *exportContext();
  const bool referenceView = context.isIfc4ReferenceView();
  MaterialLayerSetBuilder builder(model, element, collector, geometry);
  const VkDAIObjectId layerSet = builder.getLayerSet();
  const VkArray<LayerRecord> layers = builder.getLayers();
  // This stands before the null check of the layer set, so a floor or ceiling without a layer set
  // still gets the materials of its layers.
  if (generalBody && element->isKindOf(VkHvCeilingAndFloor::desc()) && !layers.isEmpty() && !referenceView) {
    VkArray<VkHvObjectId> materials;
    for (const LayerRecord& layer : std::as_const(layers)) materials.append(layer.getMaterialId());
    for (const VkDAIObjectId& product : products) associateDistinctMaterials(model, product, materials);
  }
  // Leaving here also skips the level registration in the loop below.
  if (layerSet.isNull()) return true;
  const VkDAIObjectId type = typeObject ? *typeObject : VkDAIObjectId();
  const auto associateWithTypeOr = [&](const VkDAIObjectId& product) {
    associateMaterialInstance(type.isNull() ? product : type, layerSet);
  };
  // A single material has no layers to place, so it goes unchanged to the type and to each
  // product; associateMaterialInstance ignores the null ones.
  if (isInstanceKindOf(layerSet, kIfcMaterial)) {
    associateMaterialInstance(type, layerSet);
    for (const VkDAIObjectId& product : products) associateMaterialInstance(product, layerSet);
    return true;
  }

  // Created for the first product that needs it and then shared: sense and offset depend on the
  // element alone, so they are the same for each product.
  std::optional<VkDAIObjectId> usage;
  for (const VkDAIObjectId& product : products) {
    if (product.isNull()) continue;
    registerElementInstanceForLevel(product, element->objectId(), level);
    // In the reference view a general body does not stop here and takes the layer set as other
    // bodies do.
    if (generalBody && !referenceView) continue;
    const VkArray<VkDAIObjectId> parts = aggregatedParts(product);
    // With parts, neither the whole product nor the type object is linked, only the parts.
    if (!parts.isEmpty()) {
      for (const VkDAIObjectId& part : parts) associateMaterialInstance(part, layerSet);
    } else if (isInstanceKindOf(product, kIfcRoof)) {
      if (!builder.getThickestLayerMaterial().isNull()) associateWithTypeOr(product);
    } else if (isExactly(product, kIfcWall) && !context.isIfc4()) {
      associateWithTypeOr(product);
    } else {
      // Repeated for each product that gets here; a null type makes it do nothing.
      associateMaterialInstance(type, layerSet);
      if (referenceView) {
        associateMaterialInstance(product, layerSet);
        continue;
      }
      if (!usage) {
        const UsagePlacement placement = usagePlacement(*element);
        usage =
            getOrCreateMaterialLayerSetUsage(model, layerSet, direction, placement.sense, placement.offset);
      }
      addMaterialAssociation(getMaterialUsageKeyCache().usages(), *usage, product);
    }
  }
  return true;
}

bool assignMaterialLayerSetUsage(VkDAI::Model* model, const VkHvElement* element,
                                 const VkDAIObjectId& product, const PlacedNode* geometry,
                                 ProductCollector* collector, const VkHvObjectId& level, int direction,
                                 bool generalBody, const VkDAIObjectId* typeObject) {
  // The product itself, not a list made for it: every host element passes one.
  return createHostLayerSetUsage(model, element, std::span(&product, 1), geometry, collector, level,
                                 direction, generalBody, typeObject);
}

VkHvObjectId getHostObjectMaterialId(const VkHvElement& element) {
  if (element.getTypeID().isNull()) return VkHvObjectId();
  const VkSmartPtr<VkHvCompoundStructure> structure = typeStructure(element);
  if (!structure) return VkHvObjectId();
  // A structure without layers counts like a first layer without material: both fall back to the
  // category.
  const VkHvObjectId first = structure->getNumLayers() > 0 ? structure->getMaterialId(0) : VkHvObjectId();
  return first.isNull() ? getCategoryMaterialId(element) : first;
}

std::set<VkHvObjectId> getFinishLayerMaterialIds(const VkHvElement& element) {
  VkRxObjectPtr opened;
  const VkResult result = element.getTypeID().openObject(opened);
  if (result != eOk) {
    throw VkError_WithId(result, static_cast<std::uint64_t>(element.getTypeID().getHandle()),
                         L"the type of a host object does not open");
  }
  const VkSmartPtr<VkHvHostObjAttr> type(opened.get());
  const VkHvObjectId categoryMaterial = getCategoryMaterialId(element);
  std::set<VkHvObjectId> materials;
  const VkHvCompoundStructure* structure = type->getCompoundStructure();
  if (!structure) return materials;
  for (const VkHvCompoundStructureLayer& layer : structure->getLayers()) {
    const int function = layer.getLayerFunction();
    if (function != VkHvCompoundStructureLayer::kFinish1 && function != VkHvCompoundStructureLayer::kFinish2)
      continue;
    const VkHvObjectId material = structure->getMaterialId(layer.getLayerId());
    if (!material.isNull()) {
      // The set keeps a material once however many finish layers share it. A layer with neither
      // its own nor a category material adds nothing.
      materials.insert(material);
    } else if (!categoryMaterial.isNull()) {
      materials.insert(categoryMaterial);
    }
  }
  return materials;
}

}  // namespace WQ_IFCEXPORT
