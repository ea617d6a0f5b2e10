/*
 * Stores a family type's shape once and lets occurrences refer to it. createFamilyType wraps the
 * representations in representation maps, picks a creator by entity name and keeps the resulting
 * type object, or failing the named creators the last maps, in the record.
 * buildMappedRepresentations reads that record later, so the type has to be made before its
 * occurrences are. Both the map list of a type and the view of a map are kept in a cache of the
 * export state, so that an occurrence after the first costs look-ups instead of reads from the
 * model.
 */
#include "exporters/family_type_objects.h"

#include <string_view>
#include <unordered_map>

#include "dai/vk_dai_instance.h"
#include "exporters/door_window_properties.h"
#include "geometry/instance_symbol_geometry.h"
#include "ifc/category_state.h"
#include "ifc/class_names.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_types.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_error.h"
#include "representation/product_definition_shapes.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/product_creation.h"
#include "selection/type_object_guid.h"

namespace WQ_IFCEXPORT {

namespace {

// The first of the GlobalId indices of a door or window type's variants.
constexpr std::int16_t kDoorWindowTypeGuidIndex = 21;

// An identity transform takes the plain origin placement. Otherwise only the origin, the Z axis
// and the X axis are handed on, so the transform has to be right-handed and unscaled to be
// expressed in full.
VkDAIObjectId mappingOrigin(VkDAI::Model& model, const VkGeMatrix3d& transform) {
  if (transform == VkGeMatrix3d()) return createOriginPlacement3D(&model);
  const VkGePoint3d origin = transform.getCsOrigin();
  const VkGeVector3d zAxis = transform.getCsZAxis(), xAxis = transform.getCsXAxis();
  return createPlacement3D(&model, &origin, &zAxis, &xAxis);
}

// The schemas name an undefined beam, column or member type by its kind,
// as its occurrences name themselves.
VkAnsiString orDefault(const EntityTypeInfo& entityType, const char* fallback) {
  return entityType.isPredefinedTypeUndefined() ? VkAnsiString(fallback) : entityType.getPredefinedType();
}

// The lining and panel properties are appended to the caller's list before the type is created,
// because the creator takes the finished list. Before IFC4 the result is an IfcDoorStyle with a
// construction type read from the instance; later schemas get an IfcDoorType with the predefined
// and user-defined operation types.
VkDAIObjectId createDoorTypeObject(VkDAI::Model& model, const DoorWindowTypeInfo& door,
                                   const VkHvElement& instance, const VkHvElement& masterSymbol,
                                   IdList& properties, const IdList& maps) {
  const VkDAIObjectId lining = createDoorLiningProperties(model, instance);
  // An element without lining properties gives an invalid id, which must not get into the property
  // list. The panels come as a list and are added as they are.
  if (lining.isValid()) properties.append(lining);
  for (const VkDAIObjectId& panel : createDoorPanelProperties(model, door, instance))
    properties.append(panel);
  if (exportContext()->isBeforeIfc4())
    return createIfcDoorStyle(&model, &masterSymbol, properties, maps, door.operationType,
                              getDoorStyleConstructionType(model, &instance), false, false);
  return createIfcDoorType(&model, &masterSymbol, properties, maps, door.predefinedType, door.operationType,
                           false, door.userDefinedOperationType);
}

// Works like the door case, but operation comes from the family symbol and construction from the
// instance. Those two go into the IfcWindowStyle alone; the IfcWindowType takes its partitioning
// from the window argument.
VkDAIObjectId createWindowTypeObject(VkDAI::Model& model, const DoorWindowTypeInfo& window,
                                     const VkHvElement& instance, const VkHvElement& familySymbol,
                                     IdList& properties, const IdList& maps) {
  const VkDAI::Enum operation = getWindowStyleOperationType(model, &familySymbol);
  const VkDAI::Enum construction = getWindowStyleConstructionType(model, &instance);
  const VkDAIObjectId lining = createWindowLiningProperties(model, instance, VkString());
  if (lining.isValid()) properties.append(lining);
  for (const VkDAIObjectId& panel : createWindowPanelProperties(model, instance, VkString()))
    properties.append(panel);
  if (exportContext()->isBeforeIfc4())
    return createIfcWindowStyle(&model, &familySymbol, properties, maps, construction, operation, false,
                                false);
  return createIfcWindowType(&model, &familySymbol, properties, maps, window.predefinedType,
                             window.partitioningType, false, window.userDefinedPartitioningType);
}

}  // namespace

VkDAIObjectId createFamilyType(VkDAI::Model& model, TypeObjectRecord& record,
                               const DoorWindowTypeInfo& doorWindow,
                               const VkArray<VkDAIObjectId>& representations,
                               const VkArray<VkGeMatrix3d>& representationTransforms,
                               const VkArray<VkDAIObjectId>& planRepresentations, const VkHvElement& instance,
                               const VkHvElement& masterSymbol, const VkHvElement& familySymbol,
                               bool geometryDiffers, bool force, const EntityTypeInfo& entityType,
                               VkArray<VkDAIObjectId>& propertySets) {
  // The list is an output: whatever a caller left in it from an earlier type would otherwise be
  // attached to this one.
  propertySets.clear();
  IdList maps;
  // maps collects every map, while bodyMap and planMap remember just the last one of their kind.
  // Two representations and one plan give three entries in maps, with bodyMap the second and
  // planMap the third.
  VkDAIObjectId bodyMap, planMap, lastOrigin;
  for (unsigned i = 0; i < representations.size(); ++i) {
    // Checked per index, so surplus transforms are ignored. With three representations and two
    // transforms the exception comes at i = 2, when two maps have already been made.
    if (i >= representationTransforms.size()) throw VkError_InvalidIndex();
    lastOrigin = mappingOrigin(model, representationTransforms[i]);
    bodyMap = createIfcRepresentationMap(&model, lastOrigin, representations[i]);
    maps.append(bodyMap);
  }
  for (const VkDAIObjectId& plan : planRepresentations) {
    // Without any representation there is no origin to share, so the first plan makes one and the
    // plans after it reuse it.
    if (!lastOrigin.isValid()) lastOrigin = createOriginPlacement3D(&model);
    planMap = createIfcRepresentationMap(&model, lastOrigin, plan);
    maps.append(planMap);
  }

  const ExportContext& context = *exportContext();
  // Each pass of the loops above appends one id, so maps is empty exactly when both input lists
  // were. No origin or map has been created by then, and returning here leaves nothing behind in
  // the model.
  if (maps.isEmpty() && !context.exportsBoundingBoxes() && !force &&
      (context.isCoordinationView2() || context.isIfc4ReferenceView()))
    return VkDAIObjectId();

  const VkDAI::Entity* entity = entityType.getEntity();
  const bool doorOrWindow = isEntityNamed(entity, "IfcDoor") || isEntityNamed(entity, "IfcWindow");
  // Each variant of a door or window type has a GlobalId of its own.
  const auto variantIndex = static_cast<std::int16_t>(kDoorWindowTypeGuidIndex + doorWindow.typeVariant());
  // Differing geometry makes the type object specific to this instance, so its id derives from the
  // instance and cannot collide with the one derived from the symbol. For doors and windows the
  // variant is added to the base index: variant 0 gives 21, variant 2 gives 23. Other entities use
  // the symbol's own id.
  VkDAI::CompressedGUID guid = geometryDiffers ? getElementIndexedGuid(&instance, 2048)
                               : doorOrWindow  ? getElementIndexedGuid(&familySymbol, variantIndex)
                                               : getElementGuid(&familySymbol);

  const VkAnsiString predefinedType = entityType.getPredefinedType();
  VkDAIObjectId typeObject;
  // Entities with a creator of their own are tried by name. A name that is not listed leaves
  // typeObject null, and so does a creator that fails; both cases go on to the general creator
  // below.
  if (isEntityNamed(entity, "IfcBeam"))
    typeObject = createIfcBeamType(&model, &masterSymbol, propertySets, maps, orDefault(entityType, "BEAM"));
  else if (isEntityNamed(entity, "IfcColumn"))
    typeObject =
        createIfcColumnType(&model, &masterSymbol, propertySets, maps, orDefault(entityType, "COLUMN"));
  else if (isEntityNamed(entity, "IfcMember"))
    typeObject =
        createIfcMemberType(&model, &masterSymbol, propertySets, maps, orDefault(entityType, "BRACE"));
  else if (isEntityNamed(entity, "IfcDoor"))
    typeObject = createDoorTypeObject(model, doorWindow, instance, masterSymbol, propertySets, maps);
  else if (isEntityNamed(entity, "IfcSpace"))
    typeObject = createIfcSpaceType(&model, &masterSymbol, propertySets, maps, predefinedType);
  else if (isEntityNamed(entity, "IfcSystemFurnitureElement"))
    typeObject =
        createIfcSystemFurnitureElementType(&model, &masterSymbol, propertySets, maps, predefinedType);
  else if (isEntityNamed(entity, "IfcWindow"))
    typeObject = createWindowTypeObject(model, doorWindow, instance, familySymbol, propertySets, maps);
  else if (isEntityNamed(entity, "IfcBuildingElementProxy"))
    typeObject = createGenericType(entityType, &masterSymbol, guid, &model, propertySets, maps);
  else if (isEntityNamed(entity, "IfcFurniture"))
    typeObject =
        createIfcFurnitureType(&model, &masterSymbol, propertySets, maps, "NOTDEFINED", predefinedType);

  // The map ids enter the record on this path only, and before the general creator runs: if that
  // gives nothing either, occurrences can still be mapped from the record. Invalid ids are skipped
  // so that they do not overwrite what the record holds.
  if (!typeObject.isValid()) {
    if (planMap.isValid()) record.setSecondMapId(planMap);
    if (bodyMap.isValid()) record.setFirstMapId(bodyMap);
    typeObject = createTypeObjectForEntity(model, entityType, predefinedType, propertySets, maps, &instance,
                                           &masterSymbol, guid);
  }
  if (!typeObject.isValid()) return VkDAIObjectId();
  // Most creators above are not given the guid, so it is set here for all of them alike. An
  // invalid guid leaves the type object with the id its creator gave it.
  if (guid.isValid()) setUniqueGlobalId(typeObject, guid);
  record.setTypeId(typeObject);
  return typeObject;
}

namespace {

// What an occurrence needs to know of one of its type's representation
// maps: the view dimension of the mapped representation (1 axis, 2 plan,
// 3 body) and, for a body, the context the occurrence's representation
// takes. The same for every occurrence of the type, so it is read once a run
// per map rather than through four instances for every occurrence.
struct MapView {
  // For axis and plan maps bodyContext stays null, since their contexts are looked up when the
  // occurrence is built.
  int kind = 0;
  VkDAIObjectId bodyContext;
};

struct MapViewCache {
  std::unordered_map<VkDAIObjectId, MapView> byMap;
  // A type's RepresentationMaps, written once when the type is made: every
  // occurrence maps them, and reading them from the type's instance each
  // time costs more than the look-up.
  std::unordered_map<VkDAIObjectId, VkArray<VkDAIObjectId>> byType;
};

// The returned reference points into the cache and stays valid when further types are added, as an
// unordered_map does not move its elements. An empty list is cached too, so the type must have its
// maps before it is first asked for here.
const VkArray<VkDAIObjectId>& mapsOfType(const VkDAIObjectId& typeObject) {
  auto& byType = exportStateItem<MapViewCache>().byType;
  if (const auto found = byType.find(typeObject); found != byType.end()) return found->second;
  return byType.emplace(typeObject, getRepresentationMaps(typeObject)).first->second;
}

const MapView& viewOfMap(const VkDAIObjectId& map) {
  std::unordered_map<VkDAIObjectId, MapView>& byMap = exportStateItem<MapViewCache>().byMap;
  if (const auto found = byMap.find(map); found != byMap.end()) return found->second;
  MapView view;
  view.kind = getRepresentationViewDimension(map);
  // The context hangs two steps away, from the map to its mapped representation and from there to
  // its context. Only bodies need it, so the other kinds are spared both reads.
  if (view.kind == 3) {
    VkDAIObjectId mapped;
    openInstance(map)->getAttr(VkIfc::kMappedRepresentation).getValue(mapped);
    openInstance(mapped)->getAttr(VkIfc::kContextOfItems).getValue(view.bodyContext);
  }
  return byMap.emplace(map, view).first->second;
}

}  // namespace

VkArray<VkDAIObjectId> buildMappedRepresentations(VkDAI::Model& model, const VkHvElement& instance,
                                                  const VkHvObjectId& category,
                                                  const TypeObjectRecord& record,
                                                  const VkGeVector3d& offset) {
  VkArray<VkDAIObjectId> maps;
  // This takes a copy, because ids may be appended below and the cached list has to stay as it was
  // read.
  if (record.getTypeId().isValid()) maps = mapsOfType(record.getTypeId());
  if (maps.isEmpty()) {
    // Reached when the record has no type object and also when its type object lists no maps.
    if (bodyMapId(record).isValid()) maps.append(bodyMapId(record));
    if (planMapId(record).isValid()) maps.append(planMapId(record));
  }
  VkArray<VkDAIObjectId> result;
  for (const VkDAIObjectId& map : maps) {
    const MapView& view = viewOfMap(map);
    const int kind = view.kind;
    // Tested before the mapped item is created, so none is left over for the map that ends the
    // loop. Kinds 3, 0, 2 give one representation: the body is kept and the plan is never reached.
    if (kind < 1 || kind > 3) break;
    // At the origin the item takes the run's shared identity operator.
    const VkDAIObjectId item = createMappedItemAt(&model, map, offset);
    const ItemList items{item};
    VkDAIObjectId representation;
    if (kind == 1) {
      representation =
          createAxisMappedRepresentation(&model, &instance, category, findNamedInstance(L"Axis"), items);
    } else if (kind == 2) {
      representation =
          createFootPrintMappedRepresentation(&model, &instance, category, getAnnotationContext(), items);
    } else {
      // The body takes the very context of the representation it maps, whereas axis and plan use
      // the run's named axis context and annotation context.
      representation = createBodyMappedRepresentation(&model, &instance, category, view.bodyContext, items);
    }
    if (representation.isValid()) result.append(representation);
  }
  return result;
}

}  // namespace WQ_IFCEXPORT
