// The occurrence of a family instance: mapped items of its type's shapes,
// its placement, the product of its class, its type relation, ports and,
// for doors and windows, the opening it leaves for its host.

#include <optional>

#include "exporters/deferred_opening_registry.h"
#include "exporters/element_base_quantities.h"
#include "exporters/element_connectors.h"
#include "exporters/element_materials.h"
#include "exporters/exporter_registries.h"
#include "exporters/family_instance_export_state.h"
#include "exporters/family_instance_product.h"
#include "exporters/family_type_objects.h"
#include "exporters/host_cut_opening.h"
#include "exporters/host_openings.h"
#include "geometry/export_length.h"
#include "geometry/geometry_options.h"
#include "ifc/class_names.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_representation.h"
#include "ifc/element_instance_registry.h"
#include "ifc/global_id.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "materials/material_association.h"
#include "materials/material_usages.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "placement/placement_matrices.h"
#include "representation/bounding_box_representation.h"
#include "run/connector_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"
#include "selection/level_instance_registry.h"
#include "selection/product_creation.h"

namespace WQ_IFCEXPORT {

namespace {

// A positive length parameter in export units; none when the element has no
// such parameter or it is not positive (an overall size of 0 is no size, and
// the opening the element cuts may still give one).
std::optional<double> exportedPositiveLength(const ElementWithType& element, const ParameterName& name) {
  double value = 0.0;
  if (!getParameterAsDoubleOrType(element, name, value) || value <= 1e-10) return std::nullopt;
  return toExportLength(value);
}

const double* valueOrNull(const std::optional<double>& value) {
  return value ? &*value : nullptr;
}

VkDAIObjectId createDoorOrWindow(FamilyInstanceExportState& state, const VkDAI::CompressedGUID& guid,
                                 const VkDAIObjectId& placement, const VkDAIObjectId& shape) {
  static const ParameterName kHeight(L"Height"), kWidth(L"Width");
  // One reader for both: its type is opened once when both fall back to it.
  const ElementWithType instance(state.instance);
  const std::optional<double> height = exportedPositiveLength(instance, kHeight);
  const std::optional<double> width = exportedPositiveLength(instance, kWidth);
  const DoorWindowTypeInfo& info = state.doorWindow;
  if (state.isTypeEntity(VkIfc::kIfcDoorType) || state.isEntity(VkIfc::kIfcDoor))
    return createIfcDoor(&state.model, &state.instance, guid, getOwnerHistory(), placement, shape,
                         valueOrNull(height), valueOrNull(width), VkString(info.predefinedType),
                         VkString(info.operationType), VkString(info.userDefinedOperationType));
  return createIfcWindow(&state.model, &state.instance, guid, getOwnerHistory(), placement, shape,
                         valueOrNull(height), valueOrNull(width), VkString(info.predefinedType),
                         info.partitioningType, VkString(info.userDefinedPartitioningType));
}

// The profile set's usage (its set itself in the IFC4 Reference View) as the
// product's material; false without a profile set.
bool associateProfileSetUsage(FamilyInstanceExportState& state, const VkDAIObjectId& product,
                              const int* cardinalPoint) {
  if (!state.profileSetId.isValid()) return false;
  const VkDAIObjectId material =
      exportContext()->isIfc4ReferenceView()
          ? state.profileSetId
          : getOrCreateMaterialProfileSetUsage(&state.model, state.profileSetId, cardinalPoint);
  associateMaterialInstance(product, material);
  return true;
}

// The product of the entity choice, added to the collector as its class
// asks (once: the general creator adds what it makes itself, contained
// unless it is a part of an assembly); profileAssociated tells whether it
// took a profile set usage.
VkDAIObjectId createProduct(FamilyInstanceExportState& state, const ElementPlacement& placement,
                            const VkDAIObjectId& relateToPlacement, const VkDAIObjectId& shape,
                            bool& profileAssociated) {
  VkDAI::Model& model = state.model;
  const VkHvFamilyInstance& instance = state.instance;
  const VkDAI::CompressedGUID guid = getElementGuid(&instance);
  const bool inAssembly = !instance.getAssemblyInstanceId().isNull();
  const auto createGenerally = [&]() {
    return createElementForEntity(state.entityType, model, instance, state.collector, placement,
                                  state.extrusionData, guid, getOwnerHistory(), shape, relateToPlacement);
  };
  // A part of a host is placed relative to the host that aggregates it.
  const VkDAIObjectId& productPlacement =
      relateToPlacement.isValid() ? relateToPlacement : placement.placement;
  const auto addContained = [&](const VkDAIObjectId& product, bool contained) {
    state.collector.addProductOnLevel(instance.objectId(), product, placement.levelReference(),
                                      state.extrusionData, contained, &state.entityType);
  };

  if (state.isEntity(VkIfc::kIfcBeam)) {
    if (state.entityType.isPredefinedTypeUndefined()) state.entityType.setPredefinedType("BEAM");
    const VkDAIObjectId product = createGenerally();
    getExportedElementRegistry().set(instance.objectId(), product, &state.entityType);
    const int cardinalPoint = beamCardinalPoint(instance);
    profileAssociated =
        associateProfileSetUsage(state, product, cardinalPoint > 0 ? &cardinalPoint : nullptr);
    return product;
  }
  if (state.isEntity(VkIfc::kIfcColumn)) {
    const VkDAIObjectId product = createGenerally();
    registerElementInstanceForLevel(product, instance.objectId(), placement.levelId);
    profileAssociated = associateProfileSetUsage(state, product, nullptr);
    return product;
  }
  if (state.isEntity(VkIfc::kIfcDoor) || state.isEntity(VkIfc::kIfcWindow)) {
    const VkDAIObjectId product = createDoorOrWindow(state, guid, productPlacement, shape);
    addContained(product, true);
    registerElementInstanceForLevel(product, instance.objectId(), placement.levelId);
    return product;
  }
  if (state.isEntity(VkIfc::kIfcMember) || state.isEntity(VkIfc::kIfcPlate)) {
    const VkDAIObjectId product = createGenerally();
    exportExtrusionDataOpenings(model, product, instance, state.extrusionData, &state.bodyTransform,
                                placement.placement, placement.levelId, state.collector);
    // A plate takes no profile set usage: its body is mapped from its type.
    if (state.isEntity(VkIfc::kIfcMember))
      profileAssociated = associateProfileSetUsage(state, product, nullptr);
    return product;
  }
  const bool proxy = state.isEntity(VkIfc::kIfcBuildingElementProxy) ||
                     state.isTypeEntity(VkIfc::kIfcBuildingElementProxyType);
  const VkDAIObjectId product =
      proxy ? createIfcBuildingElementProxy(&model, &instance, guid, getOwnerHistory(), productPlacement,
                                            shape, state.entityType.getPredefinedType())
            : createGenericElement(state.entityType, &model, &instance, guid, getOwnerHistory(),
                                   productPlacement, shape, VkAnsiString());
  addContained(product, !inAssembly);
  return product;
}

bool isEntityOneOf(const VkDAI::Entity* entity, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (isEntityNamed(entity, name)) return true;
  return false;
}

bool isCategoryOneOf(const VkHvObjectId& category, std::initializer_list<long long> handles) {
  for (long long handle : handles)
    if (category.getHandle() == handle) return true;
  return false;
}

void registerPorts(FamilyInstanceExportState& state, const VkDAIObjectId& product) {
  if (!isDistributionElementEntity(state.entityType) &&
      !isProxyWithConnectors(state.instance, state.entityType))
    return;
  registerElementConnectors(getPortRegistry(), state.instance, product);
  const VkDAI::Entity* typeEntity = state.entityType.getTypeEntity();
  if (isEntityOneOf(typeEntity, {"IfcDuctFittingType", "IfcPipeFittingType", "IfcDuctSegmentType",
                                 "IfcPipeSegmentType"}) &&
      isCategoryOneOf(state.category,
                      {-2008000, -2008010, -2008016, -2008020, -2008044, -2008049, -2008050, -2008055}))
    getPortRegistry().ductAndPipeElements().insert(state.instance.objectId());
  if (isEntityOneOf(typeEntity, {"IfcCableSegmentType", "IfcCableCarrierSegmentType", "IfcCableFittingType",
                                 "IfcCableCarrierFittingType"}) &&
      isCategoryOneOf(state.category, {-2008126, -2008128}))
    getPortRegistry().cableElements().insert(state.instance.objectId());
}

// The box of the instance's geometry in the product's coordinates; made only
// when the run asks for bounding boxes. It is measured in the coordinates the
// type's shapes were built in, not under the frame in force: a member placed
// relative to its host (a curtain wall's panel or mullion) would otherwise
// have its box moved by the host's frame a second time.
VkDAIObjectId createBoundingBox(const FamilyInstanceExportState& state) {
  // Asked first: without boxes the instance's geometry would be built again
  // for nothing.
  if (!exportContext()->exportsBoundingBoxes()) return VkDAIObjectId();
  const ModelCoordinatesGuard typeCoordinates;
  VkGeMatrix3d toProduct = undoBodyMove(state.bodyTransform);
  if (!state.nodes.isEmpty())
    return createBoundingBoxRepresentationForList(&state.model, state.nodes, toProduct);
  // A type from the cache brought no nodes: the instance's own geometry.
  toProduct.postMultBy(state.instanceTransform.inverse());
  const VkSmartPtr<VkHvGElement> geometry = state.instance.getGeometry(makeGeometryOptions());
  return createBoundingBoxRepresentation(&state.model, VkSmartPtr<VkHvGNode>(geometry.get()), toProduct);
}

}  // namespace

void exportFamilyInstanceOccurrence(FamilyInstanceExportState& state) {
  VkDAI::Model& model = state.model;
  const VkHvFamilyInstance& instance = state.instance;
  if (!state.typeRecord.hasIds()) return;
  if (!state.typeFromCache && !state.geometryDiffers && state.extrusionData->getOpenings().isEmpty())
    getFamilyTypeDataCache().insert(state.familySymbol->objectId(), state.typeVariant, state.entityType,
                                    state.typeRecord);
  if (state.geometryDiffers) state.instanceTransform = VkGeMatrix3d();
  state.instanceTransform.postMultBy(state.typeRecord.getTransform());

  VkArray<VkDAIObjectId> representations =
      buildMappedRepresentations(model, instance, state.category, state.typeRecord, VkGeVector3d());
  if (representations.isEmpty()) return;
  const VkDAIObjectId box = createBoundingBox(state);
  if (box.isValid()) representations.append(box);
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);

