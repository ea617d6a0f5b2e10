#pragma once
// Creators of the resource instances and of the project: the application,
// actors, owner history, postal address, classification sources and
// references, units and the unit assignment, the project, and the
// georeferencing (IFC4 and IFC4X3; IfcCalendarDate is an IFC2X3 entity).
// Lists of texts and of roles or addresses are written only when not empty.

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

using TextList = VkArray<VkString>;
using IdArray = VkArray<VkDAIObjectId>;

// Version, full name and identifier must not be empty (VkError(eInvalidInput)).
VkDAIObjectId createIfcApplication(VkDAI::Model* model, const VkDAIObjectId& developer,
                                   const VkString& version, const VkString& fullName,
                                   const VkString& identifier);
// The identifier as Id (IFC2X3) or Identification (later schemas).
VkDAIObjectId createIfcOrganization(VkDAI::Model* model, const VkString& identifier, const VkString& name,
                                    const VkString& description, const IdArray& roles,
                                    const IdArray& addresses);
VkDAIObjectId createIfcPerson(VkDAI::Model* model, const VkString& identifier, const VkString& familyName,
                              const VkString& givenName, const TextList& middleNames,
                              const TextList& prefixTitles, const TextList& suffixTitles,
                              const IdArray& roles, const IdArray& addresses);
VkDAIObjectId createIfcPersonAndOrganization(VkDAI::Model* model, const VkDAIObjectId& person,
                                             const VkDAIObjectId& organization, const IdArray& roles);
// State and ChangeAction as enumeration texts (any case); LastModifiedDate
// when given; the modifying user and application may be null.
VkDAIObjectId createIfcOwnerHistory(VkDAI::Model* model, const VkDAIObjectId& owningUser,
                                    const VkDAIObjectId& owningApplication, const VkString& state,
                                    const VkString& changeAction, const int* lastModifiedDate,
                                    const VkDAIObjectId& lastModifyingUser,
                                    const VkDAIObjectId& lastModifyingApplication, int creationDate);
// Empty texts and an empty list of lines are left unset.
VkDAIObjectId createIfcPostalAddress(VkDAI::Model* model, const VkString& purpose,
                                     const VkString& description, const VkString& userDefinedPurpose,
                                     const VkString& internalLocation, const TextList& addressLines,
                                     const VkString& postalBox, const VkString& town, const VkString& region,
                                     const VkString& postalCode, const VkString& country);

VkDAIObjectId createIfcCalendarDate(VkDAI::Model* model, int day, int month, int year);
// The edition date as an IfcCalendarDate before IFC4, as an IfcDate text
// ("2024-05-31") from IFC4 on; the other form is left out.
VkDAIObjectId createIfcClassification(VkDAI::Model* model, const VkString& source, const VkString& edition,
                                      const VkDAIObjectId& editionDate, const VkString& editionDateText,
                                      const VkString& name);
// The identification as ItemReference (IFC2X3) or Identification (later
// schemas, which also get the Description).
VkDAIObjectId createIfcClassificationReference(VkDAI::Model* model, const VkString& location,
                                               const VkString& identification, const VkString& name,
                                               const VkString& description,
                                               const VkDAIObjectId& referencedSource);

VkDAIObjectId createIfcSIUnit(VkDAI::Model* model, const VkString& unitType, const VkString& prefix,
                              const VkString& name);
VkDAIObjectId createIfcConversionBasedUnit(VkDAI::Model* model, const VkDAIObjectId& dimensions,
                                           const VkString& unitType, const VkString& name,
                                           const VkDAIObjectId& conversionFactor);
VkDAIObjectId createIfcDerivedUnit(VkDAI::Model* model, const IdArray& elements, const VkString& unitType,
                                   const VkString& userDefinedType);
VkDAIObjectId createIfcDerivedUnitElement(VkDAI::Model* model, const VkDAIObjectId& unit, int exponent);
VkDAIObjectId createIfcDimensionalExponents(VkDAI::Model* model, int length, int mass, int time,
                                            int electricCurrent, int thermodynamicTemperature,
                                            int amountOfSubstance, int luminousIntensity);
// An empty value throws VkError(eInvalidInput) before the unit is tested.
VkDAIObjectId createIfcMeasureWithUnit(VkDAI::Model* model, const VkRxValue& value,
                                       const VkDAIObjectId& unit);
VkDAIObjectId createIfcMonetaryUnit(VkDAI::Model* model, const VkString& currency);
// At least one unit (VkError(eInvalidInput)).
VkDAIObjectId createIfcUnitAssignment(VkDAI::Model* model, const IdArray& units);

// The project element (may be null) supplies Name and ObjectType when empty.
VkDAIObjectId createIfcProject(VkDAI::Model* model, const VkHvElement* element,
                               const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                               const VkString& name, const VkString& description, const VkString& longName,
                               const VkString& phase, const IdArray& representationContexts,
                               const VkDAIObjectId& unitsInContext);
// Texts other than Name when not empty; MapUnit when not null.
VkDAIObjectId createIfcProjectedCRS(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkString& geodeticDatum, const VkString& verticalDatum,
                                    const VkString& mapProjection, const VkString& mapZone,
                                    const VkDAIObjectId& mapUnit);
VkDAIObjectId createIfcMapConversion(VkDAI::Model* model, const VkDAIObjectId& sourceCRS,
                                     const VkDAIObjectId& targetCRS, double eastings, double northings,
                                     double orthogonalHeight, const double* xAxisAbscissa,
                                     const double* xAxisOrdinate, const double* scale);

}  // namespace WQ_IFCEXPORT
