/*
 * Turns placed rooms and areas into IfcSpace instances. The entry point checks the exclusion and
 * finds the level placement; createSpace then settles the level, the height and the shape in that
 * order, since each depends on the one before. A room that has to be skipped is dropped before its
 * IfcSpace is created, so nothing is registered for it. A finished space is entered in the
 * collector and in the run's registries for types, area schemes and element instances.
 */
#include "structure/space.h"

#include <cmath>

#include "exporters/exporter_registries.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_level.h"
#include "ifc/category_state.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_spatial.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/instance_utilities.h"
#include "ifc/product_collector.h"
#include "ifc/unit_registry.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "placement/level_lookup.h"
#include "placement/model_objects.h"
#include "properties/external_element.h"
#include "representation/bounding_box_representation.h"
#include "representation/product_definition_shapes.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// The tolerance below which a height counts as missing. It is applied to the unscaled body box as
// well as to heights already in export units.
constexpr double kZeroHeight = 1e-10;
// The extrusion search of a space tries the vertical only.
constexpr std::uint32_t kVerticalAxis = 4;
// Levels of detail up to this one build coarse bodies.
constexpr int kCoarseLevelOfDetail = 3;

// A parameter that cannot be read counts as 0, so the offsets can be added without a check at each
// use.
double parameter(const VkHvElement& element, P::Enum id) {
  double value = 0.0;
  if (element.getParam(id, value) != eOk) value = 0.0;
  return value;
}

double scaled(const VkHvTypeId& spec, double value) {
  return getUnitRegistry().scaleByUnit(spec, value);
}

VkDAI::Enum enumValue(VkDAI::Model* model, const char* type, const char* literal) {
  VkDAI::Enum value = createEnumValue(model, type);
  value.setTextValue(literal);
  return value;
}

// The enumeration values every space is written with, looked up by type name
// once per run and schema rather than twice per space. Resolved again for a
// model of another schema.
struct SpaceEnumValues {
  // Null until the first lookup, so it also marks whether the values have been filled.
  const VkDAI::Schema* schema = nullptr;
  VkDAI::Enum element;
  VkDAI::Enum internal;
  VkDAI::Enum external;
};

const SpaceEnumValues& spaceEnumValues(VkDAI::Model* model) {
  // The item belongs to the export state and is held by reference, so what is filled in here is
  // found again by the next space.
  SpaceEnumValues& values = exportStateItem<SpaceEnumValues>();
  if (values.schema != model->underlyingSchema()) {
    values.element = enumValue(model, "IfcElementCompositionEnum", "ELEMENT");
    values.internal = enumValue(model, "IfcInternalOrExternalEnum", "INTERNAL");
    values.external = enumValue(model, "IfcInternalOrExternalEnum", "EXTERNAL");
    // Set after the three values, so that a first lookup that throws is not taken for a finished
    // one.
    values.schema = model->underlyingSchema();
  }
  return values;
}

// The boundary extruded from the room's base to its height; null when no
// solid results.
VkDAIObjectId boundaryBody(VkDAI::Model* model, const VkHvRoomElem& room, const VkLevelInfoPtr& levelInfo,
                           double height, const ElementGeometry& geometry) {
  // The profile starts at the level's elevation plus the room's lower offset: a level at 3.0 with
  // an offset of 0.2 gives 3.2. Without level information the elevation counts as 0.
  const double base = (levelInfo ? levelInfo->getElevation() : 0.0) + parameter(room, P::kRoomLowerOffset);
  const VkGeMatrix3d profilePlace = VkGeMatrix3d().setToTranslation(VkGeVector3d(0.0, 0.0, base));
  const VkDAIObjectId solid = buildExtrusionFromCurveLoops(model, VkString(), getRoomBoundaryLoops(room),
                                                           profilePlace, VkGeVector3d::kZAxis, height);
  if (solid.isNull()) return VkDAIObjectId();
  VkArray<VkDAIObjectId> representations{createBodySweptSolidRepresentation(
      model, &room, room.getHeaderCategoryId(), findNamedInstance(L"Body"), {solid})};
  const VkDAIObjectId box =
      createBoundingBoxRepresentation(model, VkSmartPtr<VkHvGNode>(geometry.geometry.get()), VkGeMatrix3d());
  // The box is an addition taken from the room's own geometry; when there is none, the shape is
  // written with the solid alone.
  if (!box.isNull()) representations.append(box);
  return createIfcProductDefinitionShape(model, VkString(), VkString(), representations);
}

}  // namespace

