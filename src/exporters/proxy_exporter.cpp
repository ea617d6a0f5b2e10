/*
 * Turns an element into an IFC product by trying several ways in turn, each reporting failure with
 * false or a null id so that the next can run. exportGenericElement first tries to reuse a
 * symbol's body through a shared type object, then the exporter of the mapped class, then
 * createProxyElement, which builds a body for this element alone; exportProxyElement goes straight
 * to that last way. Symbol bodies are shared through the family type data cache, keyed by symbol
 * and entity type, so only the first element of a symbol pays for building one. Finished products
 * are handed to the ProductCollector and linked to their materials and, where there is one, their
 * type object.
 */
#include "exporters/proxy_exporter.h"

#include "exporters/building_element_exporters.h"
#include "exporters/element_connectors.h"
#include "exporters/element_materials.h"
#include "exporters/exporter_registries.h"
#include "exporters/family_instance_export.h"
#include "exporters/family_type_objects.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_family_instance.h"
#include "ifc/class_names.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_representation.h"
#include "ifc/global_id.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_error.h"
#include "materials/material_association.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "placement/placement_matrices.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/product_definition_shapes.h"
#include "run/connector_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"
#include "selection/product_creation.h"
#include "selection/type_object_guid.h"

namespace WQ_IFCEXPORT {

namespace {

// A null entity counts as not excluded, so callers need not test for it first.
bool isExcluded(const VkDAI::Entity* entity) {
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

bool isProxyChoice(const EntityTypeInfo& entityType) {
  return isEntityNamed(entityType.getEntity(), "IfcBuildingElementProxy") ||
         isEntityNamed(entityType.getTypeEntity(), "IfcBuildingElementProxyType");
}

// The symbol's body as the representation map of a new type object; false
// (nothing to cache) when the body cannot serve as a map.
bool buildSymbolType(VkDAI::Model& model, const VkHvElement& element, const VkHvSymbol& symbol,
                     const VkSmartPtr<VkHvGElement>& symbolGeometry, const EntityTypeInfo& entityType,
                     ProductCollector& collector, TypeObjectRecord& record, ElementExportRecord& body) {
  const ExtrusionDataPtr& extrusion = record.getExtrusionCreationData();
  // The placement starts from null ids, tied to no host, so that the matrix read back from it
  // below describes the symbol's body alone and not the place of the element that happened to come
  // first.
  extrusion->setLocalPlacement(createLocalPlacement(&model, VkDAIObjectId(), VkDAIObjectId()));
  // The identity matrix keeps the body in the symbol's own coordinates; each instance adds its own
  // transform later.
  const VkArray<PlacedNode> nodes{PlacedNode{VkSmartPtr<VkHvGNode>(symbolGeometry.get()), VkGeMatrix3d()}};
  body = createBodyRepresentation(&model, &element, VkHvObjectId(), nodes, BodyExportOptions(false, 1),
                                  extrusion, nullptr, VkString());
  record.appendIds(body.getMaterialIds());
  // Openings rule the body out because IFC voids an element occurrence, not a type, so a shared
  // map could not carry them.
  if (!body.getRepresentationId().isValid() || !extrusion->getOpenings().isEmpty()) return false;
  record.setTransform(getPlacementMatrixInModelUnits(extrusion->getLocalPlacement()));
  VkArray<VkDAIObjectId> propertySets;
  const VkDAIObjectId typeObject =
      createFamilyType(model, record, DoorWindowTypeInfo(), {body.getRepresentationId()}, {VkGeMatrix3d()},
                       {}, element, symbol, symbol, false, false, entityType, propertySets);
  // A missing type object is no failure here: the function still returns true, and the caller then
  // tests whether the record has any ids to map.
  if (typeObject.isValid()) {
    collector.addTypeOccurrences(symbol.objectId(), entityType, typeObject, propertySets);
    record.setTypeId(typeObject);
    exportElementMaterials(&model, body, &element, &symbol, nodes[0], typeObject, record);
  }
  return true;
}

}  // namespace

bool exportMappedSymbolInstance(VkDAI::Model& model, const VkHvElement& element,
                                const ElementGeometry& geometry, EntityTypeInfo entityType,
                                ProductCollector& collector) {
  const VkSmartPtr<VkHvGInstance> instance = findSingleGeometryInstance(geometry.geometry);
  if (!instance) return false;
  const VkHvInstInfoBase& info = *instance->getInstanceInfo();
  // From here to the geometry test, anything that is not a plain symbol instance returns false
  // before something is written, leaving the element to the caller's next way.
  if (info.getSymbolId().isNull()) return false;
  const VkRxObjectPtr object = info.getSymbolId().openObject();
  if (!object || !object->isKindOf(VkHvSymbol::desc())) return false;
  const VkHvSymbol& symbol = static_cast<const VkHvSymbol&>(*object);
  const VkSmartPtr<VkHvGElement> symbolGeometry = symbol.getGeometry(makeGeometryOptions());
  if (!symbolGeometry || symbolGeometry->isA() != VkHvGElement::desc()) return false;
  const VkHvObjectId category = element.getHeaderCategoryId();

  FamilyTypeDataCache& cache = getFamilyTypeDataCache();
  TypeObjectRecord record = cache.find(symbol.objectId(), false, entityType);
  ElementExportRecord body;
  // A cache hit already has ids. The distinction matters again for the bounding box, because body
  // is filled only when the symbol is built in this call.
  const bool builtHere = !record.hasIds();
  // A failed build returns before the insert below, so no unusable record enters the cache and the
  // next element of the symbol tries again.
  if (builtHere &&
      !buildSymbolType(model, element, symbol, symbolGeometry, entityType, collector, record, body))
    return false;
  if (!record.hasIds()) return false;
  cache.insert(symbol.objectId(), false, entityType, record);

  VkGeMatrix3d transform = info.getTrf();
  // Applies the record's transform first and the instance's second. With a record offset of
  // (0,0,2) and an instance at (5,0,0), the product lands at (5,0,2).
  transform.postMultBy(record.getTransform());
  VkArray<VkDAIObjectId> representations =
      buildMappedRepresentations(model, element, category, record, VkGeVector3d());
  if (representations.isEmpty()) return false;
  // The element's geometry is not in the product's coordinates, so the box needs the inverse of
  // the transform that places the product. For a body built in this call, the move made while
  // building it is undone as well.
  VkGeMatrix3d toProduct = transform.inverse();
  if (builtHere) toProduct.preMultBy(undoBodyMove(body.getTransform()));
  const VkDAIObjectId box =
      createBoundingBoxRepresentation(&model, VkSmartPtr<VkHvGNode>(geometry.geometry.get()), toProduct);
  if (box.isValid()) representations.append(box);

  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);
  const ElementPlacement placement = ElementPlacement::fromElementLevel(&model, element, &transform, nullptr);
  // These views need a body on every product: without one the element is
  // left to the caller's other ways.
  const ExportContext& context = *exportContext();
  if (!shape.isValid() && (context.isCoordinationView2() || context.isIfc4ReferenceView())) return false;

