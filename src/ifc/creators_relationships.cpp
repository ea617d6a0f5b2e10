/*
 * Writes IFC relationship, group, system and zone entities from small tables instead of
 * attribute-by-attribute code. Each creator keeps a function-local static EntitySpec that names
 * the entity and ties argument positions to attributes, then hands create the model, that table
 * and the arguments as one braced list. The number in a field is a position in that list, so the
 * list and the numbers must change together. Fields may stand in the table in another order than
 * the arguments. Positions 0 to 3 always come from the shared root macro.
 */
#include "ifc/creators_relationships.h"

#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Arguments 0 to 3 are GlobalId, owner history, Name and Description; the
// relationship's own follow.
Fields root() {
  // The four positions mirror the order in WQ_ROOT_ARGUMENTS, which is why a relationship's own
  // arguments start at 4. Reordering or extending that macro would shift the numbers in every
  // table below.
  return rootFields(0, 1, 2, 3);
}

// Related objects of the defining relations: IfcObject in IFC2X3, any
// entity later.
Fields definedObjects(int arg, AttributeId attribute) {
  // Both entries read the same argument and write the same attribute; the schema filters split
  // them, so a model meets one or the other. The second uses val, which is given no kind list, and
  // that is how the kind test drops out after IFC2X3.
  return {refs(arg, attribute, {kIfcObject}).in(kIfc2x3), val(arg, attribute).in(kAfterIfc2x3)};
}

// A system of IFC4 and IFC4X3: ObjectType and the root, then PredefinedType
// and LongName when not empty (arguments 5 and 6).
EntitySpec systemSpec(EntityId entity) {
  // Position 4 is the object type. PredefinedType reads position 6 yet stands before LongName,
  // which reads 5, so callers must still pass object type, long name and predefined type in that
  // order.
  return {entity,
          {objectFields(-1, 0, 1, 2, 3, 4), val(6, kPredefinedType).ifNotEmpty(),
           val(5, kLongName).ifNotEmpty()}};
}

}  // namespace

// The header spells these five parameters out. If a type here no longer matched, the definition
// would become a separate overload and the declared function would stay undefined at link time.
#define WQ_ROOT_PARAMS                                                                           \
  VkDAI::Model *model, const VkDAI::CompressedGUID &globalId, const VkDAIObjectId &ownerHistory, \
      const VkString &name, const VkString &description
// The model is left out because create takes it separately; that makes globalId position 0 rather
// than 1.
#define WQ_ROOT_ARGUMENTS globalId, ownerHistory, name, description

VkDAIObjectId createIfcRelAggregates(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingObject,
                                     const VkArray<VkDAIObjectId>& relatedObjects) {
  // The table is built on the first call and reused by later ones, so nothing belonging to a
  // single call may go into it. Per-call data travels only in the list given to create.
  static const EntitySpec spec{kIfcRelAggregates,
                               {ref(4, kRelatingObject, {kIfcObjectDefinition}),
                                refs(5, kRelatedObjects, {kIfcObjectDefinition}), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingObject, relatedObjects});
}

VkDAIObjectId createIfcRelAssignsToGroup(WQ_ROOT_PARAMS, const VkArray<VkDAIObjectId>& relatedObjects,
                                         const VkDAI::Enum* relatedObjectsType,
                                         const VkDAIObjectId& relatingGroup) {
  // The table starts with the group although it is the last argument: in the list below, related
  // objects are 4, their type 5 and the group 6.
  static const EntitySpec spec{
      kIfcRelAssignsToGroup,
      {ref(6, kRelatingGroup, {kIfcGroup}), refs(4, kRelatedObjects, {kIfcObjectDefinition}),
       val(5, kRelatedObjectsType), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedObjects, relatedObjectsType, relatingGroup});
}

VkDAIObjectId createIfcRelAssociatesClassification(WQ_ROOT_PARAMS,
                                                   const VkArray<VkDAIObjectId>& relatedObjects,
                                                   const VkDAIObjectId& relatingClassification) {
  // Two entries read position 5, one per schema range. A notation is accepted only by the IFC2X3
  // entry; from IFC4 on the classification has to be a reference.
  static const EntitySpec spec{
      kIfcRelAssociatesClassification,
      {refs(4, kRelatedObjects, {kIfcRoot}), root(),
       ref(5, kRelatingClassification, {kIfcClassificationNotation, kIfcClassificationReference}).in(kIfc2x3),
       ref(5, kRelatingClassification, {kIfcClassificationReference}).in(kAfterIfc2x3)}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedObjects, relatingClassification});
}

