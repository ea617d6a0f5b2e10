/*
 * Exports floors, mapped slabs and footings along one common path: place the element, build its
 * body, create the product, hand it to the collector, attach type and material, and write the
 * openings last. The extrusion data is created before the body, passed into the building of it and
 * read again for the openings, so that order has to be kept. A missing shape or product ends the
 * export before anything reaches the collector.
 */
#include "exporters/floor_slab_exporter.h"

#include <cmath>

#include "exporters/host_exporter_support.h"
#include "exporters/host_openings.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "materials/geometry_material_ids.h"
#include "materials/host_layer_set_usage.h"
#include "materials/material_association.h"
#include "representation/body_export_options.h"
#include "representation/product_definition_shapes.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

// Option LevelOfDetail at or below these gives coarse bodies.
constexpr int kCoarseFloorDetail = 3;
constexpr int kCoarseFootingDetail = 1;
// Extrusions of host elements are looked for along Z only.
constexpr std::uint32_t kZAxisOnly = 4;

// A null entity counts as not excluded, so a class the schema does not know is not stopped here.
bool isExcluded(const VkDAI::Entity* entity) {
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// Entities that are no slab keep an empty predefined type rather than FLOOR.
bool takesFloorType(const EntityTypeInfo& choice) {
  // Without an entity the element is treated as a slab. The names are compared without regard to
  // case and must match in full.
  const VkDAI::Entity* entity = choice.getEntity();
  if (!entity) return true;
  for (const char* other : {"IfcFooting", "IfcCovering", "IfcRamp"})
    if (entity->name().iEquals(other)) return false;
  return true;
}

// The product definition shape of a floor, slab or footing, built with the
// extrusion record; null when the geometry gives none, and then the record's
// opening loops are dropped, since no body will cut them.
VkDAIObjectId createHostBody(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                             BodyExportOptions options, const ExtrusionDataPtr& extrusion,
                             ElementExportRecord& record) {
  const VkDAIObjectId shape =
      createHostProductDefinitionShape(&model, &element, element.getHeaderCategoryId(),
                                       asPlacedNode(geometry), options, {}, extrusion, record);
  if (shape.isNull()) extrusion->clearOpenings();
  return shape;
}

// The options are taken by value, so the caller's are not changed and a temporary can be passed
// straight in.
BodyExportOptions adjustingPlacement(BodyExportOptions options) {
  options.setAdjustPlacement(true);
  return options;
}

}  // namespace

void exportFloor(VkDAI::Model& model, const VkHvCeilingAndFloor& floor, const ElementGeometry& geometry,
                 ProductCollector& collector) {
  if (!geometry.geometry) return;
  VkAnsiString mappedType;
  const EntityTypeInfo choice = getElementEntityTypeAsProduct(model, floor, mappedType);
  // When the choice names no entity, the exclusion is decided by its type entity instead.
  if (isExcluded(choice.getEntity() ? choice.getEntity() : choice.getTypeEntity())) return;

  ElementPlacement placement = placeHostElement(model, floor);
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // The restriction has to be in place before createHostBody, which passes this object on to the
  // building of the body.
  extrusion->setPossibleExtrusionAxes(kZAxisOnly);
  ElementExportRecord record;
  const VkDAIObjectId shape =
      createHostBody(model, floor, geometry, adjustingPlacement(BodyExportOptions(true, kCoarseFloorDetail)),
                     extrusion, record);
  // The product is created only for a floor that has a shape, so a floor without one has no entry
  // in the collector, no type and no openings.
  if (shape.isNull()) return;
  // A floor mapped to IfcCovering passes an empty string here, while one mapped to IfcSlab passes
  // FLOOR.
  const VkAnsiString predefinedType = takesFloorType(choice) ? VkAnsiString("FLOOR") : VkAnsiString();
  const VkDAIObjectId product =
      createGenericElement(choice, &model, &floor, getElementGuid(&floor), ownerHistory, placement.placement,
                           shape, predefinedType);
  if (product.isNull()) return;
  collector.addProductOnLevel(floor.objectId(), product, placement.levelReference(), extrusion, true,
                              &choice);
  addToElementType(model, floor, choice, product, collector);
  const PlacedNode node = asPlacedNode(geometry);
  // Whether the body is faceted is asked of the record that createHostBody was given, so this
  // cannot move ahead of the body.
  assignMaterialLayerSetUsage(&model, &floor, product, &node, &collector, VkHvObjectId(), kLayerAxis3,
                              isFacetedBody(record), nullptr);
  // Shafts and other elements that cut the floor void it, and so do the
  // openings drawn into it (a stair opening); those are numbered after the
  // cutting elements, whose openings keep their GlobalIds.
  int cuts = 0;
  // The same counter goes into both calls, which makes their order part of the numbering: swapping
  // them would renumber the openings and change their GlobalIds.
  exportCuttingElementOpenings(model, product, floor, extrusion->getScaledLength(), placement.levelId,
                               placement.placement, collector, cuts);
  exportHostedOpeningElements(model, product, floor, extrusion->getScaledLength(), placement.levelId,
                              placement.placement, collector, cuts);
}

