/*
 * Turns groupings of elements into IFC objects: area schemes become groups of their spaces,
 * assembly instances become systems or products, and beam systems and trusses become element
 * assemblies that aggregate their members. Members must be exported before their beam system or
 * truss, because the aggregation looks up their instances and makes nothing when it finds none.
 * The aggregated parts then have their placements rewritten relative to the assembly. Assembly
 * instances are only created and registered here, and their parts are not related to them at this
 * point.
 */
#include "structure/assembly_exporters.h"

#include "exporters/ramp_exporter.h"
#include "exporters/stair_type_analysis.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_spatial.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/class_names.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/element_instance_registry.h"
#include "ifc/element_naming.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/instance_id_list.h"
#include "ifc/instance_readers.h"
#include "ifc/placement_attributes.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_error.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "placement/model_objects.h"
#include "placement/placement_matrices.h"
#include "properties/classification_references.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"
#include "selection/class_mapping.h"
#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

namespace {

// The result of setTextValue is not checked, so the text must be a literal the enumeration has in
// the model's schema.
VkDAI::Enum literal(VkDAI::Model& model, const char* type, const char* text) {
  VkDAI::Enum value = createEnumValue(&model, type);
  value.setTextValue(text);
  return value;
}

EntityTypeInfo entityOfClass(VkDAI::Model& model, const char* className, const VkAnsiString& predefinedType) {
  EntityTypeInfo entityType;
  entityType.setFromClassName(&model, className, predefinedType);
  return entityType;
}

// The system of an assembly, serving the facility; not contained in a storey.
VkDAIObjectId exportAssemblySystem(VkDAI::Model& model, const VkHvElement& assembly) {
  const VkDAIObjectId system =
      createIfcSystem(&model, getElementGuid(&assembly), getOwnerHistory(),
                      getElementDescriptiveName(&assembly), VkString(), getFamilyTypeName(&assembly));
  exportClassifications(&model, assembly, system);
  const VkDAIObjectId facility = getFacilityInstance();
  // Without a facility the system is still made and returned; only the relationship is left out.
  if (!facility.isNull()) {
    createIfcRelServicesBuildings(&model, getNamedInstanceGuid("IfcRelServicesBuildings", system),
                                  getOwnerHistory(), VkString(), VkString(), system, {facility});
  }
  return system;
}

// The product of an assembly by its class: one of five building elements,
// else an element assembly.
VkDAIObjectId exportAssemblyProduct(VkDAI::Model& model, const VkHvElement& assembly,
                                    const EntityTypeInfo& entityType, const VkAnsiString& predefinedType,
                                    const VkDAIObjectId& placement) {
  const VkDAI::CompressedGUID guid = getElementGuid(&assembly);
  const VkDAIObjectId history = getOwnerHistory();
  if (isEntityNamed(entityType.getEntity(), "IfcCurtainWall")) {
    return createIfcCurtainWall(&model, &assembly, guid, history, placement, {}, predefinedType);
  }
  if (isEntityNamed(entityType.getEntity(), "IfcRamp")) {
    // Ramps and stairs pass the predefined type through a shape conversion first, while curtain
    // walls, roofs and walls hand its text on as it is.
    return createIfcRamp(&model, &assembly, guid, history, placement, {}, rampTypeFromShape(predefinedType));
  }
  if (isEntityNamed(entityType.getEntity(), "IfcRoof")) {
    return createIfcRoof(&model, &assembly, guid, history, placement, {}, predefinedType);
  }
  if (isEntityNamed(entityType.getEntity(), "IfcStair")) {
    return createIfcStair(&model, &assembly, guid, history, placement, {},
                          stairTypeFromShape(predefinedType));
  }
  if (isEntityNamed(entityType.getEntity(), "IfcWall")) {
    return createIfcWall(&model, &assembly, guid, history, placement, {}, VkString(predefinedType));
  }
  // The fallback takes its type from the assembly's family type name, not from predefinedType: a
  // type named "TRUSS" gives TRUSS, while a free name gives USERDEFINED.
  const VkDAI::Enum place = literal(model, "IfcAssemblyPlaceEnum", "NOTDEFINED");
  return createIfcElementAssembly(&model, &assembly, guid, history, placement, {}, &place,
                                  makeAssemblyTypeEnum(model, VkAnsiString(getFamilyTypeName(&assembly))));
}

}  // namespace

