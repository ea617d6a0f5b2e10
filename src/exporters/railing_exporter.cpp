// Railings. The dispatcher meets a railing twice: the first meeting records
// it and its rails and supports (which the family-instance path then leaves
// alone); the cached-railing pass of the group phase writes it, when every
// stair and ramp that might host it is already written. One IfcRailing
// carries the body of the railing, its rails and their supports; a railing
// on an exported stair or ramp is placed on it, aggregated under it and
// copied onto each further storey the host stands on.

#include "exporters/ramp_exporter.h"
#include "exporters/stair_grid_port_exporters.h"
#include "exporters/stair_type_analysis.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "geometry/instance_symbol_geometry.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/entity_type_info.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/placement_attributes.h"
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
#include "representation/representation_materials.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The whole geometry of an element; any other mode takes one storey of it.
constexpr int kWholeGeometry = 1;
constexpr int kOneStorey = 0;

bool isRailingExcluded(const VkDAI::Model& model) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcRailing");
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// The geometry of an element as the mode asks; a null node when it has none.
PlacedGroup symbolGeometryOf(const VkHvElement& element, int mode) {
  const VkSmartPtr<VkHvGElement> geometry = element.getGeometry(makeGeometryOptions());
  if (geometry && geometry->isA() != VkHvGElement::desc())
    throw VkError_NotThatKindOfClass(geometry->isA(), VkHvGElement::desc());
  return getInstanceSymbolGeometry(PlacedGroup{geometry, VkGeMatrix3d()}, mode);
}

// The solids and meshes of the railing, its rails and their supports.
SolidsAndMeshes railingParts(const VkHvBaseRailing& railing, const PlacedGroup& symbolGeometry, int mode) {
  SolidsAndMeshes parts = collectSolidsAndMeshes(symbolGeometry);
  for (const VkHvObjectId& id : getRailAndSupportIds(railing)) {
    const VkRxObjectPtr object = id.openObject();
    if (!object) continue;
    if (!object->isKindOf(VkHvElement::desc()))
      throw VkError_NotThatKindOfClass(object->isA(), VkHvElement::desc());
    const PlacedGroup partGeometry = symbolGeometryOf(static_cast<const VkHvElement&>(*object), mode);
    if (!partGeometry.node) continue;
    const SolidsAndMeshes more = collectSolidsAndMeshes(partGeometry);
    for (const PlacedSolid& solid : more.solids()) parts.appendSolid(solid);
    for (const PlacedMesh& mesh : more.meshes()) parts.appendMesh(mesh);
  }
  return parts;
}

// The copy of the railing on the host's further container i: its placement
// on the container's as the railing's on the host's first, its own shape and
// a GlobalId named after the railing and i.
VkDAIObjectId createRailingCopy(VkDAI::Model& model, const VkHvBaseRailing& railing,
                                const VkDAIObjectId& containerPlacement, const VkDAIObjectId& product, int i,
                                const VkAnsiString& predefinedType) {
  const VkDAIObjectId placement =
      createIfcLocalPlacement(&model, containerPlacement, getRelativePlacement(getObjectPlacement(product)));
  const VkDAIObjectId shape = copyProductDefinitionShape(&model, getProductRepresentation(product));
  const VkDAI::CompressedGUID guid = resolveGuidSource(
      makeInstanceScopedGuidSource("IfcRailing", VkAnsiString::formatted("%d", i), product));
  return createIfcRailing(&model, &railing, guid, getOwnerHistory(), placement, shape, predefinedType);
}

