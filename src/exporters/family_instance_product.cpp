#include "exporters/family_instance_product.h"

#include <utility>

#include "dai/vk_dai_schema.h"
#include "exporters/element_materials.h"
#include "exporters/exporter_registries.h"
#include "exporters/family_instance_export_state.h"
#include "exporters/family_type_objects.h"
#include "exporters/member_axis.h"
#include "ge/vk_ge_curve3d.h"
#include "geometry/geometry_options.h"
#include "geometry/geometry_statistics.h"
#include "geometry/geometry_walk.h"
#include "geometry/ifc_curves.h"
#include "geometry/plan_view_curves.h"
#include "hv/vk_hv_gcurve.h"
#include "ifc/category_state.h"
#include "ifc/class_names.h"
#include "ifc/creators_geometry.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "materials/material_association.h"
#include "materials/material_layer_sets.h"
#include "materials/material_usages.h"
#include "placement/placement_matrices.h"
#include "representation/body_representations.h"
#include "representation/shape_representation.h"
#include "representation/symbol_representation_maps.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/graphics_style_filter.h"

namespace WQ_IFCEXPORT {

bool FamilyInstanceExportState::isEntity(VkIfc::EntityId entity) const {
  return entityType.getEntity() && entityType.getEntity() == model.underlyingSchema()->entity(entity);
}

bool FamilyInstanceExportState::isTypeEntity(VkIfc::EntityId typeEntity) const {
  return entityType.getTypeEntity() &&
         entityType.getTypeEntity() == model.underlyingSchema()->entity(typeEntity);
}

bool isFramingEntity(const VkDAI::Entity* entity) {
  for (const char* name : {"IfcColumn", "IfcBeam", "IfcMember", "IfcPile"})
    if (isEntityNamed(entity, name)) return true;
  return false;
}

namespace {

// The extrusion axes the body builder may try: X or Y, Z only, any.
constexpr std::uint32_t kXOrYAxis = 3;
constexpr std::uint32_t kZAxisOnly = 4;
constexpr std::uint32_t kAnyAxis = 7;

// The first curve of the element's coarse geometry: the path a sweep
// analysis may follow.
VkSmartPtr<VkRxObject> findFirstGeometryCurve(const VkHvElement& element) {
  VkHvGeometryOptions options = makeGeometryOptions();
  options.setDetailLevel(1);
  const VkSmartPtr<VkHvGElement> geometry = element.getGeometry(options);
  if (!geometry) return nullptr;
  for (auto it = geometry->newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    if (node && node->isKindOf(VkHvGCurve::desc())) return VkSmartPtr<VkRxObject>(node.get());
  }
  return nullptr;
}

// The plan curves of the instance, each moved to z = 0 by its first point
// and mirrored in Y for a mirrored instance, as a "FootPrint" geometric set.
VkDAIObjectId createPlanViewRepresentation(FamilyInstanceExportState& state,
                                           const VkArray<VkSharedPtr<VkGeCurve3d>>& planCurves) {
  const bool mirrored = state.instance.getFlippedX() != state.instance.getFlippedY();
  const bool referenceView = exportContext()->isIfc4ReferenceView();
  VkArray<VkDAIObjectId> curves;
  for (const VkSharedPtr<VkGeCurve3d>& planCurve : planCurves) {
    if (!planCurve) continue;
    VkArray<VkGePoint3d> samples;
    planCurve->getSamplePoints(1, samples);
    const double z0 = samples.isEmpty() ? 0.0 : samples[0].z;
    VkGeMatrix3d flatten;
    flatten.setCoordSystem(VkGePoint3d(0.0, 0.0, -z0), VkGeVector3d(1.0, 0.0, 0.0),
                           VkGeVector3d(0.0, mirrored ? -1.0 : 1.0, 0.0), VkGeVector3d(0.0, 0.0, 1.0));
    const VkSharedPtr<VkGeCurve3d> curve(planCurve->copy());
    curve->transformBy(flatten);
    const VkDAIObjectId ifcCurve =
        referenceView
            ? createIfcIndexedPolyCurveFromCurve(&state.model, curve.get(), VkGeMatrix3d(), VkGeVector3d())
            : createIfcCurveFromGeCurve(&state.model, *curve);
    if (ifcCurve.isValid()) curves.append(ifcCurve);
  }
  if (curves.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId set = createIfcGeometricSet(&state.model, curves);
  return createGeometricSetRepresentation(&state.model, &state.instance, state.category, L"FootPrint",
                                          getAnnotationContext(), {set});
}

// Framing members take the material profile set of their body from IFC4
// on; plates, slabs and walls the layer set of their type; every other type
// the materials of its body's items, else of its geometry and parameters.
// The distinct materials of the body stand in where no set results.
void associateTypeMaterials(FamilyInstanceExportState& state, const VkSmartPtr<VkHvGElement>& geometry,
                            const VkDAIObjectId& typeObject) {
  VkDAI::Model& model = state.model;
  const ExportContext& context = *exportContext();
  const auto distinct = [&]() { associateDistinctMaterials(&model, typeObject, state.typeRecord.getIds()); };
  if (isFramingEntity(state.entityType.getEntity()) && !context.isBeforeIfc4() &&
      !context.isIfc4ReferenceView()) {
    const MaterialProfileInfo profiles = state.typeRecord.getMaterialProfiles();
    if (!profiles.isEmpty())
      state.profileSetId = getOrCreateMaterialProfileSet(&model, *state.masterSymbol, profiles);
    if (state.profileSetId.isValid())
      associateMaterialProfileSet(&model, *state.masterSymbol, typeObject, profiles);
    else
      distinct();
    return;
  }
  if (state.isEntity(VkIfc::kIfcPlate) || state.isEntity(VkIfc::kIfcSlab) ||
      state.isEntity(VkIfc::kIfcWall)) {
    MaterialLayerSetBuilder layers(&model, &state.instance, &state.collector, nullptr);
    if (!associateMaterialInstance(typeObject, layers.getLayerSet())) distinct();
    return;
  }
  const VkSmartPtr<VkHvElement> typeElement = openElementType<VkHvElement>(state.instance);
  exportElementMaterials(&model, state.bodyRecord, &state.instance, typeElement.get(),
                         PlacedNode{VkSmartPtr<VkHvGNode>(geometry.get()), VkGeMatrix3d()}, typeObject,
                         state.typeRecord);
}

void buildWorkingState(FamilyInstanceExportState& state, const VkHvGElementPtr& ownGeometry) {
  const VkHvFamilyInstance& instance = state.instance;
  state.familySymbol = instance.getFamilySymbolId().openAs<VkHvFamilySymbol>();
  if (const VkRxObjectPtr host = instance.getHostId().openObject();
      host && host->isKindOf(VkHvHostObj::desc()))
    state.host = VkSmartPtr<VkHvHostObj>(host.get());
  state.category = state.masterSymbol->getHeaderCategoryId();
  state.geometryDiffers =
      ownGeometry ? isGeometryDifferentFromType(instance, VkSmartPtr<VkHvGNode>(ownGeometry.get()))
                  : isGeometryDifferentFromType(instance);
  state.instanceTransform = instance.getTransform();
  const VkHvElement* host = state.host.get();
  if (state.isTypeEntity(VkIfc::kIfcDoorType) || state.isEntity(VkIfc::kIfcDoor))
    state.doorWindow = DoorWindowTypeInfo(DoorWindowTypeInfo::Door{}, state.model, &instance, host,
                                          state.instanceTransform, state.entityType);
  else if (state.isTypeEntity(VkIfc::kIfcWindowType) || state.isEntity(VkIfc::kIfcWindow))
    state.doorWindow = DoorWindowTypeInfo(DoorWindowTypeInfo::Window{}, state.model, &instance, host,
                                          state.instanceTransform, state.entityType);
  state.typeVariant = state.doorWindow.typeVariant();
}

// Builds the type's body and type object; false when the instance is not
// to be exported.
bool buildType(FamilyInstanceExportState& state, bool typeFound, const TypeObjectRecord& cached) {
  VkDAI::Model& model = state.model;
  const ExportContext& context = *exportContext();
  // The type's shapes are in its own coordinates, also for a member exported
  // inside its host's placement (a curtain wall's panels and mullions).
  const ModelCoordinatesGuard typeCoordinates;
  if (!state.doorWindow.initialised)
    state.extrusionData->setLocalPlacement(createLocalPlacement(&model, VkDAIObjectId(), VkDAIObjectId()));

  const VkHvElement& source =
      state.geometryDiffers ? static_cast<const VkHvElement&>(state.instance) : *state.familySymbol;
  const VkSmartPtr<VkHvGElement> geometry = source.getGeometry(makeGeometryOptions());
  const VkArray<VkSharedPtr<VkGeCurve3d>> planCurves =
      context.exportsAnnotations() ? collectPlanViewCurves(state.instance, true, false, false, false, false)
                                   : VkArray<VkSharedPtr<VkGeCurve3d>>();
  if (!geometry) return false;

  // Framing members are extruded along their length: along the axis of
  // their analytical curve, else upright. That needs their body as one
  // whole, so only other types share the symbols they place as maps; and
  // only in symbol coordinates, with no frame in force that the maps would
  // have to undo.
  const bool framing = isFramingEntity(state.entityType.getEntity());
  const bool mapsSymbols = !framing && TransformStack::product().isEqualTo(VkGeMatrix3d::kIdentity) &&
                           placesSymbolInstances(geometry);
  if (!mapsSymbols) {
    SolidsAndMeshes solidsAndMeshes = collectSolidsAndMeshes(PlacedGroup{geometry, VkGeMatrix3d()});
    if (solidsAndMeshes.solidCount() + solidsAndMeshes.meshCount() > 0) {
      state.nodes = filterGeometryByStyleCategory(&model, solidsAndMeshes.solids(), solidsAndMeshes.meshes());
      if (state.nodes.isEmpty()) return false;
    } else {
      state.nodes.append(PlacedNode{VkSmartPtr<VkHvGNode>(geometry.get()), VkGeMatrix3d()});
    }
  }
  const std::unique_ptr<MemberAxisInfo> axis = framing ? createMemberAxisInfo(state.instance) : nullptr;
  if (axis) {
    state.extrusionData->setPreferredDirection(axis->getXAxis());
    state.extrusionData->setPossibleExtrusionAxes(kXOrYAxis);
  } else {
    state.extrusionData->setPossibleExtrusionAxes(framing ? kZAxisOnly : kAnyAxis);
  }
  BodyExportOptions options(true, 1);
  VkString profileName;
  if (framing) {
    options.setCollectMaterialProfiles(!context.isIfc4ReferenceView());
    profileName = state.masterSymbol->getName();
  }
  if (mapsSymbols) {
    state.bodyRecord = createSymbolInstanceBody(&model, &state.instance, state.category, geometry, options);
  } else {
    state.bodyRecord =
        createBodyRepresentation(&model, &state.instance, VkHvObjectId(), state.nodes, options,
                                 state.extrusionData, findFirstGeometryCurve(source), profileName);
  }
  state.typeRecord.appendIds(state.bodyRecord.getMaterialIds());
  // Instances that share the type take their framing quantities from it.
  state.typeRecord.setExtrusionCreationData(state.extrusionData);
  state.bodyTransform = state.bodyRecord.getTransform();
  VkArray<VkDAIObjectId> representations;
  VkArray<VkGeMatrix3d> transforms;
  if (state.bodyRecord.getRepresentationId().isValid()) {
    representations.append(state.bodyRecord.getRepresentationId());
    transforms.append(VkGeMatrix3d());
  }
  // The IFC4 Reference View writes curves as indexed poly curves, which
  // readers do not take as an axis representation: there, as for walls,
  // members have no axis.
  if (axis && !context.isIfc4ReferenceView()) {
    // The axis in the coordinates the type's maps are placed in: the
    // instance's, or the body's own placement for an instance of its own
    // geometry (its matrix taken to model units, as the curve is).
    const VkGeMatrix3d placement =
        state.geometryDiffers
            ? toModelUnitsMatrix(getPlacementInstanceMatrix(state.extrusionData->getLocalPlacement()))
            : state.instanceTransform;
    const VkDAIObjectId axisRepresentation = createMemberAxisRepresentation(
        &model, state.instance, state.instance.getHeaderCategoryId(), axis.get(), &placement);
    if (axisRepresentation.isValid()) {
      representations.append(axisRepresentation);
      transforms.append(VkGeMatrix3d());
    }
  }
  if (options.collectsMaterialProfiles())
    state.typeRecord.setMaterialProfiles(state.bodyRecord.getMaterialProfiles());
  if (representations.isEmpty() && !state.doorWindow.initialised) {
    state.extrusionData->clearOpenings();
    return false;
  }

  VkArray<VkDAIObjectId> planRepresentations;
  if (context.exportsAnnotations()) {
    const VkDAIObjectId plan = createPlanViewRepresentation(state, planCurves);
    if (plan.isValid()) planRepresentations.append(plan);
  }

  state.typeRecord.setTransform(state.doorWindow.initialised ? VkGeMatrix3d()
                                                             : getPlacementMatrixInModelUnits(
                                                                   state.extrusionData->getLocalPlacement()));
  VkArray<VkDAIObjectId> propertySets;
  const VkDAIObjectId typeObject =
      createFamilyType(model, state.typeRecord, state.doorWindow, representations, transforms,
                       planRepresentations, state.instance, *state.masterSymbol, *state.familySymbol,
                       state.geometryDiffers, false, state.entityType, propertySets);
  if (typeObject.isValid()) {
    state.collector.addTypeOccurrences(state.masterSymbol->objectId(), state.entityType, typeObject,
                                       propertySets);
    state.typeRecord.setTypeId(typeObject);
    associateTypeMaterials(state, geometry, typeObject);
  }
  if (typeFound && !state.typeRecord.hasIds()) state.typeRecord = cached;
  return true;
}

}  // namespace

void exportFamilyInstanceProduct(VkDAI::Model& model, const VkHvFamilyInstance& instance,
                                 EntityTypeInfo entityType, const VkAnsiString& predefinedType,
                                 ProductCollector& collector, const VkHvObjectId& level,
                                 const VkDAIObjectId& relateTo, const VkHvGElementPtr& ownGeometry) {
  FamilyInstanceExportState state(model, instance, std::move(entityType), predefinedType, collector, level,
                                  relateTo);
  state.masterSymbol = instance.getMasterSymbolId().openAs<VkHvFamilySymbol>();
  if (instance.getFamilySymbolId().isNull() || !state.masterSymbol) return;
  buildWorkingState(state, ownGeometry);
  if (!state.familySymbol) return;

  TypeObjectRecord cached =
      getFamilyTypeDataCache().find(state.familySymbol->objectId(), state.typeVariant, state.entityType);
  const bool typeFound = cached.hasIds();
  if (!state.geometryDiffers && typeFound) {
    state.typeRecord = std::move(cached);
    state.typeFromCache = true;
    // Every member of the type takes a usage of the type's profile set.
    state.profileSetId = getMaterialLayerSetCache().findProfileSet(state.masterSymbol->objectId());
  } else if (!buildType(state, typeFound, cached)) {
    return;
  }
  exportFamilyInstanceOccurrence(state);
}

int beamCardinalPoint(const VkHvFamilyInstance& instance) {
  // Rows: the justification across (Y), columns: the one in depth (Z) in
  // the order 3, 2, 0, 1.
  static constexpr int kPoints[4][4] = {{1, 4, 7, 5}, {1, 4, 1, 10}, {2, 5, 8, 5}, {3, 6, 9, 6}};
  using namespace VkHv::BuiltInParameter;
  const auto read = [&](Enum parameter, int& value) { return instance.getParam(parameter, value) == eOk; };
  int justified = 0, y = 0, z = 0;
  if (!read(kYzJustification, justified) || justified == 1) return -1;
  if (!read(kYJustification, y) || !read(kZJustification, z)) return -1;
  const int column = z == 3 ? 0 : z == 2 ? 1 : z == 0 ? 2 : z == 1 ? 3 : -1;
  if (y < 0 || y > 3 || column < 0) return -1;
  return kPoints[y][column];
}

}  // namespace WQ_IFCEXPORT