  const VkDAI::CompressedGUID guid = getElementGuid(&element);
  const VkDAIObjectId product =
      isProxyChoice(entityType)
          ? createIfcBuildingElementProxy(&model, &element, guid, getOwnerHistory(), placement.placement,
                                          shape, entityType.getPredefinedType())
          : createGenericElement(entityType, &model, &element, guid, getOwnerHistory(), placement.placement,
                                 shape, entityType.getPredefinedType());
  // No product (a choice of an entity that cannot be instantiated): the
  // element is not handled here and the caller's other ways run.
  if (!product.isValid()) return false;
  // The flag after the extrusion data is true only for an element outside an assembly.
  collector.addProductOnLevel(element.objectId(), product, placement.levelReference(),
                              record.getExtrusionCreationData(), element.getAssemblyInstanceId().isNull(),
                              &entityType);
  // Done only once a valid product exists, since the registry ties the element's connectors to
  // that product.
  if (isDistributionElementEntity(entityType) || isProxyWithConnectors(element, entityType))
    registerElementConnectors(getPortRegistry(), element, product);
  getInstanceElementMap()[product] = element.objectId();
  associateOccurrenceMaterials(&model, element, symbol.objectId(), false, product, body, record.getIds());
  if (record.getTypeId().isValid()) addTypeOccurrence(record.getTypeId(), product);
  return true;
}

VkDAIObjectId createProxyElement(VkDAI::Model& model, const VkHvElement& element,
                                 const ElementGeometry& geometry, ProductCollector& collector,
                                 const EntityTypeInfo& givenType) {
  if (!geometry.geometry) return VkDAIObjectId();
  EntityTypeInfo entityType = givenType;
  // A null choice becomes a proxy but keeps the predefined type it came with. This precedes the
  // exclusion test, so that excluding proxies also stops elements without a mapped class.
  if (entityType.isNull())
    entityType.setFromClassName(&model, "IfcBuildingElementProxy", entityType.getPredefinedType());
  if (isExcluded(entityType.getEntity())) return VkDAIObjectId();

  VkDAIObjectId container;
  getSpatialContainerOverride(element, container);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, element, nullptr, nullptr, VkHvObjectId(), container);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // The body builder and the product creation share this extrusion data, so a placement adjusted
  // while the body is built, which the options below allow, reaches the product through it.
  extrusion->setLocalPlacement(placement.placement);
  const PlacedNode node{VkSmartPtr<VkHvGNode>(geometry.geometry.get()), geometry.transform};
  BodyExportOptions options(true, 1);
  options.setAdjustPlacement(true);
  ElementExportRecord body;
  const VkDAIObjectId shape = createHostProductDefinitionShape(
      &model, &element, element.getHeaderCategoryId(), node, options, {}, extrusion, body);
  if (!shape.isValid()) {
    // Without a shape no product follows, so openings gathered while building have nothing to cut
    // and are dropped.
    extrusion->clearOpenings();
    return VkDAIObjectId();
  }
  const VkDAIObjectId product =
      createElementForEntity(entityType, model, element, collector, placement, extrusion,
                             getElementGuid(&element), getOwnerHistory(), shape, VkDAIObjectId());
  if (!product.isValid()) return product;
  // The product carries the materials of its body's items, else of its
  // geometry and its element.
  TypeObjectRecord noType;
  exportElementMaterials(&model, body, &element, &element, node, product, noType);
  // A class without a type entity ends here, with a product that has no type object.
  if (!entityType.getTypeEntity()) return product;