void createRailing(VkDAI::Model& model, const VkHvBaseRailing& railing, const PlacedGroup& symbolGeometry,
                   int mode, const VkAnsiString& predefinedType, ProductCollector& collector) {
  if (isRailingExcluded(model)) return;
  VkDAIObjectId container;
  getSpatialContainerOverride(railing, container);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, railing, nullptr, nullptr, VkHvObjectId(), container);
  ElementPartsRecord* host = getStairRampPartRegistry().find(getRailingHost(railing));
  VkDAIObjectId railingPlacement = placement.placement;
  VkGeMatrix3d boxMatrix;
  if (host) {
    // Placed on the host where it stands.
    const VkDAIObjectId hostPlacement = host->placements()[0];
    boxMatrix = getPlacementMatrixRelativeTo(hostPlacement, railingPlacement).inverse();
    const VkGePoint3d origin = boxMatrix.getCsOrigin();
    const VkGeVector3d zAxis = boxMatrix.getCsZAxis();
    const VkGeVector3d xAxis = boxMatrix.getCsXAxis();
    railingPlacement = createLocalPlacementAt(&model, hostPlacement, &origin, &zAxis, &xAxis);
  }
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(railingPlacement);

  const SolidsAndMeshes parts = railingParts(railing, symbolGeometry, mode);
  const BodyExportOptions options(true, 3);
  const ElementExportRecord body =
      parts.solids().isEmpty() && parts.meshes().isEmpty()
          ? createBodyRepresentationByStyle(&model, &railing, VkHvObjectId(), symbolGeometry.asNode(),
                                            options, extrusion)
          : createBodyRepresentationFromSolidsAndMeshes(&model, &railing, VkHvObjectId(), parts.solids(),
                                                        parts.meshes(), options, extrusion);
  if (!body.getRepresentationId().isValid()) {
    extrusion->clearOpenings();
    return;
  }

  VkArray<VkDAIObjectId> representations{body.getRepresentationId()};
  const VkGeMatrix3d toBody = undoBodyMove(body.getTransform());
  const VkDAIObjectId box = createBoundingBoxRepresentationForSolidsAndMeshes(
      &model, parts.solids(), parts.meshes(), boxMatrix * toBody);
  if (box.isValid()) representations.append(box);
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);

  const VkDAIObjectId product =
      createIfcRailing(&model, &railing, getElementGuid(&railing), getOwnerHistory(),
                       extrusion->getLocalPlacement(), shape, predefinedType);
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, "IfcRailing", predefinedType);
  collector.addProductOnLevel(railing.objectId(), product, placement.levelReference(), extrusion, !host,
                              &entityType);
  associateRepresentationMaterials(&model, &railing, product, body.styledItems());
  if (!host) return;
  host->addPart(0, product);
  const VkArray<VkDAIObjectId> containerPlacements = host->placements();
  for (unsigned i = 1; i < containerPlacements.size(); ++i) {
    if (containerPlacements[i].isNull()) continue;
    const VkDAIObjectId copy = createRailingCopy(model, railing, containerPlacements[i], product,
                                                 static_cast<int>(i), predefinedType);
    host->addPart(static_cast<int>(i), copy);
    // Copies are no element of their own: the railing stays its first instance.
    collector.addProduct(VkHvObjectId(), copy, VkLevelInfoPtr(), extrusion, false, &entityType);
    associateRepresentationMaterials(&model, &railing, copy, body.styledItems());
  }
}

}  // namespace

VkArray<VkHvObjectId> getRailAndSupportIds(const VkHvBaseRailing& railing) {
  VkArray<VkHvObjectId> ids;
  for (const auto& [key, railId] : railing.getContinuousRailIdsMap()) {
    if (railId.isNull()) continue;
    const VkRxObjectPtr object = railId.openObject();
    if (!object) continue;
    if (object->isA() != VkHvContinuousRail::desc())
      throw VkError_NotThatKindOfClass(object->isA(), VkHvContinuousRail::desc());
    ids.append(railId);
    ids.append(static_cast<const VkHvContinuousRail&>(*object).getSupportIds());
  }
  return ids;
}

VkHvObjectId getRailingHost(const VkHvBaseRailing& railing) {
  const VkHvObjectId& id = railing.getStairsId();
  if (id.isNull() || !getStairRampPartRegistry().contains(id)) return VkHvObjectId();
  const auto host = id.openAs<VkHvElement>();
  if (!host) return VkHvObjectId();
  return host->isA() == VkHvStairsElement::desc() || isOtherStairElement(*host) || isRamp(*host)
             ? id
             : VkHvObjectId();
}

void cacheRailingParts(const VkHvBaseRailing& railing) {
  getRailingPartIds().append(getRailAndSupportIds(railing));
}

void exportRailing(VkDAI::Model& model, const VkHvBaseRailing& railing, ProductCollector& collector) {
  const ElementPartsRecord* host = getStairRampPartRegistry().find(getRailingHost(railing));
  const int mode = !host || host->isSingleLevel() ? kWholeGeometry : kOneStorey;
  const PlacedGroup symbolGeometry = symbolGeometryOf(railing, mode);
  if (!symbolGeometry.node) return;
  createRailing(model, railing, symbolGeometry, mode, getElementPredefinedType(&model, &railing), collector);
}

}  // namespace WQ_IFCEXPORT