VkDAI::Enum makeAssemblyTypeEnum(VkDAI::Model& model, const VkAnsiString& text) {
  VkDAI::Enum value = createEnumValue(&model, "IfcElementAssemblyTypeEnum");
  // The failed assignment is itself the test for an unknown literal, so no list of literals is
  // kept here. Empty text skips the attempt and becomes NOTDEFINED, whereas text the enumeration
  // refuses becomes USERDEFINED.
  if (text.isEmpty() || !value.setTextValue(text.view())) {
    value.setTextValue(text.isEmpty() ? "NOTDEFINED" : "USERDEFINED");
  }
  return value;
}

void exportAreaScheme(VkDAI::Model& model, const VkHvAreaMeasureElem& scheme, ProductCollector& collector) {
  const AreaSchemeSpaces& schemes = getAreaSchemeSpaces();
  const auto found = schemes.find(scheme.objectId());
  // All tests come before the first instance is created, so a scheme without spaces, or a run that
  // excludes IfcGroup, leaves no group without members in the model.
  if (found == schemes.end() || found->second.empty() || isExcludedEntity(model, "IfcGroup")) return;
  const VkDAIObjectId group =
      createIfcGroup(&model, getElementGuid(&scheme), getOwnerHistory(), scheme.getAreaElemName(),
                     scheme.getAreaElemDescription(), getFamilyTypeName(&scheme));
  const EntityTypeInfo entityType = entityOfClass(model, "IfcGroup", "NOTDEFINED");
  collector.addElementInstance(scheme.objectId(), group, &entityType);
  const VkArray<VkDAIObjectId> spaces = toIdList(found->second);
  createIfcRelAssignsToGroup(&model, getNamedInstanceGuid("IfcRelAssignsToGroup", group), getOwnerHistory(),
                             VkString(), VkString(), spaces, nullptr, group);
}

// Creates the instance on one of two paths, then registers it the same way for both. The result is
// true only when an instance was made and registered.
bool exportAssemblyInstance(VkDAI::Model& model, const VkHvAssemblyInstance& assembly,
                            ProductCollector& collector) {
  VkAnsiString predefinedType;
  const EntityTypeInfo entityType = getElementEntityTypeAsObject(model, assembly, predefinedType);
  VkDAIObjectId instance;
  // Stays null for a system, which gets no placement; the collector then receives no level and a
  // false containment flag.
  VkLevelInfoPtr level;
  const bool isSystem = isEntityNamed(entityType.getEntity(), "IfcSystem");
  if (isSystem) {
    instance = exportAssemblySystem(model, assembly);
  } else {
    VkDAIObjectId container;
    // The override is asked first because the placement takes both of its results, the level and
    // the container.
    const VkHvObjectId overrideLevel = getSpatialContainerOverride(assembly, container);
    const ElementPlacement placement =
        ElementPlacement::fromLevelOrContainer(&model, assembly, nullptr, nullptr, overrideLevel, container);
    instance = exportAssemblyProduct(model, assembly, entityType, predefinedType, placement.placement);
    level = placement.levelInfo;
  }
  // Leaving here keeps null instances out of both the collector and the assembly registry.
  if (instance.isNull()) return false;
  collector.addProduct(assembly.objectId(), instance, level, nullptr, !isSystem, &entityType);
  getAssemblyRegistry().setAssemblyInstance(assembly.objectId(), instance);
  return true;
}

// Differs from the truss export only in where the members come from and in the type literal; the
// grouping itself is done by exportElementAssembly.
void exportBeamSystemAssembly(VkDAI::Model& model, const VkHvJoistSystem& beamSystem,
                              ProductCollector& collector) {
  exportElementAssembly(model, beamSystem, beamSystem.getHeldBeams(),
                        literal(model, "IfcElementAssemblyTypeEnum", "BEAM_GRID"), collector);
}

