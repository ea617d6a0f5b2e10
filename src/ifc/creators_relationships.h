/*
 * Declares functions that each add one relationship, group, system or zone to a model and return
 * its object id. A relationship joins objects that already exist, so callers create both ends
 * first and then pass their ids. Groups and systems made by the later functions can serve as the
 * relating side of createIfcRelAssignsToGroup, and systems also of createIfcRelServicesBuildings.
 * Argument order is not uniform: some functions take the single relating id first, others the
 * array of related ids. Where both ends are single ids the compiler cannot notice a swap.
 */
#pragma once
// Creators of the objectified relationships, groups, systems and zones.
// Every relationship takes, after the model, GlobalId (valid), owner history
// (an IfcOwnerHistory), Name and Description (written as given, no element
// involved), then its own arguments. Related objects are written in the
// order given; a list the schema requires to have members must have one
// (VkError(eInvalidInput)), and no entry may be null.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// Links a whole to its parts, such as a building to its storeys. Both ends must be
// IfcObjectDefinition entities, and the whole comes before the array of parts.
VkDAIObjectId createIfcRelAggregates(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                     const VkDAIObjectId& ownerHistory, const VkString& name,
                                     const VkString& description, const VkDAIObjectId& relatingObject,
                                     const VkArray<VkDAIObjectId>& relatedObjects);
// The array of members comes first and the group last, the reverse of createIfcRelAggregates.
// IfcSystem and IfcZone derive from IfcGroup, so ids from the system and zone creators below can
// be passed as relatingGroup.
VkDAIObjectId createIfcRelAssignsToGroup(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                         const VkDAIObjectId& ownerHistory, const VkString& name,
                                         const VkString& description,
                                         const VkArray<VkDAIObjectId>& relatedObjects,
                                         const VkDAI::Enum* relatedObjectsType,
                                         const VkDAIObjectId& relatingGroup);
// The relating classification: a reference (IFC2X3 also a notation, which
// IFC4X3 lacks).
VkDAIObjectId createIfcRelAssociatesClassification(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                                   const VkDAIObjectId& ownerHistory, const VkString& name,
                                                   const VkString& description,
                                                   const VkArray<VkDAIObjectId>& relatedObjects,
                                                   const VkDAIObjectId& relatingClassification);
// IFC2X3: a material, material list, layer set or layer set usage; later
// schemas: a material definition, material list or usage definition.
VkDAIObjectId createIfcRelAssociatesMaterial(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                             const VkDAIObjectId& ownerHistory, const VkString& name,
                                             const VkString& description,
                                             const VkArray<VkDAIObjectId>& relatedObjects,
                                             const VkDAIObjectId& relatingMaterial);
// The port must be an IfcPort and the element an IfcElement. A port is not an element in IFC, so
// swapped ids match neither expected kind.
VkDAIObjectId createIfcRelConnectsPortToElement(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                                const VkDAIObjectId& ownerHistory, const VkString& name,
                                                const VkString& description,
                                                const VkDAIObjectId& relatingPort,
                                                const VkDAIObjectId& relatedElement);
// realizingElement may be null.
VkDAIObjectId createIfcRelConnectsPorts(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                        const VkDAIObjectId& ownerHistory, const VkString& name,
                                        const VkString& description, const VkDAIObjectId& relatingPort,
                                        const VkDAIObjectId& relatedPort,
                                        const VkDAIObjectId& realizingElement);
// Places products in one site, building, storey or space. The spatial tree itself is not built
// with this: IFC ties storeys to their building by aggregation, which is createIfcRelAggregates.
VkDAIObjectId createIfcRelContainedInSpatialStructure(VkDAI::Model* model,
                                                      const VkDAI::CompressedGUID& globalId,
                                                      const VkDAIObjectId& ownerHistory, const VkString& name,
                                                      const VkString& description,
                                                      const VkArray<VkDAIObjectId>& relatedElements,
                                                      const VkDAIObjectId& relatingStructure);
// One covered IfcElement, then all its coverings, each an IfcCovering. Coverings of two different
// elements need two calls, because the relating side is a single id.
VkDAIObjectId createIfcRelCoversBldgElements(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                             const VkDAIObjectId& ownerHistory, const VkString& name,
                                             const VkString& description,
                                             const VkDAIObjectId& relatingBuildingElement,
                                             const VkArray<VkDAIObjectId>& relatedCoverings);
// IFC2X3: every related object an IfcObject; later schemas test no kind.
VkDAIObjectId createIfcRelDefinesByProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                              const VkDAIObjectId& ownerHistory, const VkString& name,
                                              const VkString& description,
                                              const VkArray<VkDAIObjectId>& relatedObjects,
                                              const VkDAIObjectId& relatingPropertyDefinition);
