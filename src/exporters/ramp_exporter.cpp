/*
 * Writes a ramp element as IfcRamp products along one of two routes. exportRamp finds how many
 * storeys the ramp spans and hands over to createRamp, which settles placement and ramp type and
 * then lets splitRampGeometry decide whether the solids form simple flights and landings. If they
 * do, createRampFlightsAndLandings writes them; otherwise exportRampBody builds one body and, for
 * several storeys or railings, puts it under a container and copies it upwards. On the body route
 * the extrusion data carries the placement: it is set before the body build and read back from
 * there for the products.
 */
#include "exporters/ramp_exporter.h"

#include "exporters/exporter_registries.h"
#include "exporters/ramp_parts.h"
#include "exporters/stair_grid_port_exporters.h"
#include "exporters/stair_level_analysis.h"
#include "exporters/stair_type_analysis.h"
#include "exporters/storey_copies.h"
#include "geometry/element_geometry.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/instance_symbol_geometry.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/creators_elements.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "materials/material_association.h"
#include "placement/container_override.h"
#include "representation/product_definition_shapes.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The GlobalId index of the body-carrying ramp inside its container, and
// the first index of its storey copies.
constexpr std::int16_t kInnerRampIndex = 2;
constexpr int kCopyIndexBase = 4;

// A schema without an IfcRamp definition yields a null entity, which counts as not excluded.
bool isRampExcluded(const VkDAI::Model& model) {
  const VkDAI::Entity* entity = model.getEntityDefinition("IfcRamp");
  return entity && exportContext()->getExcludedTypes().contains(entity);
}

// Shape names with and without the Ramp suffix lead to the same literal, so StraightRun and
// StraightRunRamp both give STRAIGHT_RUN_RAMP.
constexpr ShapeName kShapes[] = {
    {"StraightRun", "STRAIGHT_RUN_RAMP"},
    {"StraightRunRamp", "STRAIGHT_RUN_RAMP"},
    {"TwoStraightRun", "TWO_STRAIGHT_RUN_RAMP"},
    {"TwoStraightRunRamp", "TWO_STRAIGHT_RUN_RAMP"},
    {"QuarterTurn", "QUARTER_TURN_RAMP"},
    {"QuarterTurnRamp", "QUARTER_TURN_RAMP"},
    {"TwoQuarterTurn", "TWO_QUARTER_TURN_RAMP"},
    {"TwoQuarterTurnRamp", "TWO_QUARTER_TURN_RAMP"},
    {"HalfTurn", "HALF_TURN_RAMP"},
    {"HalfTurnRamp", "HALF_TURN_RAMP"},
    {"Spiral", "SPIRAL_RAMP"},
    {"SpiralRamp", "SPIRAL_RAMP"},
    {"UserDefined", "USERDEFINED"},
};

// An element that is not a VkHvStairs casts to null and therefore counts as having no railings.
bool hasRailings(const VkHvElement& ramp) {
  const auto* sketched = VkHvStairs::cast(&ramp).get();
  return sketched && sketched->getIsRailingsCreated();
}