VkArray<VkSmartPtr<VkHvCurveLoop>> getRoomBoundaryLoops(const VkHvRoomElem& room) {
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
  VkArray<VkHvRoomElem::Boundary> boundaries;
  if (room.getBoundarySegments(boundaries) != eOk) return loops;
  for (const VkHvRoomElem::Boundary& boundary : boundaries) {
    VkHvCurveLoop::Curves curves;
    for (const VkHvRoomBoundarySegment& segment : boundary) curves.append(segment.getBndryCurve());
    VkSmartPtr<VkHvCurveLoop> loop;
    if (VkHvCurveLoop::makeCurveLoop(curves, loop) == eOk) {
      loops.append(loop);
    } else if (loops.isEmpty()) {
      // The list is still empty only when the first boundary fails, since a success would have
      // filled it. A later boundary that does not close falls through and the loop goes on with
      // the next one.
      return loops;
    }
  }
  return loops;
}

double computeSpaceHeight(const VkHvRoomElem& room, const ElementGeometry& geometry,
                          const VkHvObjectId& levelId, const VkLevelInfoPtr& levelInfo) {
  // A room's own body gives its height: the levels know nothing of a room on
  // the top level, or of one lower than its storey.
  const VkGeExtents3d body = getElementBox(room, geometry);
  // The extent is compared unscaled and converted only when returned. A flat or invalid box falls
  // through to the levels.
  if (body.isValidExtents() && body.maxPoint().z - body.minPoint().z > kZeroHeight)
    return scaled(VkHvSpecTypeId::kLength, body.maxPoint().z - body.minPoint().z);
  const bool isArea = !room.getAreaSchemeId().isNull();
  VkHvObjectId upperId;
  double limitOffset = 0.0;
  // An area's upper level and upper offset are not read, so without a body its height comes from
  // the level, or in the end from the fixed value.
  if (!isArea) {
    if (room.getParam(P::kRoomUpperLevel, upperId) != eOk) upperId = VkHvObjectId();
    limitOffset = parameter(room, P::kRoomUpperOffset);
  }
  const double baseOffset = parameter(room, P::kRoomLowerOffset);
  const VkSmartPtr<VkHvLevel> level = levelId.openAs<VkHvLevel>();
  // A room limited by its own level reuses the opened one; the elevations then cancel out and the
  // height is the difference of the two offsets.
  const VkSmartPtr<VkHvLevel> upper = upperId == levelId ? level : upperId.openAs<VkHvLevel>();
  double height = 0.0;
  if (level && upper) {
    // With levels at 3.0 and 6.0, an upper offset of -0.3 and a lower offset of 0.1, this is 6.0 -
    // 3.0 - 0.3 - 0.1 = 2.6 before scaling.
    height = scaled(VkHvSpecTypeId::kLength,
                    upper->getElevation() - level->getElevation() + limitOffset - baseOffset);
  }
  // The absolute value matters: a clearly negative height is not replaced by the level's height
  // but returned, and createSpace then skips the room.
  if (std::fabs(height) <= kZeroHeight) {
    double levelHeight = getLevelRegistry().getCachedLevelHeight(levelId);
    // A negative cached height means that none is known yet, so it is computed.
    if (levelHeight < 0.0) levelHeight = computeLevelHeight(levelId, levelInfo);
    height = scaled(VkHvSpecTypeId::kLength, levelHeight);
  }
  // The 1 is already in export units and is not scaled. A room that is no area keeps its zero
  // height and is skipped.
  if (std::fabs(height) <= kZeroHeight && isArea) height = 1.0;
  return height;
}