  VkDAIObjectId container;
  const VkHvObjectId overrideLevel = getSpatialContainerOverride(instance, container);
  if (state.level.isNull() && !overrideLevel.isNull()) state.level = overrideLevel;
  const ElementPlacement placement = ElementPlacement::fromLevelOrContainer(
      &model, instance, &state.instanceTransform, nullptr, state.level, container);

  const ExportContext& context = *exportContext();
  VkDAIObjectId product;
  bool profileAssociated = false;
  if (shape.isValid() || !(context.isCoordinationView2() || context.isIfc4ReferenceView())) {
    VkDAIObjectId relateToPlacement;
    if (state.relateTo.isValid()) {
      const VkGeMatrix3d m = getPlacementMatrixRelativeTo(state.relateTo, placement.placement).inverse();
      const VkGePoint3d origin = m.getCsOrigin();
      const VkGeVector3d zAxis = m.getCsZAxis(), xAxis = m.getCsXAxis();
      relateToPlacement = createLocalPlacementAt(&model, state.relateTo, &origin, &zAxis, &xAxis);
    }
    product = createProduct(state, placement, relateToPlacement, shape, profileAssociated);
  }
  if (product.isValid()) {
    registerPorts(state, product);
    getInstanceElementMap()[product] = instance.objectId();
    if (!profileAssociated)
      associateOccurrenceMaterials(&model, instance, instance.getTypeID(), state.geometryDiffers, product,
                                   state.bodyRecord, state.typeRecord.getIds());
    if (state.isEntity(VkIfc::kIfcBeam) || state.isEntity(VkIfc::kIfcColumn) ||
        state.isEntity(VkIfc::kIfcMember))
      exportFramingQuantities(model, product, &instance, *state.typeRecord.getExtrusionCreationData());
    if (state.typeRecord.getTypeId().isValid()) addTypeOccurrence(state.typeRecord.getTypeId(), product);
  }
  if (state.doorWindow.initialised)
    addDeferredOpening(getDeferredOpenings(),
                       makeHostCutOpening(state.doorWindow, product, placement.levelId));
}

}  // namespace WQ_IFCEXPORT