// The storey copies of a ramp exported as a container with its body ramp:
// per further storey a container contained in it and a copy of the body.
void createRampCopies(VkDAI::Model& model, const VkHvElement& ramp, int storeyCount,
                      const VkDAIObjectId& container, const VkDAIObjectId& innerRamp,
                      const ExtrusionDataPtr& extrusion, const ElementPlacement& placement,
                      ProductCollector& collector) {
  // A ramp of one storey is complete with its original container and body.
  if (storeyCount < 2) return;
  const double height = getRampHeight(ramp);
  // Without a height the storeys would have no distance between them and each copy would lie on
  // the original.
  if (std::abs(height) <= 1e-10) return;
  const VkArray<StoreyCopyLevel> levels =
      makeStoreyCopyLevels(model, placement, container, evenLevelOffsets(storeyCount, height));
  if (levels.isEmpty()) return;
  // Name, type and body are read back from the written originals, so the copies follow whatever
  // was stored there instead of being derived from the element again.
  const VkString innerName = readTextAttribute(*openInstance(innerRamp), VkIfc::kName);
  const VkAnsiString innerType = readShapeOrPredefinedType(innerRamp);
  const VkDAIObjectId body = getProductRepresentation(innerRamp);
  const VkString name = readTextAttribute(*openInstance(container), VkIfc::kName);
  const VkAnsiString type = readShapeOrPredefinedType(container);
  EntityTypeInfo innerEntity;
  innerEntity.setFromClassName(&model, "IfcRamp", innerType);
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, "IfcRamp", type);
  for (unsigned k = 0; k < levels.size(); ++k) {
    // The original is storey 1, so entry 0 of the levels is storey 2 with index 4, and entry 1 is
    // storey 3 with index 5.
    const int storey = static_cast<int>(k) + 2;
    const int index = kCopyIndexBase + static_cast<int>(k);
    // The index must fit a 16-bit signed integer. Past 32767 the cast would wrap, so the GlobalId
    // is then made from a text with the storey number.
    const VkDAI::CompressedGUID innerGuid =
        index <= 32767 ? getElementIndexedGuid(&ramp, static_cast<std::int16_t>(index))
                       : resolveGuidSource(
                             makeSubElementGuidSource(&ramp, VkAnsiString::formatted("IfcRamp: %d", storey)));
    // The body copy has a cloned placement, while the container copy below takes the level's
    // placement itself, so the two products do not share one.
    const VkDAIObjectId innerCopy = createIfcRamp(&model, nullptr, innerGuid, getOwnerHistory(),
                                                  cloneLocalPlacement(&model, levels[k].placement),
                                                  copyProductDefinitionShape(&model, body), innerType);
    setInstanceName(innerCopy, storeyCopyName(innerName, storey));
    // The body copy is added with false and the container copy with true, as for the originals of
    // a ramp in parts: only the container is tied to the storey directly.
    collector.addProduct(VkHvObjectId(), innerCopy, levels[k].level, extrusion, false, &innerEntity);

    const VkString copyName = storeyCopyName(name, storey);
    // The GlobalId is made from the copy's name, so the name has to be built first, and it
    // includes the storey to keep the copies apart.
    const VkDAI::CompressedGUID guid =
        resolveGuidSource(makeSubElementGuidSource(&ramp, VkAnsiString(copyName.toUtf8().c_str())));
    const VkDAIObjectId copy =
        createIfcRamp(&model, &ramp, guid, getOwnerHistory(), levels[k].placement, VkDAIObjectId(), type);
    setInstanceName(copy, copyName);
    collector.addProduct(VkHvObjectId(), copy, levels[k].level, nullptr, true, &entityType);
    // Each storey copy adds its own record under the same ramp id, next to the record
    // exportRampBody has set for the original.
    getStairRampPartRegistry().add(ramp.objectId(),
                                   ElementPartsRecord(copy, {innerCopy}, levels[k].placement, false));
  }
}

void recordType(const VkDAIObjectId& typeObject, const VkDAIObjectId& occurrence) {
  if (!typeObject.isNull()) addTypeOccurrence(typeObject, occurrence);
}

// The ramp as one body: a single IfcRamp, or a container with its body ramp.
void exportRampBody(VkDAI::Model& model, const VkHvElement& ramp, const PlacedGroup& geometry,
                    int storeyCount, const EntityTypeInfo& entityType, const ElementPlacement& placement,
                    ProductCollector& collector) {
  // The body build moves the ramp's own placement to the body (before IFC4
  // a placement must place exactly one product).
  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  extrusion->setLocalPlacement(placement.placement);
  const PlacedGroup body = getInstanceSymbolGeometry(geometry, storeyCount);
  BodyExportOptions options(true, 1);
  ElementExportRecord record;
  // This call fills the extrusion data and the record, so placement and materials may be read from
  // them only after it.
  const VkDAIObjectId shape = createHostProductDefinitionShape(&model, &ramp, ramp.getHeaderCategoryId(),
                                                               body.asNode(), options, {}, extrusion, record);
  // Without a shape no product is made, and openings gathered during the build are dropped because
  // nothing is left to cut.
  if (shape.isNull()) {
    extrusion->clearOpenings();
    return;
  }
  const VkAnsiString type = entityType.getPredefinedType();
  const VkDAIObjectId typeObject = getOrCreateElementType(ramp, entityType, &model, collector);
  // The simple form needs exactly one storey and no railings. One storey with railings, or two
  // storeys without, goes on to the container form below.
  if (storeyCount == 1 && !hasRailings(ramp)) {
    const VkDAIObjectId single = createIfcRamp(&model, &ramp, getElementGuid(&ramp), getOwnerHistory(),
                                               extrusion->getLocalPlacement(), shape, type);
    collector.addProductOnLevel(ramp.objectId(), single, placement.levelReference(), extrusion, true,
                                &entityType);
    associateMaterials(&model, single, record.getMaterialIds());
    recordType(typeObject, single);
    return;
  }
  // The body ramp is made first and gets a new placement based on the one the container uses. The
  // container keeps the element's own GlobalId, so the body takes the indexed one.
  const VkDAIObjectId inner = createIfcRamp(
      &model, &ramp, getElementIndexedGuid(&ramp, kInnerRampIndex), getOwnerHistory(),
      createLocalPlacement(&model, extrusion->getLocalPlacement(), VkDAIObjectId()), shape, type);
  associateMaterials(&model, inner, record.getMaterialIds());
  // The container is given a null shape, since the body ramp already carries the geometry.
  const VkDAIObjectId container = createIfcRamp(&model, &ramp, getElementGuid(&ramp), getOwnerHistory(),
                                                extrusion->getLocalPlacement(), VkDAIObjectId(), type);
  collector.addProductOnLevel(ramp.objectId(), container, placement.levelReference(), extrusion, true,
                              &entityType);
  recordType(typeObject, container);
  // The original's record is set before createRampCopies adds the others. Its last value is true
  // only when no further storey follows.
  getStairRampPartRegistry().set(
      ramp.objectId(),
      ElementPartsRecord(container, {inner}, extrusion->getLocalPlacement(), storeyCount < 2));
  createRampCopies(model, ramp, storeyCount, container, inner, extrusion, placement, collector);
}

}  // namespace

