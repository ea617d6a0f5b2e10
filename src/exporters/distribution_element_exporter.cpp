// The distribution element exporter: elements whose class mapping names a
// distribution element (ducts, pipes, cable trays, conduits, fittings,
// accessories, terminals, equipment) and proxies with connectors become one
// product of the mapped entity with a body of its own, typed by one type
// object per type element and class choice, with the material of their
// geometry and the openings their body records; their connectors are
// queued for the connector phase.

#include "exporters/building_element_exporters.h"
#include "exporters/element_connectors.h"
#include "exporters/exporter_registries.h"
#include "exporters/host_exporter_support.h"
#include "exporters/host_openings.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "materials/geometry_material_ids.h"
#include "materials/material_association.h"
#include "representation/body_export_options.h"
#include "representation/product_definition_shapes.h"
#include "run/connector_registries.h"
#include "run/export_state.h"
#include "selection/product_creation.h"
#include "selection/type_object_guid.h"

namespace WQ_IFCEXPORT {

namespace {

// Option LevelOfDetail at or below this gives coarse bodies.
constexpr int kCoarseDistributionDetail = 1;

// The type object of the element's type element for the choice, made once
// per type element and choice; typeHasMaterial tells whether the material of
// the first element of the type went to the type object. Null for an
// element without type element, and when no type object could be made
// (nothing is kept then, so the next element of the type tries again).
VkDAIObjectId distributionType(VkDAI::Model& model, const VkHvElement& element, const EntityTypeInfo& choice,
                               const VkAnsiString& predefinedType, const PlacedNode& geometry,
                               ProductCollector& collector, bool& typeHasMaterial) {
  typeHasMaterial = false;
  const VkRxObjectPtr typeObject = element.getTypeID().openObject();
  if (!typeObject) return VkDAIObjectId();
  const VkSmartPtr<VkHvSymbol> symbol(typeObject.get());
  FamilyTypeDataCache& cache = getFamilyTypeDataCache();
  TypeObjectRecord record = cache.find(symbol->objectId(), false, choice);
  if (record.getTypeId().isValid()) {
    typeHasMaterial = !record.getIds().isEmpty();
    return record.getTypeId();
  }
  const VkHvFamilyInstance* instance = element.isA() == VkHvFamilyInstance::desc()
                                           ? static_cast<const VkHvFamilyInstance*>(&element)
                                           : nullptr;
  VkDAI::CompressedGUID guid = getTypeObjectGuid(instance, symbol.get(), choice);
  const VkDAIObjectId type =
      createTypeObjectForEntity(model, choice, predefinedType, {}, {}, &element, symbol.get(), guid);
  if (type.isNull()) return type;
  collector.addTypeObject(symbol->objectId(), choice, type, {});
  record.setTypeId(type);
  const VkHvObjectId material = getGeometryMaterialIdWithFallbacks(geometry, symbol.get(), &element);
  if (!material.isNull()) {
    record.setIds({material});
    associateMaterialById(&model, type, material);
    typeHasMaterial = true;
  }
  cache.insert(symbol->objectId(), false, choice, record);
  return type;
}

}  // namespace

bool exportDistributionElement(VkDAI::Model& model, const VkHvElement& element,
                               const ElementGeometry& geometry, const EntityTypeInfo& entityType,
                               const VkAnsiString& predefinedType, ProductCollector& collector) {
  BodyExportOptions options(true, kCoarseDistributionDetail);
  ElementPlacement placement = placeHostElement(model, element);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);
  ElementExportRecord record;
  const PlacedNode node = asPlacedNode(geometry);
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      &model, &element, element.getHeaderCategoryId(), node, options, {}, extrusion, record);
  if (shape.isNull()) {
    extrusion->clearOpenings();
    return false;
  }
  bool typeHasMaterial = false;
  const VkDAIObjectId type =
      distributionType(model, element, entityType, predefinedType, node, collector, typeHasMaterial);
  const VkDAIObjectId product =
      createGenericElement(entityType, &model, &element, getElementGuid(&element), getOwnerHistory(),
                           placement.placement, shape, VkAnsiString());
  if (product.isNull()) return true;
  // An element whose type took no material carries its own.
  if (!typeHasMaterial) associateMaterialById(&model, product, getGeometryMaterialId(node, &model, &element));
  collector.addProductOnLevel(element.objectId(), product, placement.levelReference(), extrusion, true,
                              &entityType);
  exportExtrusionDataOpenings(model, product, element, extrusion, nullptr, placement.placement,
                              placement.levelId, collector);
  if (!type.isNull()) addTypeOccurrence(type, product);
  registerElementConnectors(getPortRegistry(), element, product);
  return true;
}

}  // namespace WQ_IFCEXPORT
