#pragma once
// Creators of the type side of exported elements: type objects, the door and
// window styles of IFC2X3 and the door and window types of the later
// schemas, and the lining and panel properties of doors and windows.
//
// A type creator takes, after the model, the BIM type element (it supplies
// the GlobalId, Name and Tag; the run's owner history is taken), the type's
// property sets and its representation maps (each list may be empty, null
// entries are left out), then its own arguments. A property creator takes,
// after the model, GlobalId, owner history, Name and Description.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

using IdList = VkArray<VkDAIObjectId>;

VkDAIObjectId createIfcBeamType(VkDAI::Model* model, const VkHvElement* typeElement,
                                const IdList& hasPropertySets, const IdList& representationMaps,
                                const VkAnsiString& predefinedType);
VkDAIObjectId createIfcColumnType(VkDAI::Model* model, const VkHvElement* typeElement,
                                  const IdList& hasPropertySets, const IdList& representationMaps,
                                  const VkAnsiString& predefinedType);
VkDAIObjectId createIfcMemberType(VkDAI::Model* model, const VkHvElement* typeElement,
                                  const IdList& hasPropertySets, const IdList& representationMaps,
                                  const VkAnsiString& predefinedType);
VkDAIObjectId createIfcWallType(VkDAI::Model* model, const VkHvElement* typeElement,
                                const IdList& hasPropertySets, const IdList& representationMaps,
                                const VkString& predefinedType);
VkDAIObjectId createIfcPipeSegmentType(VkDAI::Model* model, const VkHvElement* typeElement,
                                       const IdList& hasPropertySets, const IdList& representationMaps,
                                       const VkString& predefinedType);
VkDAIObjectId createIfcCurtainWallType(VkDAI::Model* model, const VkHvElement* typeElement,
                                       const IdList& hasPropertySets, const IdList& representationMaps,
                                       const VkString& predefinedType);
// IFC4: an IfcFootingType; IFC2X3 and IFC4X3: an IfcTypeObject (without
// representation maps).
VkDAIObjectId createIfcFootingType(VkDAI::Model* model, const VkHvElement* typeElement,
                                   const IdList& hasPropertySets, const IdList& representationMaps,
                                   const VkString& predefinedType);
// AssemblyPlace (NOTDEFINED when empty); PredefinedType from IFC4 on.
VkDAIObjectId createIfcFurnitureType(VkDAI::Model* model, const VkHvElement* typeElement,
                                     const IdList& hasPropertySets, const IdList& representationMaps,
                                     const VkAnsiString& assemblyPlace, const VkAnsiString& predefinedType);
VkDAIObjectId createIfcSpaceType(VkDAI::Model* model, const VkHvElement* typeElement,
                                 const IdList& hasPropertySets, const IdList& representationMaps,
                                 const VkAnsiString& predefinedType);
// PredefinedType from IFC4 on.
VkDAIObjectId createIfcSystemFurnitureElementType(VkDAI::Model* model, const VkHvElement* typeElement,
                                                  const IdList& hasPropertySets,
                                                  const IdList& representationMaps,
                                                  const VkAnsiString& predefinedType);
// ParameterTakesPrecedence except in the IFC4 Reference View;
// UserDefinedOperationType whenever the operation is USERDEFINED (any case).
VkDAIObjectId createIfcDoorType(VkDAI::Model* model, const VkHvElement* typeElement,
                                const IdList& hasPropertySets, const IdList& representationMaps,
                                const VkAnsiString& predefinedType, const VkAnsiString& operationType,
                                bool parameterTakesPrecedence, const VkAnsiString& userDefinedOperationType);
// As the door type; UserDefinedPartitioningType only when it is not empty.
VkDAIObjectId createIfcWindowType(VkDAI::Model* model, const VkHvElement* typeElement,
                                  const IdList& hasPropertySets, const IdList& representationMaps,
                                  const VkAnsiString& predefinedType, const VkAnsiString& partitioningType,
                                  bool parameterTakesPrecedence,
                                  const VkAnsiString& userDefinedPartitioningType);
// The IFC2X3 styles take their own arguments in the entities' attribute order.
VkDAIObjectId createIfcDoorStyle(VkDAI::Model* model, const VkHvElement* typeElement,
                                 const IdList& hasPropertySets, const IdList& representationMaps,
                                 const VkAnsiString& operationType, const VkDAI::Enum& constructionType,
                                 bool parameterTakesPrecedence, bool sizeable);
VkDAIObjectId createIfcWindowStyle(VkDAI::Model* model, const VkHvElement* typeElement,
                                   const IdList& hasPropertySets, const IdList& representationMaps,
                                   const VkDAI::Enum& constructionType, const VkDAI::Enum& operationType,
                                   bool parameterTakesPrecedence, bool sizeable);

// Lining and panel properties: each measure when given; shapeAspectStyle may
// be null, else an IfcShapeAspect.
VkDAIObjectId createIfcDoorLiningProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                            const VkDAIObjectId& ownerHistory, const VkString& name,
                                            const VkString& description, const double* liningDepth,
                                            const double* liningThickness, const double* thresholdDepth,
                                            const double* thresholdThickness, const double* transomThickness,
                                            const double* transomOffset, const double* liningOffset,
                                            const double* thresholdOffset, const double* casingThickness,
                                            const double* casingDepth, const VkDAIObjectId& shapeAspectStyle);
VkDAIObjectId createIfcDoorPanelProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                           const VkDAIObjectId& ownerHistory, const VkString& name,
                                           const VkString& description, const double* panelDepth,
                                           const VkDAI::Enum& panelOperation, const double* panelWidth,
                                           const VkDAI::Enum& panelPosition,
                                           const VkDAIObjectId& shapeAspectStyle);
VkDAIObjectId createIfcWindowLiningProperties(
    VkDAI::Model* model, const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
    const VkString& name, const VkString& description, const double* liningDepth,
    const double* liningThickness, const double* transomThickness, const double* mullionThickness,
    const double* firstTransomOffset, const double* secondTransomOffset, const double* firstMullionOffset,
    const double* secondMullionOffset, const VkDAIObjectId& shapeAspectStyle);
VkDAIObjectId createIfcWindowPanelProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                             const VkDAIObjectId& ownerHistory, const VkString& name,
                                             const VkString& description, const VkDAI::Enum& operationType,
                                             const VkDAI::Enum& panelPosition, const double* frameDepth,
                                             const double* frameThickness,
                                             const VkDAIObjectId& shapeAspectStyle);

// The type entity the record names with the type attributes (GlobalId the
// one given when valid, else the type element's) and the record's
// predefined type where the entity takes one; without type entity an
// IfcBuildingElementProxyType for a proxy record, else nothing (a null id).
// Required attributes left without value get neutral ones (NOTDEFINED).
VkDAIObjectId createGenericType(const EntityTypeInfo& entityType, const VkHvElement* typeElement,
                                const VkDAI::CompressedGUID& globalId, VkDAI::Model* model,
                                const IdList& hasPropertySets, const IdList& representationMaps);

}  // namespace WQ_IFCEXPORT