void exportTrussAssembly(VkDAI::Model& model, const VkHvTrussElement& truss, ProductCollector& collector) {
  exportElementAssembly(model, truss, truss.getMemberIds(),
                        literal(model, "IfcElementAssemblyTypeEnum", "TRUSS"), collector);
}

void exportElementAssembly(VkDAI::Model& model, const VkHvElement& element,
                           const VkArray<VkHvObjectId>& members, const VkDAI::Enum& predefinedType,
                           ProductCollector& collector) {
  // A set, so that two members exported to the same instance give one part, and a part is neither
  // aggregated nor moved twice.
  std::set<VkDAIObjectId> parts;
  for (const VkHvObjectId& member : members) {
    // Null members and members without an exported instance are skipped. Of five members with two
    // such gaps, three parts at most are aggregated.
    const VkDAIObjectId part = member.isNull() ? VkDAIObjectId() : getExportedElementRegistry().find(member);
    if (!part.isNull()) parts.insert(part);
  }
  // Tested before anything is created, so no assembly without parts is written. When the entity is
  // excluded, the parts also keep their own placements.
  if (parts.empty() || isExcludedEntity(model, "IfcElementAssembly")) return;
  VkDAIObjectId container;
  const VkHvObjectId overrideLevel = getSpatialContainerOverride(element, container);
  const ElementPlacement placement =
      ElementPlacement::fromLevelOrContainer(&model, element, nullptr, nullptr, overrideLevel, container);
  const VkDAI::Enum place = literal(model, "IfcAssemblyPlaceEnum", "NOTDEFINED");
  const VkDAIObjectId assembly =
      createIfcElementAssembly(&model, &element, getElementGuid(&element), getOwnerHistory(),
                               placement.placement, {}, &place, predefinedType);
  const EntityTypeInfo entityType = entityOfClass(model, "IfcElementAssembly", predefinedType.getTextValue());
  collector.addProduct(element.objectId(), assembly, placement.levelInfo, nullptr, true, &entityType);
  // The assembly already has the element's plain GlobalId, so the relationship takes an indexed
  // one derived from the same element.
  createIfcRelAggregates(&model, getElementIndexedGuid(&element, 2), getOwnerHistory(), VkString(),
                         VkString(), assembly, toIdList(parts));
  getAggregatedPartSet().insert(parts.begin(), parts.end());
  // Uses the placement the assembly was created with, so the parts hang on the same placement
  // instance as the assembly itself.
  placeAssemblyParts(model, placement.placement, parts);
}

// Rebases each part's placement on the assembly's without moving the part in the model. The
// existing placement instance is changed in place, so whatever else refers to it follows.
void placeAssemblyParts(VkDAI::Model& model, const VkDAIObjectId& assemblyPlacement,
                        const std::set<VkDAIObjectId>& parts) {
  for (const VkDAIObjectId& part : parts) {
    VkDAIObjectId partPlacement;
    // Only the reading of the placement is guarded: a part that fails here is skipped and the
    // others go on, while errors from the later steps end the loop and reach the caller.
    try {
      partPlacement = getObjectPlacement(part);
    } catch (const VkError& e) {
      passOnOutOfMemory(e);
      continue;
    }
    if (partPlacement.isNull()) continue;
    // Computed before either setter runs, because it depends on the part's old placement chain.
    // With parallel axes, an assembly at x = 10 and a part at x = 12, the new relative origin has
    // to be x = 2 for the part to stay put.
    const VkGeMatrix3d relative = getPlacementMatrixRelativeTo(assemblyPlacement, partPlacement).inverse();
    const VkGePoint3d origin = relative.getCsOrigin();
    // Z and X are enough: IFC derives the Y axis of a 3D placement from these two.
    const VkGeVector3d axis = relative.getCsZAxis(), refDirection = relative.getCsXAxis();
    setRelativePlacement(partPlacement, createPlacement3D(&model, &origin, &axis, &refDirection));
    // Belongs with the line before: the new coordinates hold only against the assembly's
    // placement, so changing one without the other would shift the part.
    setPlacementRelTo(partPlacement, assemblyPlacement);
  }
}

}  // namespace WQ_IFCEXPORT
