#pragma once
// Creators of property sets, element quantities, single properties and
// quantities. Values are ready typed IFC values (VkRxValue) made by the
// property value writers and written unchanged. A property's unit may be
// null or an IfcDerivedUnit, IfcNamedUnit or IfcMonetaryUnit; a quantity's
// unit null or an IfcNamedUnit. An empty property name throws
// VkError(eInvalidInput), an empty quantity name VkError(eInvalidArgument).

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

// At least one property (VkError(eInvalidInput)).
VkDAIObjectId createIfcPropertySet(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                   const VkDAIObjectId& ownerHistory, const VkString& name,
                                   const VkString& description, const VkArray<VkDAIObjectId>& hasProperties);
// At least one quantity; MethodOfMeasurement when not empty.
VkDAIObjectId createIfcElementQuantity(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                       const VkDAIObjectId& ownerHistory, const VkString& name,
                                       const VkString& description, const VkString& methodOfMeasurement,
                                       const VkArray<VkDAIObjectId>& quantities);

VkDAIObjectId createIfcPropertySingleValue(VkDAI::Model* model, const VkString& name,
                                           const VkString& description, const VkRxValue& nominalValue,
                                           const VkDAIObjectId& unit);
// EnumerationValues when not empty; the reference may be null.
VkDAIObjectId createIfcPropertyEnumeratedValue(VkDAI::Model* model, const VkString& name,
                                               const VkString& description,
                                               const VkArray<VkRxValue>& enumerationValues,
                                               const VkDAIObjectId& enumerationReference);
VkDAIObjectId createIfcPropertyBoundedValue(VkDAI::Model* model, const VkString& name,
                                            const VkString& description, const VkRxValue& lowerBound,
                                            const VkRxValue& upperBound, const VkRxValue& setPoint,
                                            const VkDAIObjectId& unit);
VkDAIObjectId createIfcPropertyListValue(VkDAI::Model* model, const VkString& name,
                                         const VkString& description, const VkArray<VkRxValue>& listValues,
                                         const VkDAIObjectId& unit);
VkDAIObjectId createIfcPropertyReferenceValue(VkDAI::Model* model, const VkString& name,
                                              const VkString& description, const VkString& usageName,
                                              const VkDAIObjectId& propertyReference);
// In the IFC4 Reference View both units must be null (VkError(eInvalidInput)).
VkDAIObjectId createIfcPropertyTableValue(VkDAI::Model* model, const VkString& name,
                                          const VkString& description,
                                          const VkArray<VkRxValue>& definingValues,
                                          const VkArray<VkRxValue>& definedValues,
                                          const VkDAIObjectId& definingUnit,
                                          const VkDAIObjectId& definedUnit);

VkDAIObjectId createIfcQuantityArea(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkDAIObjectId& unit, double areaValue);
VkDAIObjectId createIfcQuantityCount(VkDAI::Model* model, const VkString& name, const VkString& description,
                                     const VkDAIObjectId& unit, int countValue);
VkDAIObjectId createIfcQuantityLength(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double lengthValue);
VkDAIObjectId createIfcQuantityTime(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkDAIObjectId& unit, double timeValue);
VkDAIObjectId createIfcQuantityVolume(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double volumeValue);
VkDAIObjectId createIfcQuantityWeight(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double weightValue);
// An empty discrimination throws VkError(eInvalidInput) before anything else.
VkDAIObjectId createIfcPhysicalComplexQuantity(VkDAI::Model* model, const VkString& name,
                                               const VkString& description,
                                               const VkArray<VkDAIObjectId>& hasQuantities,
                                               const VkString& discrimination, const VkString& quality,
                                               const VkString& usage);

}  // namespace WQ_IFCEXPORT
