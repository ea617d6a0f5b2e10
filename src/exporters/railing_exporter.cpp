// Railings. The dispatcher meets a railing twice: the first meeting records
// it (and its rails and supports, which the family-instance path then leaves
// alone); the cached-railing pass of the group phase writes it, when every
// stair and ramp that might host it is already written.
//
// The model format knows no continuous rails yet, so a railing carries no
// rails or supports of its own and no stair or ramp records its parts yet: a
// railing is written as one free element contained in its level.

#include "exporters/stair_grid_port_exporters.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_walk.h"
#include "geometry/instance_symbol_geometry.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_representation.h"
#include "ifc/entity_type_info.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "kernel/vk_error.h"
#include "materials/material_association.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "representation/body_representations.h"
#include "representation/bounding_box_representation.h"
#include "representation/representation_materials.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// Whole geometry of the element: a railing without a multistory host.
constexpr int kWholeGeometry = 1;

bool isRailingExcluded(const VkDAI::Model& model) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcRailing");
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

PlacedGroup railingGeometry(const VkHvBaseRailing& railing) {
  const VkSmartPtr<VkHvGElement> geometry = railing.getGeometry(makeGeometryOptions());
  if (geometry && geometry->isA() != VkHvGElement::desc())
    throw VkError_NotThatKindOfClass(geometry->isA(), VkHvGElement::desc());
  return getInstanceSymbolGeometry(PlacedGroup{geometry, VkGeMatrix3d()}, kWholeGeometry);
}

void createRailing(VkDAI::Model& model, const VkHvBaseRailing& railing, const PlacedGroup& symbolGeometry,
                   const VkAnsiString& predefinedType, ProductCollector& collector) {
  if (isRailingExcluded(model)) return;
  VkDAIObjectId container;
  getSpatialContainerOverride(railing, container);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, railing, nullptr, nullptr, VkHvObjectId(), container);
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);

  const SolidsAndMeshes parts = collectSolidsAndMeshes(symbolGeometry);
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
  const VkGeMatrix3d toBody =
      body.getTransform() == VkGeMatrix3d() ? VkGeMatrix3d() : body.getTransform().inverse();
  const VkDAIObjectId box =
      createBoundingBoxRepresentationForSolidsAndMeshes(&model, parts.solids(), parts.meshes(), toBody);
  if (box.isValid()) representations.append(box);
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);

  const VkDAIObjectId product =
      createIfcRailing(&model, &railing, getElementGuid(&railing), getOwnerHistory(),
                       extrusion->getLocalPlacement(), shape, predefinedType);
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, "IfcRailing", predefinedType);
  collector.addProductOnLevel(railing.objectId(), product, placement.levelReference(), extrusion, true,
                              &entityType);
  associateRepresentationMaterials(&model, &railing, product, body.styledItems());
}

}  // namespace

// Nothing to record while railings have no continuous rails.
void cacheRailingParts(const VkHvBaseRailing&) {}

void exportRailing(VkDAI::Model& model, const VkHvBaseRailing& railing, ProductCollector& collector) {
  const PlacedGroup symbolGeometry = railingGeometry(railing);
  if (!symbolGeometry.node) return;
  createRailing(model, railing, symbolGeometry, getElementPredefinedType(&model, &railing), collector);
}

}  // namespace WQ_IFCEXPORT