bool isRamp(const VkHvElement& element) {
  return element.getHeaderCategoryId().getHandle() == VkHv::BuiltInCategory::kRamps;
}

VkAnsiString rampTypeFromShape(const VkAnsiString& shape) {
  return typeFromShapeName(shape, kShapes);
}

double getDefaultRampHeight() {
  // In database units, as the level elevations it is added to.
  return 3.0;
}

// Height and storey count use the same default height, so both rest on one assumption when the
// parameters do not settle it.
double getRampHeight(const VkHvElement& ramp) {
  return getHeightFromLevelParameters(ramp, getDefaultRampHeight());
}

int getRampStoreyCount(const VkHvElement& ramp) {
  return getStoreyCountFromParameters(ramp, getDefaultRampHeight());
}

void createRamp(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& ramp,
                const ElementGeometry& geometry, int storeyCount, ProductCollector& collector) {
  if (!geometry.geometry || isRampExcluded(model)) return;
  VkDAIObjectId containerOverride;
  // This call also fills containerOverride, so it must come before the placement is made from both
  // values.
  const VkHvObjectId level = getSpatialContainerOverride(ramp, containerOverride);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, ramp, nullptr, nullptr, level, containerOverride);
  VkAnsiString chosen = predefinedType;
  EntityTypeInfo entityType = getElementEntityTypeAsProduct(model, ramp, chosen);
  // The type chosen for the element wins, and the caller's type is used only when that one is
  // empty. The text is then turned into a ramp literal and written back, so both routes below use
  // the same type.
  const VkAnsiString typeText = rampTypeFromShape(
      entityType.getPredefinedType().isEmpty() ? predefinedType : entityType.getPredefinedType());
  entityType.setFromClassName(&model, "IfcRamp", typeText);
  const PlacedGroup placed{geometry.geometry, geometry.transform};
  RampPartGroups flights;
  RampPartGroups landings;
  if (splitRampGeometry(placed, flights, landings)) {
    // The context holds references to the ramp and to the local placement, so it must not be kept
    // beyond this call.
    const RampContext context{ramp, ramp.getHeaderCategoryId(), ramp.getTypeID().openAs<VkHvElement>(),
                              placement, typeText};
    createRampFlightsAndLandings(model, context, storeyCount, flights, landings, collector);
    return;
  }
  exportRampBody(model, ramp, placed, storeyCount, entityType, placement, collector);
}

void exportRamp(VkDAI::Model& model, const VkHvElement& ramp, const ElementGeometry& geometry,
                ProductCollector& collector) {
  // A collector that already holds an instance means the element has been exported, and a second
  // run would write it twice.
  if (!collector.getFirstInstance().isNull()) return;
  const int storeyCount = getRampStoreyCount(ramp);
  // A storey count of zero or less writes nothing at all.
  if (storeyCount > 0)
    createRamp(model, getElementPredefinedType(&model, &ramp), ramp, geometry, storeyCount, collector);
}

}  // namespace WQ_IFCEXPORT
