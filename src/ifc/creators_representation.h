#pragma once
// Creators that tie geometry to products: the geometric representation
// context and its sub-contexts, shape representations, the product
// definition shape, shape aspects, representation maps and mapped items.
// Identifiers and types are texts written as given, empty ones too.

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// worldCoordinateSystem: a 2D or 3D axis placement; trueNorth may be null.
VkDAIObjectId createIfcGeometricRepresentationContext(VkDAI::Model* model, const VkString& contextIdentifier,
                                                      const VkString& contextType,
                                                      int coordinateSpaceDimension, double precision,
                                                      const VkDAIObjectId& worldCoordinateSystem,
                                                      const VkDAIObjectId& trueNorth);
// targetScale may be null; targetView is the enumeration text ("MODEL_VIEW").
VkDAIObjectId createIfcGeometricRepresentationSubContext(
    VkDAI::Model* model, const VkString& contextIdentifier, const VkString& contextType,
    const VkDAIObjectId& parentContext, const double* targetScale, const VkString& targetView,
    const VkString& userDefinedTargetView);
// At least one item (VkError(eInvalidInput)), each a representation item.
VkDAIObjectId createIfcShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                           const VkString& representationIdentifier,
                                           const VkString& representationType,
                                           const VkArray<VkDAIObjectId>& items);
VkDAIObjectId createIfcProductDefinitionShape(VkDAI::Model* model, const VkString& name,
                                              const VkString& description,
                                              const VkArray<VkDAIObjectId>& representations);
// At least one shape representation, the first an IfcShapeModel; Name only
// when not empty; ProductDefinitional unknown.
VkDAIObjectId createIfcShapeAspect(VkDAI::Model* model, const VkArray<VkDAIObjectId>& shapeRepresentations,
                                   const VkString& name, const VkDAIObjectId& partOfProductDefinitionShape);
VkDAIObjectId createIfcRepresentationMap(VkDAI::Model* model, const VkDAIObjectId& mappingOrigin,
                                         const VkDAIObjectId& mappedRepresentation);
VkDAIObjectId createIfcMappedItem(VkDAI::Model* model, const VkDAIObjectId& mappingSource,
                                  const VkDAIObjectId& mappingTarget);

}  // namespace WQ_IFCEXPORT