bool createSpace(VkDAI::Model* model, const VkHvRoomElem& room, const ElementGeometry& geometry,
                 ProductCollector& collector, const ElementPlacement& placement) {
  if (room.getIsLocationless()) return false;
  const double area = scaled(VkHvSpecTypeId::kArea, parameter(room, P::kRoomArea));
  VkHvObjectId levelId = room.getLevelId();
  VkLevelInfoPtr levelInfo = getLevelRegistry().findLevelInfo(levelId);
  VkDAIObjectId container;
  const VkHvObjectId overrideLevel = getSpatialContainerOverride(room, container);
  // A container override has two forms. With a level, that level replaces the room's own for both
  // height and registration. Without one, the level information is dropped, but levelId stays so
  // that the height can still be worked out from the room's level.
  if (!container.isNull()) {
    if (overrideLevel.isNull()) {
      levelInfo.reset();
    } else {
      levelId = overrideLevel;
      levelInfo = getLevelRegistry().findLevelInfo(levelId);
    }
  }
  const VkSmartPtr<VkHvSymbol> type = room.getTypeID().openAs<VkHvSymbol>();
  const SpaceEnumValues& enums = spaceEnumValues(model);
  const VkDAI::Enum& location = isExternalElement(room) ? enums.external : enums.internal;
  // Has to follow the override above, which may have changed both the level id and the level
  // information.
  const double height = computeSpaceHeight(room, geometry, levelId, levelInfo);
  if (height <= 0.0) return false;

  const ExtrusionDataPtr extrusion = makeExtrusionCreationData();
  // The extrusion data takes the placement in and gives it back: the body builder receives this
  // object, so the space below reads the placement from it and not from the argument.
  extrusion->setLocalPlacement(placement.placement);
  extrusion->setPossibleExtrusionAxes(kVerticalAxis);
  VkDAIObjectId shape;
  // The room's own geometry is used unless the options ask for 2D boundaries; a room without
  // geometry falls back to its boundary too.
  if (!exportContext()->uses2DRoomBoundaries() && geometry.geometry) {
    const BodyExportOptions options(true, kCoarseLevelOfDetail);
    const PlacedNode node{VkSmartPtr<VkHvGNode>(geometry.geometry.get()), geometry.transform};
    shape = createProductDefinitionShapeWithPlacementFlag(model, &room, room.getHeaderCategoryId(), node,
                                                          options, {}, extrusion, false);
  } else {
    shape = boundaryBody(model, room, levelInfo, height, geometry);
    if (shape.isNull()) return false;
  }
  // Height and area are already in export units here and must not be scaled again.
  extrusion->setScaledHeight(height);
  extrusion->setScaledArea(area);

  const VkDAIObjectId space = createIfcSpace(model, room, getElementGuid(&room), getOwnerHistory(),
                                             extrusion->getLocalPlacement(), shape, enums.element, location);
  EntityTypeInfo entityType;
  entityType.setFromClassName(model, "IfcSpace", "NOTDEFINED");
  // A type object needs both a symbol on the room and a type entity for IfcSpace in the schema.
  // The space is only noted under its type here.
  if (type && entityType.getTypeEntity()) {
    const VkDAIObjectId typeObject = getOrCreateElementType(room, entityType, model, collector);
    if (!typeObject.isNull()) getTypeAssociations()[typeObject].insert(space);
  }
  collector.addSpace(room.objectId(), space, levelInfo, extrusion, true, &entityType);
  if (!room.getAreaSchemeId().isNull()) getAreaSchemeSpaces()[room.getAreaSchemeId()].insert(space);
  setElementInstance(getElementInstanceSets(), room.objectId(), space);
  return true;
}

void exportSpace(VkDAI::Model& model, const VkHvRoomElem& room, const ElementGeometry& geometry,
                 ProductCollector& collector) {
  // Tested before the placement is made, so that an excluded class causes no work in the model.
  if (isExcludedEntity(model, "IfcSpace")) return;
  const ElementPlacement placement = ElementPlacement::fromElementLevel(&model, room, nullptr, nullptr);
  createSpace(&model, room, geometry, collector, placement);
}

}  // namespace WQ_IFCEXPORT