  VkDAIObjectId typeObject;
  if (element.isKindOf(VkHvFamilyInstance::desc())) {
    const auto& instance = static_cast<const VkHvFamilyInstance&>(element);
    if (!instance.getFamilySymbolId().isNull()) {
      VkRxObjectPtr object;
      const VkResult opened = instance.getFamilySymbolId().openObject(object);
      // A symbol id that is set but cannot be opened is an error here, whereas
      // exportMappedSymbolInstance merely gives up on its way and returns false.
      if (opened != eOk) throw VkError(opened);
      if (!object->isKindOf(VkHvFamilySymbol::desc()))
        throw VkError_NotThatKindOfClass(object->isA(), VkHvFamilySymbol::desc());
      const auto& symbol = static_cast<const VkHvFamilySymbol&>(*object);
      VkDAI::CompressedGUID guid = getTypeObjectGuid(&instance, &element, entityType);
      typeObject = createTypeObjectForEntity(model, entityType, entityType.getPredefinedType(), {}, {},
                                             &element, &symbol, guid);
      if (typeObject.isValid()) collector.addTypeObject(symbol.objectId(), entityType, typeObject, {});
    }
  }
  // Reached without a type object when the element is no family instance, has no symbol, or its
  // symbol gave none; the type then comes from the element itself.
  if (!typeObject.isValid()) typeObject = getOrCreateElementType(element, entityType, &model, collector);
  if (typeObject.isValid()) addTypeOccurrence(typeObject, product);
  return product;
}

bool exportProxyElement(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                        ProductCollector& collector, const EntityTypeInfo& entityType) {
  if (!geometry.geometry) return false;
  // Names the type entity along with the proxy class, because createProxyElement makes a type
  // object only when a type entity is present.
  const EntityTypeInfo choice = entityType.isNull()
                                    ? EntityTypeInfo::fromNames(&model, L"IfcBuildingElementProxy",
                                                                L"IfcBuildingElementProxyType", "NOTDEFINED")
                                    : entityType;
  return createProxyElement(model, element, geometry, collector, choice).isValid();
}

bool exportGenericElement(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                          ProductCollector& collector) {
  VkAnsiString predefinedType;
  const EntityTypeInfo entityType = getElementEntityTypeAsProduct(model, element, predefinedType);
  // Some choices may carry only a type entity; testing that one instead lets an exclusion still
  // apply to them.
  const VkDAI::Entity* tested = entityType.getEntity() ? entityType.getEntity() : entityType.getTypeEntity();
  // Tested ahead of all three ways, so an excluded element writes nothing, not even a shared type
  // object.
  if (isExcluded(tested)) return false;
  // The order matters: the shared symbol body comes first, and a body of the element's own is
  // built only when both other ways decline.
  if (exportMappedSymbolInstance(model, element, geometry, entityType, collector)) return true;
  if (exportByMappedEntity(model, element, geometry, entityType, predefinedType, collector)) return true;
  return createProxyElement(model, element, geometry, collector, entityType).isValid();
}

bool rxValueToAnsiString(const VkRxValue& value, VkAnsiString& text) {
  // Converts into a local first, so that a failed conversion cannot leave the caller's text half
  // changed.
  VkAnsiString converted;
  if (!value.getValue(converted)) return false;
  text = converted;
  return true;
}

}  // namespace WQ_IFCEXPORT