// The product is an IfcSlab whatever class the element itself maps to; the caller chooses only the
// predefined type, and FLOOR stands in when it gives none.
void exportMappedSlab(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                      const VkAnsiString& predefinedType, ProductCollector& collector) {
  if (!geometry.geometry) return;
  ElementPlacement placement = placeHostElement(model, element);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // The extrusion data carries the placement from here on, and the openings at the end take it
  // from there.
  extrusion->setLocalPlacement(placement.placement);
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  ElementExportRecord record;
  const VkDAIObjectId shape = createHostBody(model, element, geometry,
                                             BodyExportOptions(true, kCoarseFloorDetail), extrusion, record);
  if (shape.isNull()) return;
  const VkAnsiString slabType = predefinedTypeOr(predefinedType, "FLOOR");
  const VkDAIObjectId slab = createIfcSlab(&model, &element, getElementGuid(&element), ownerHistory,
                                           placement.placement, shape, slabType);
  if (slab.isNull()) return;
  collector.addProductOnLevel(element.objectId(), slab, placement.levelReference(), extrusion, true, nullptr);
  // The type is described with the same slabType as the slab, so that occurrence and type do not
  // contradict each other.
  const EntityTypeInfo choice = EntityTypeInfo::fromNames(&model, L"IfcSlab", L"IfcSlabType", slabType);
  const VkDAIObjectId type = addToElementType(model, element, choice, slab, collector);
  const PlacedNode node = asPlacedNode(geometry);
  // Host objects have layers and get a layer set usage. A family instance gets a single material,
  // put on the type when there is one and on the slab otherwise. Elements of other kinds get no
  // material here.
  if (element.isKindOf(VkHvHostObj::desc())) {
    assignMaterialLayerSetUsage(&model, &element, slab, &node, &collector, VkHvObjectId(), kLayerAxis3,
                                isFacetedBody(record), &type);
  } else if (element.isKindOf(VkHvFamilyInstance::desc())) {
    associateMaterialById(&model, type.isNull() ? slab : type, getGeometryMaterialId(node, &model, &element));
  }
  // The openings need the finished slab to void, and they are placed relative to the placement
  // held by the extrusion data.
  exportExtrusionDataOpenings(model, slab, element, extrusion, nullptr, extrusion->getLocalPlacement(),
                              placement.levelId, collector);
}

void exportContinuousFooting(VkDAI::Model& model, const VkHvContFooting& footing,
                             const ElementGeometry& geometry, ProductCollector& collector) {
  exportFooting(model, footing, geometry, "STRIP_FOOTING", collector);
}

void exportFooting(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                   const VkAnsiString& predefinedType, ProductCollector& collector) {
  // The class is fixed, so the exclusion can be asked first, before a placement is written for a
  // footing that is not wanted.
  if (isExcluded(model.getEntityDefinition("IfcFooting"))) return;
  ElementPlacement placement = placeHostElement(model, element);
  ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);
  ElementExportRecord record;
  const VkDAIObjectId shape =
      createHostBody(model, element, geometry,
                     adjustingPlacement(BodyExportOptions(true, kCoarseFootingDetail)), extrusion, record);
  if (shape.isNull()) return;
  // An unspecified footing becomes NOTDEFINED. The resolved value goes into both the type choice
  // and the product below, which keeps them alike.
  const VkAnsiString footingType = predefinedTypeOr(predefinedType, "NOTDEFINED");
  EntityTypeInfo choice;
  choice.setFromClassName(&model, "IfcFooting", footingType);
  // The placement is read back from the extrusion data after the body is built, because the body
  // was requested with placement adjustment on. The openings below read the same one, so footing
  // and openings share one placement.
  const VkDAIObjectId footing =
      createIfcFooting(&model, &element, getElementGuid(&element), getOwnerHistory(),
                       extrusion->getLocalPlacement(), shape, footingType);
  if (footing.isNull()) return;
  // Without a type entity in the choice the footing is written with no type object, and the steps
  // after this go on as usual.
  if (choice.getTypeEntity()) addToElementType(model, element, choice, footing, collector);
  // The material is attached to the footing itself, even when it has a type.
  associateMaterialById(&model, footing, getGeometryMaterialId(asPlacedNode(geometry), &model, &element));
  collector.addProductOnLevel(element.objectId(), footing, placement.levelReference(), extrusion, true,
                              &choice);
  exportExtrusionDataOpenings(model, footing, element, extrusion, nullptr, extrusion->getLocalPlacement(),
                              placement.levelId, collector);
}

}  // namespace WQ_IFCEXPORT
