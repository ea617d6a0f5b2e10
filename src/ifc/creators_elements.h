#pragma once
// Creators of the physical elements. Every creator takes, after the model,
// the BIM element (may be null; it supplies Name, ObjectType and Tag), the
// GlobalId (must be valid), the run's owner history (required), the
// element's IfcLocalPlacement and its IfcProductRepresentation (each may be
// null), then its own arguments. An attribute is written where the model's
// schema has it: "from IFC4 on" attributes reach IFC4 and IFC4X3 models,
// "IFC2X3" ones IFC2X3 models. Enumeration texts follow the rules of
// creator_table.h (an empty one leaves an optional attribute unset).

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/entity_type_info.h"

namespace WQ_IFCEXPORT {

// PredefinedType, from IFC4 on.
VkDAIObjectId createIfcBeam(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkAnsiString& predefinedType);
// IFC2X3: CompositionType = type unless it is empty or NOTDEFINED (any
// case); later schemas: PredefinedType = type.
VkDAIObjectId createIfcBuildingElementProxy(VkDAI::Model* model, const VkHvElement* element,
                                            const VkDAI::CompressedGUID& globalId,
                                            const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                            const VkDAIObjectId& representation, const VkAnsiString& type);
// PredefinedType, from IFC4 on.
VkDAIObjectId createIfcColumn(VkDAI::Model* model, const VkHvElement* element,
                              const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                              const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                              const VkAnsiString& predefinedType);
VkDAIObjectId createIfcCovering(VkDAI::Model* model, const VkHvElement* element,
                                const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                const VkString& predefinedType);
VkDAIObjectId createIfcCurtainWall(VkDAI::Model* model, const VkHvElement* element,
                                   const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                   const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                   const VkAnsiString& predefinedType);
// The product attributes (no Tag) and FlowDirection.
VkDAIObjectId createIfcDistributionPort(VkDAI::Model* model, const VkHvElement* element,
                                        const VkDAI::CompressedGUID& globalId,
                                        const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                        const VkDAIObjectId& representation,
                                        const VkDAI::Enum& flowDirection);
// OverallHeight and OverallWidth when given; from IFC4 on: PredefinedType and
// OperationType when not empty, UserDefinedOperationType when not empty and
// the operation type is USERDEFINED (any case).
VkDAIObjectId createIfcDoor(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const double* overallHeight, const double* overallWidth,
                            const VkString& predefinedType, const VkString& operationType,
                            const VkString& userDefinedOperationType);
// AssemblyPlace when given; PredefinedType.
VkDAIObjectId createIfcElementAssembly(VkDAI::Model* model, const VkHvElement* element,
                                       const VkDAI::CompressedGUID& globalId,
                                       const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                       const VkDAIObjectId& representation, const VkDAI::Enum* assemblyPlace,
                                       const VkDAI::Enum& predefinedType);
VkDAIObjectId createIfcFlowSegment(VkDAI::Model* model, const VkHvElement* element,
                                   const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                   const VkDAIObjectId& placement, const VkDAIObjectId& representation);
VkDAIObjectId createIfcFooting(VkDAI::Model* model, const VkHvElement* element,
                               const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                               const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                               const VkAnsiString& predefinedType);
// PredefinedType when not empty, from IFC4 on.
VkDAIObjectId createIfcMember(VkDAI::Model* model, const VkHvElement* element,
                              const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                              const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                              const VkAnsiString& predefinedType);
// PredefinedType OPENING, from IFC4 on.
VkDAIObjectId createIfcOpeningElement(VkDAI::Model* model, const VkHvElement* element,
                                      const VkDAI::CompressedGUID& globalId,
                                      const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                      const VkDAIObjectId& representation);
// PredefinedType, from IFC4 on.
VkDAIObjectId createIfcPlate(VkDAI::Model* model, const VkHvElement* element,
                             const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                             const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                             const VkAnsiString& predefinedType);
VkDAIObjectId createIfcRailing(VkDAI::Model* model, const VkHvElement* element,
                               const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                               const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                               const VkAnsiString& predefinedType);
// IFC2X3: ShapeType = type; later schemas: PredefinedType = type.
VkDAIObjectId createIfcRamp(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkAnsiString& type);
// PredefinedType when not empty, from IFC4 on.
VkDAIObjectId createIfcRampFlight(VkDAI::Model* model, const VkHvElement* element,
                                  const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                  const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                  const VkAnsiString& predefinedType);
// IFC2X3: ShapeType = type; later schemas: PredefinedType = type.
VkDAIObjectId createIfcRoof(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkAnsiString& type);
VkDAIObjectId createIfcSlab(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkAnsiString& predefinedType);
// As createIfcRamp.
VkDAIObjectId createIfcStair(VkDAI::Model* model, const VkHvElement* element,
                             const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                             const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                             const VkAnsiString& type);
// The riser and tread values when given (the number of risers under each
// schema's name); from IFC4 on PredefinedType when not empty.
VkDAIObjectId createIfcStairFlight(VkDAI::Model* model, const VkHvElement* element,
                                   const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                   const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                                   const int* numberOfRiser, const int* numberOfTreads,
                                   const double* riserHeight, const double* treadLength,
                                   const VkAnsiString& predefinedType);
// PredefinedType, from IFC4 on.
VkDAIObjectId createIfcWall(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkString& predefinedType);
// IFC2X3: an IfcWallStandardCase; later schemas: an IfcWall with PredefinedType.
VkDAIObjectId createIfcWallStandardCase(VkDAI::Model* model, const VkHvElement* element,
                                        const VkDAI::CompressedGUID& globalId,
                                        const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                        const VkDAIObjectId& representation, const VkString& predefinedType);
// OverallHeight and OverallWidth when given; from IFC4 on: PredefinedType when
// not empty, PartitioningType, UserDefinedPartitioningType when the
// partitioning is USERDEFINED (any case) and the text is not empty.
VkDAIObjectId createIfcWindow(VkDAI::Model* model, const VkHvElement* element,
                              const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                              const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                              const double* overallHeight, const double* overallWidth,
                              const VkString& predefinedType, const VkAnsiString& partitioningType,
                              const VkString& userDefinedPartitioningType);

// The element entity the record names (IfcBuildingElementProxy when it names
// none) with the element attributes and the predefined type: the argument
// when not empty outside IFC2X3, else the record's (ShapeType for ramps,
// roofs and stairs and DistributionPointFunction for electric distribution
// points in IFC2X3; none for IFC2X3 ports). A site gets CompositionType
// ELEMENT. Required attributes left without value get neutral ones.
VkDAIObjectId createGenericElement(const EntityTypeInfo& entityType, VkDAI::Model* model,
                                   const VkHvElement* element, const VkDAI::CompressedGUID& globalId,
                                   const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                   const VkDAIObjectId& representation, const VkAnsiString& predefinedType);

}  // namespace WQ_IFCEXPORT