VkDAIObjectId createIfcRelAssociatesMaterial(WQ_ROOT_PARAMS, const VkArray<VkDAIObjectId>& relatedObjects,
                                             const VkDAIObjectId& relatingMaterial) {
  // IFC4 placed materials and layer sets under IfcMaterialDefinition and layer set usages under
  // IfcMaterialUsageDefinition, so two supertypes replace three of the IFC2X3 kinds.
  // IfcMaterialList belongs to neither and is named in both entries.
  static const EntitySpec spec{
      kIfcRelAssociatesMaterial,
      {ref(5, kRelatingMaterial,
           {kIfcMaterial, kIfcMaterialList, kIfcMaterialLayerSetUsage, kIfcMaterialLayerSet})
           .in(kIfc2x3),
       ref(5, kRelatingMaterial, {kIfcMaterialDefinition, kIfcMaterialList, kIfcMaterialUsageDefinition})
           .in(kAfterIfc2x3),
       refs(4, kRelatedObjects, {kIfcRoot}), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedObjects, relatingMaterial});
}

VkDAIObjectId createIfcRelConnectsPortToElement(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingPort,
                                                const VkDAIObjectId& relatedElement) {
  static const EntitySpec spec{
      kIfcRelConnectsPortToElement,
      {root(), ref(4, kRelatingPort, {kIfcPort}), ref(5, kRelatedElement, {kIfcElement})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingPort, relatedElement});
}

VkDAIObjectId createIfcRelConnectsPorts(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingPort,
                                        const VkDAIObjectId& relatedPort,
                                        const VkDAIObjectId& realizingElement) {
  // optRef is what lets realizingElement be null; the two ports use ref.
  static const EntitySpec spec{kIfcRelConnectsPorts,
                               {root(), ref(4, kRelatingPort, {kIfcPort}), ref(5, kRelatedPort, {kIfcPort}),
                                optRef(6, kRealizingElement, {kIfcElement})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingPort, relatedPort, realizingElement});
}

VkDAIObjectId createIfcRelContainedInSpatialStructure(WQ_ROOT_PARAMS,
                                                      const VkArray<VkDAIObjectId>& relatedElements,
                                                      const VkDAIObjectId& relatingStructure) {
  // Contained elements are tested as IfcProduct, which is wider than IfcElement, so grids and
  // annotations can be placed in a storey too.
  static const EntitySpec spec{kIfcRelContainedInSpatialStructure,
                               {refs(4, kRelatedElements, {kIfcProduct}),
                                ref(5, kRelatingStructure, {kIfcSpatialStructureElement}), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedElements, relatingStructure});
}

VkDAIObjectId createIfcRelCoversBldgElements(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingBuildingElement,
                                             const VkArray<VkDAIObjectId>& relatedCoverings) {
  static const EntitySpec spec{
      kIfcRelCoversBldgElements,
      {ref(4, kRelatingBuildingElement, {kIfcElement}), refs(5, kRelatedCoverings, {kIfcCovering}), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingBuildingElement, relatedCoverings});
}

VkDAIObjectId createIfcRelDefinesByProperties(WQ_ROOT_PARAMS, const VkArray<VkDAIObjectId>& relatedObjects,
                                              const VkDAIObjectId& relatingPropertyDefinition) {
  // IfcPropertySetDefinition is the common supertype of property sets and element quantities, so
  // results of createIfcPropertySet and createIfcElementQuantity both fit position 5.
  static const EntitySpec spec{kIfcRelDefinesByProperties,
                               {ref(5, kRelatingPropertyDefinition, {kIfcPropertySetDefinition}),
                                definedObjects(4, kRelatedObjects), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedObjects, relatingPropertyDefinition});
}

VkDAIObjectId createIfcRelDefinesByType(WQ_ROOT_PARAMS, const VkArray<VkDAIObjectId>& relatedObjects,
                                        const VkDAIObjectId& relatingType) {
  // Shares definedObjects with createIfcRelDefinesByProperties, so a change to the related-object
  // rule there affects both relationships.
  static const EntitySpec spec{
      kIfcRelDefinesByType,
      {ref(5, kRelatingType, {kIfcTypeObject}), definedObjects(4, kRelatedObjects), root()}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatedObjects, relatingType});
}

VkDAIObjectId createIfcRelFillsElement(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingOpeningElement,
                                       const VkDAIObjectId& relatedBuildingElement) {
  // The opening is the relating side here but the related side in createIfcRelVoidsElement. For a
  // window in a wall, the wall and opening go to that function, the opening and window to this
  // one.
  static const EntitySpec spec{kIfcRelFillsElement,
                               {root(), ref(4, kRelatingOpeningElement, {kIfcOpeningElement}),
                                ref(5, kRelatedBuildingElement, {kIfcElement})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingOpeningElement, relatedBuildingElement});
}