// Attaches a shared type to its occurrences: the array of occurrences first, the IfcTypeObject
// last. Related objects follow the same schema-dependent kind rule as in
// createIfcRelDefinesByProperties.
VkDAIObjectId createIfcRelDefinesByType(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                        const VkDAIObjectId& ownerHistory, const VkString& name,
                                        const VkString& description,
                                        const VkArray<VkDAIObjectId>& relatedObjects,
                                        const VkDAIObjectId& relatingType);
// Puts a door or window into an opening: the opening first, then the filling element. The opening
// must be an IfcOpeningElement and is normally tied to its wall through createIfcRelVoidsElement,
// where it is the second id instead.
VkDAIObjectId createIfcRelFillsElement(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                       const VkDAIObjectId& ownerHistory, const VkString& name,
                                       const VkString& description,
                                       const VkDAIObjectId& relatingOpeningElement,
                                       const VkDAIObjectId& relatedBuildingElement);
// Takes the same arguments and kinds as createIfcRelAggregates. From IFC4 on the nested objects
// form an ordered list in the schema, while aggregated ones form a set, so the order of the array
// carries meaning here.
VkDAIObjectId createIfcRelNests(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                const VkDAIObjectId& ownerHistory, const VkString& name,
                                const VkString& description, const VkDAIObjectId& relatingObject,
                                const VkArray<VkDAIObjectId>& relatedObjects);
// States which parts of the spatial structure a system serves. The system must be an IfcSystem, so
// a plain group from createIfcGroup does not qualify; the served entries may be any
// IfcSpatialStructureElement.
VkDAIObjectId createIfcRelServicesBuildings(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                            const VkDAIObjectId& ownerHistory, const VkString& name,
                                            const VkString& description, const VkDAIObjectId& relatingSystem,
                                            const VkArray<VkDAIObjectId>& relatedBuildings);
// Cuts an opening out of an element: the element being cut first, then the
// IfcFeatureElementSubtraction that cuts it. One call covers one opening, so a wall with three
// windows needs three calls.
VkDAIObjectId createIfcRelVoidsElement(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                       const VkDAIObjectId& ownerHistory, const VkString& name,
                                       const VkString& description,
                                       const VkDAIObjectId& relatingBuildingElement,
                                       const VkDAIObjectId& relatedOpeningElement);

// Groups, systems and zones: ObjectType as given, then the root attributes.
VkDAIObjectId createIfcGroup(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                             const VkDAIObjectId& ownerHistory, const VkString& name,
                             const VkString& description, const VkString& objectType);
// A plain IfcSystem exists in IFC2X3 as well, so unlike the three system creators that follow,
// this one has no early null return for that schema.
VkDAIObjectId createIfcSystem(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                              const VkDAIObjectId& ownerHistory, const VkString& name,
                              const VkString& description, const VkString& objectType);
// The systems are IFC4 and IFC4X3 entities: a null id in IFC2X3. Their
// PredefinedType and LongName when not empty.
VkDAIObjectId createIfcBuildingSystem(const EntityTypeInfo& entityType, VkDAI::Model* model,
                                      const VkDAI::CompressedGUID& globalId,
                                      const VkDAIObjectId& ownerHistory, const VkString& name,
                                      const VkString& description, const VkString& objectType,
                                      const VkString& longName);
// objectType and longName are neighbours of the same type, so a swap compiles unnoticed. The
// predefined type is a narrow string, and an empty one leaves the attribute unwritten. Callers
// exporting to IFC2X3 must expect the null id and not pass it on as a relating or related object.
VkDAIObjectId createIfcDistributionSystem(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                          const VkDAIObjectId& ownerHistory, const VkString& name,
                                          const VkString& description, const VkString& objectType,
                                          const VkString& longName, const VkAnsiString& predefinedType);
// Same argument order, empty-string rule and IFC2X3 result as createIfcDistributionSystem. A
// circuit can be made a member of a larger system by passing both ids to
// createIfcRelAssignsToGroup.
VkDAIObjectId createIfcDistributionCircuit(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                           const VkDAIObjectId& ownerHistory, const VkString& name,
                                           const VkString& description, const VkString& objectType,
                                           const VkString& longName, const VkAnsiString& predefinedType);
// LongName from IFC4 on.
VkDAIObjectId createIfcZone(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                            const VkDAIObjectId& ownerHistory, const VkString& name,
                            const VkString& description, const VkString& objectType,
                            const VkString& longName);

}  // namespace WQ_IFCEXPORT