VkDAIObjectId createIfcRelNests(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingObject,
                                const VkArray<VkDAIObjectId>& relatedObjects) {
  // Same positions and kinds as createIfcRelAggregates; what differs is the entity and that the
  // root fields come first.
  static const EntitySpec spec{kIfcRelNests,
                               {root(), ref(4, kRelatingObject, {kIfcObjectDefinition}),
                                refs(5, kRelatedObjects, {kIfcObjectDefinition})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingObject, relatedObjects});
}

VkDAIObjectId createIfcRelServicesBuildings(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingSystem,
                                            const VkArray<VkDAIObjectId>& relatedBuildings) {
  // The attribute speaks of buildings, but the kind tested is IfcSpatialStructureElement, so
  // sites, storeys and spaces are accepted as well.
  static const EntitySpec spec{kIfcRelServicesBuildings,
                               {root(), ref(4, kRelatingSystem, {kIfcSystem}),
                                refs(5, kRelatedBuildings, {kIfcSpatialStructureElement})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingSystem, relatedBuildings});
}

VkDAIObjectId createIfcRelVoidsElement(WQ_ROOT_PARAMS, const VkDAIObjectId& relatingBuildingElement,
                                       const VkDAIObjectId& relatedOpeningElement) {
  // Accepts any subtraction feature, while createIfcRelFillsElement asks for an IfcOpeningElement.
  // An id that fits here need not fit there.
  static const EntitySpec spec{kIfcRelVoidsElement,
                               {root(), ref(4, kRelatingBuildingElement, {kIfcElement}),
                                ref(5, kRelatedOpeningElement, {kIfcFeatureElementSubtraction})}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, relatingBuildingElement, relatedOpeningElement});
}

VkDAIObjectId createIfcGroup(WQ_ROOT_PARAMS, const VkString& objectType) {
  // The last number, 4, is the position of objectType. Systems and zones use the same call, so
  // each of them must keep objectType directly after the root arguments.
  static const EntitySpec spec{kIfcGroup, objectFields(-1, 0, 1, 2, 3, 4)};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType});
}

VkDAIObjectId createIfcSystem(WQ_ROOT_PARAMS, const VkString& objectType) {
  static const EntitySpec spec{kIfcSystem, objectFields(-1, 0, 1, 2, 3, 4)};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType});
}

VkDAIObjectId createIfcBuildingSystem(const EntityTypeInfo& entityType, WQ_ROOT_PARAMS,
                                      const VkString& objectType, const VkString& longName) {
  // The entity type itself is not an argument of the table; only its predefined type enters the
  // list, at position 6 as systemSpec expects.
  static const EntitySpec spec = systemSpec(kIfcBuildingSystem);
  // IFC2X3 has no such entity, so the function leaves before create is reached and the caller gets
  // a null id. The model is dereferenced here, so it must not be null.
  if (schemaOf(*model) == kIfc2x3) return VkDAIObjectId();
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType, longName, entityType.getPredefinedType()});
}

VkDAIObjectId createIfcDistributionSystem(WQ_ROOT_PARAMS, const VkString& objectType,
                                          const VkString& longName, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = systemSpec(kIfcDistributionSystem);
  if (schemaOf(*model) == kIfc2x3) return VkDAIObjectId();
  // The predefined type is the caller's own string, where createIfcBuildingSystem takes it from
  // the entity type. An empty one is skipped by ifNotEmpty in systemSpec.
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType, longName, predefinedType});
}

VkDAIObjectId createIfcDistributionCircuit(WQ_ROOT_PARAMS, const VkString& objectType,
                                           const VkString& longName, const VkAnsiString& predefinedType) {
  // Differs from createIfcDistributionSystem only in the entity; both depend on the argument order
  // fixed by systemSpec.
  static const EntitySpec spec = systemSpec(kIfcDistributionCircuit);
  if (schemaOf(*model) == kIfc2x3) return VkDAIObjectId();
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType, longName, predefinedType});
}

VkDAIObjectId createIfcZone(WQ_ROOT_PARAMS, const VkString& objectType, const VkString& longName) {
  // LongName carries no ifNotEmpty here, in contrast to systemSpec.
  static const EntitySpec spec{kIfcZone, {objectFields(-1, 0, 1, 2, 3, 4), val(5, kLongName)}};
  return create(model, spec, {WQ_ROOT_ARGUMENTS, objectType, longName});
}

#undef WQ_ROOT_ARGUMENTS
#undef WQ_ROOT_PARAMS

}  // namespace WQ_IFCEXPORT
