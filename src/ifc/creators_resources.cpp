/*
 * Creates the IFC instances that carry no shape: actors and their history, addresses,
 * classification, units, the project and the georeferencing. Each creator keeps a table of
 * attribute entries, built on its first call, and passes it to create() with the arguments of the
 * current call. The number in an entry is the zero-based position of its value in that argument
 * list, so the two must change together. Instances name one another by id, which fixes the order
 * of calls: exponents and factor before a conversion-based unit, units before the assignment, and
 * assignment and contexts before the project.
 */
#include "ifc/creators_resources.h"

#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Shared by the measure and the unit assignment, so a kind added here is accepted by both. SI and
// conversion-based units need no entry of their own because IfcNamedUnit is their supertype.
constexpr EntityKindList kUnitKinds = {kIfcDerivedUnit, kIfcNamedUnit, kIfcMonetaryUnit};

// The identifier of an actor: Id in IFC2X3, Identification later.
Fields actorIdentifier(int arg) {
  // Both entries read the same argument and neither names a schema. The choice rests on the
  // attribute name: a schema has one of the two, and the entry for the other has to be passed
  // over.
  return {val(arg, kID), val(arg, kIdentification)};
}

}  // namespace

// The developer is an organization, so createIfcOrganization comes first. Entries are handled in
// table order, which means a wrong developer is reported before an empty version, name or
// identifier.
VkDAIObjectId createIfcApplication(VkDAI::Model* model, const VkDAIObjectId& developer,
                                   const VkString& version, const VkString& fullName,
                                   const VkString& identifier) {
  static const EntitySpec spec{
      kIfcApplication,
      {ref(0, kApplicationDeveloper, {kIfcOrganization}), val(1, kVersion).required(eInvalidInput),
       val(2, kApplicationFullName).required(eInvalidInput),
       val(3, kApplicationIdentifier).required(eInvalidInput)}};
  return create(model, spec, {developer, version, fullName, identifier});
}

// Roles and addresses are tested ahead of the texts although they are arguments 3 and 4. The five
// arguments give six entries, since the identifier at position 0 expands to two. Name and
// description have no ifNotEmpty(), so an empty text is not skipped here.
VkDAIObjectId createIfcOrganization(VkDAI::Model* model, const VkString& identifier, const VkString& name,
                                    const VkString& description, const IdArray& roles,
                                    const IdArray& addresses) {
  static const EntitySpec spec{
      kIfcOrganization,
      {refsOrNull(3, kRoles, {kIfcActorRole}), refsOrNull(4, kAddresses, {kIfcAddress}), actorIdentifier(0),
       val(1, kName), val(2, kDescription)}};
  return create(model, spec, {identifier, name, description, roles, addresses});
}

// The three name lists carry ifNotEmpty() because an IFC list attribute that is present needs at
// least one member; an empty list must leave the attribute unset. Family and given name have no
// such condition.
VkDAIObjectId createIfcPerson(VkDAI::Model* model, const VkString& identifier, const VkString& familyName,
                              const VkString& givenName, const TextList& middleNames,
                              const TextList& prefixTitles, const TextList& suffixTitles,
                              const IdArray& roles, const IdArray& addresses) {
  static const EntitySpec spec{
      kIfcPerson,
      {refsOrNull(6, kRoles, {kIfcActorRole}), refsOrNull(7, kAddresses, {kIfcAddress}), actorIdentifier(0),
       val(1, kFamilyName), val(2, kGivenName), val(3, kMiddleNames).ifNotEmpty(),
       val(4, kPrefixTitles).ifNotEmpty(), val(5, kSuffixTitles).ifNotEmpty()}};
  return create(
      model, spec,
      {identifier, familyName, givenName, middleNames, prefixTitles, suffixTitles, roles, addresses});
}

// The result is the kind of user that createIfcOwnerHistory accepts; a bare person or organization
// does not pass there. Both references are mandatory, while the roles may be empty.
VkDAIObjectId createIfcPersonAndOrganization(VkDAI::Model* model, const VkDAIObjectId& person,
                                             const VkDAIObjectId& organization, const IdArray& roles) {
  static const EntitySpec spec{
      kIfcPersonAndOrganization,
      {ref(0, kThePerson, {kIfcPerson}), ref(1, kTheOrganization, {kIfcOrganization}),
       refsOrNull(2, kRoles, {kIfcActorRole})}};
  return create(model, spec, {person, organization, roles});
}

// Dates are IFC time stamps, counted in seconds since 1970. lastModifiedDate is a pointer so that
// null can mean "not modified", whereas creationDate is a plain int and 0 is a real value. The
// modifying user and application are tested before the texts, hence positions 5 and 6 stand ahead
// of 2, 3 and 4.
VkDAIObjectId createIfcOwnerHistory(VkDAI::Model* model, const VkDAIObjectId& owningUser,
                                    const VkDAIObjectId& owningApplication, const VkString& state,
                                    const VkString& changeAction, const int* lastModifiedDate,
                                    const VkDAIObjectId& lastModifyingUser,
                                    const VkDAIObjectId& lastModifyingApplication, int creationDate) {
  static const EntitySpec spec{
      kIfcOwnerHistory,
      {ref(0, kOwningUser, {kIfcPersonAndOrganization}), ref(1, kOwningApplication, {kIfcApplication}),
       optRef(5, kLastModifyingUser, {kIfcPersonAndOrganization}),
       optRef(6, kLastModifyingApplication, {kIfcApplication}), val(2, kState), val(3, kChangeAction),
       val(4, kLastModifiedDate), val(7, kCreationDate)}};
  return create(model, spec,
                {owningUser, owningApplication, state, changeAction, lastModifiedDate, lastModifyingUser,
                 lastModifyingApplication, creationDate});
}

// The address's own attributes (positions 3 to 9) are listed before those inherited from
// IfcAddress (0 to 2). Every entry is conditional, so a caller passes an empty text for whatever
// is unknown.
VkDAIObjectId createIfcPostalAddress(VkDAI::Model* model, const VkString& purpose,
                                     const VkString& description, const VkString& userDefinedPurpose,
                                     const VkString& internalLocation, const TextList& addressLines,
                                     const VkString& postalBox, const VkString& town, const VkString& region,
                                     const VkString& postalCode, const VkString& country) {
  static const EntitySpec spec{
      kIfcPostalAddress,
      {val(3, kInternalLocation).ifNotEmpty(), val(4, kAddressLines).ifNotEmpty(),
       val(5, kPostalBox).ifNotEmpty(), val(6, kTown).ifNotEmpty(), val(7, kRegion).ifNotEmpty(),
       val(8, kPostalCode).ifNotEmpty(), val(9, kCountry).ifNotEmpty(), val(0, kPurpose).ifNotEmpty(),
       val(1, kDescription).ifNotEmpty(), val(2, kUserDefinedPurpose).ifNotEmpty()}};
  return create(model, spec,
                {purpose, description, userDefinedPurpose, internalLocation, addressLines, postalBox, town,
                 region, postalCode, country});
}

// Takes day, month, year in that order: 31 May 2024 is passed as 31, 5, 2024. The id returned
// serves as editionDate in createIfcClassification.
VkDAIObjectId createIfcCalendarDate(VkDAI::Model* model, int day, int month, int year) {
  static const EntitySpec spec{kIfcCalendarDate,
                               {val(0, kDayComponent), val(1, kMonthComponent), val(2, kYearComponent)}};
  return create(model, spec, {day, month, year});
}

VkDAIObjectId createIfcClassification(VkDAI::Model* model, const VkString& source, const VkString& edition,
                                      const VkDAIObjectId& editionDate, const VkString& editionDateText,
                                      const VkString& name) {
  // EditionDate exists under one name in all schemas but changes its type, so the attribute name
  // cannot select the entry and in() must. For an IFC4 model with the text "2024-05-31", position
  // 3 is written and position 2 ignored; for IFC2X3 it is the reverse, and the date instance may
  // be null.
  static const EntitySpec spec{
      kIfcClassification,
      {optRef(2, kEditionDate, {kIfcCalendarDate}).in(kIfc2x3),
       val(3, kEditionDate).in(kAfterIfc2x3).ifNotEmpty(), val(0, kSource), val(1, kEdition), val(4, kName)}};
  return create(model, spec, {source, edition, editionDate, editionDateText, name});
}

VkDAIObjectId createIfcClassificationReference(VkDAI::Model* model, const VkString& location,
                                               const VkString& identification, const VkString& name,
                                               const VkString& description,
                                               const VkDAIObjectId& referencedSource) {
  // Argument 1 feeds two entries without in(), because here the attribute's name differs between
  // schemas. The source may be null, but when given it must be an IfcClassification.
  static const EntitySpec spec{
      kIfcClassificationReference,
      {optRef(4, kReferencedSource, {kIfcClassification}), val(0, kLocation), val(1, kItemReference),
       val(1, kIdentification), val(2, kName), val(3, kDescription)}};
  return create(model, spec, {location, identification, name, description, referencedSource});
}

// All three texts are enumeration names: "LENGTHUNIT", "MILLI", "METRE" describe the millimetre.
// Dimensions has no entry because IFC derives it from the unit name.
VkDAIObjectId createIfcSIUnit(VkDAI::Model* model, const VkString& unitType, const VkString& prefix,
                              const VkString& name) {
  static const EntitySpec spec{kIfcSIUnit, {val(1, kPrefix), val(2, kName), val(0, kUnitType)}};
  return create(model, spec, {unitType, prefix, name});
}

VkDAIObjectId createIfcConversionBasedUnit(VkDAI::Model* model, const VkDAIObjectId& dimensions,
                                           const VkString& unitType, const VkString& name,
                                           const VkDAIObjectId& conversionFactor) {
  static const EntitySpec spec{
      kIfcConversionBasedUnit,
      {ref(0, kDimensions, {kIfcDimensionalExponents}), ref(3, kConversionFactor, {kIfcMeasureWithUnit}),
       val(2, kName), val(1, kUnitType)}};
  return create(model, spec, {dimensions, unitType, name, conversionFactor});
}

// The unit is the product of its elements, each a named unit raised to a power. As with the unit
// assignment, an empty list is refused.
VkDAIObjectId createIfcDerivedUnit(VkDAI::Model* model, const IdArray& elements, const VkString& unitType,
                                   const VkString& userDefinedType) {
  static const EntitySpec spec{
      kIfcDerivedUnit,
      {refs(0, kElements, {kIfcDerivedUnitElement}), val(1, kUnitType), val(2, kUserDefinedType)}};
  return create(model, spec, {elements, unitType, userDefinedType});
}

// Exponents are signed: metre per second takes one element with the metre and 1, and another with
// the second and -1. Only named units are accepted, so a derived unit cannot be nested and has to
// be broken down first.
VkDAIObjectId createIfcDerivedUnitElement(VkDAI::Model* model, const VkDAIObjectId& unit, int exponent) {
  static const EntitySpec spec{kIfcDerivedUnitElement, {ref(0, kUnit, {kIfcNamedUnit}), val(1, kExponent)}};
  return create(model, spec, {unit, exponent});
}

// Seven ints in a row compile in any order, so callers must keep to the sequence of the signature.
// Force, mass times length over time squared, is 1, 1, -2, 0, 0, 0, 0.
VkDAIObjectId createIfcDimensionalExponents(VkDAI::Model* model, int length, int mass, int time,
                                            int electricCurrent, int thermodynamicTemperature,
                                            int amountOfSubstance, int luminousIntensity) {
  static const EntitySpec spec{kIfcDimensionalExponents,
                               {val(0, kLengthExponent), val(1, kMassExponent), val(2, kTimeExponent),
                                val(3, kElectricCurrentExponent), val(4, kThermodynamicTemperatureExponent),
                                val(5, kAmountOfSubstanceExponent), val(6, kLuminousIntensityExponent)}};
  return create(
      model, spec,
      {length, mass, time, electricCurrent, thermodynamicTemperature, amountOfSubstance, luminousIntensity});
}

VkDAIObjectId createIfcMeasureWithUnit(VkDAI::Model* model, const VkRxValue& value,
                                       const VkDAIObjectId& unit) {
  // The value stands before the unit on purpose: swapping the entries would change which error a
  // call with both wrong gives.
  static const EntitySpec spec{
      kIfcMeasureWithUnit,
      {val(0, kValueComponent).required(eInvalidInput), ref(1, kUnitComponent, kUnitKinds)}};
  return create(model, spec, {value, unit});
}

// Currency is an enumeration in IFC2X3 and a label in later schemas; the one text argument serves
// both.
VkDAIObjectId createIfcMonetaryUnit(VkDAI::Model* model, const VkString& currency) {
  static const EntitySpec spec{kIfcMonetaryUnit, {val(0, kCurrency)}};
  return create(model, spec, {currency});
}

// Each unit is tested against kUnitKinds, so a length unit and a currency may share the list,
// while an IfcMeasureWithUnit is rejected.
VkDAIObjectId createIfcUnitAssignment(VkDAI::Model* model, const IdArray& units) {
  static const EntitySpec spec{kIfcUnitAssignment, {refs(0, kUnits, kUnitKinds)}};
  return create(model, spec, {units});
}

VkDAIObjectId createIfcProject(VkDAI::Model* model, const VkHvElement* element,
                               const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                               const VkString& name, const VkString& description, const VkString& longName,
                               const VkString& phase, const IdArray& representationContexts,
                               const VkDAIObjectId& unitsInContext) {
  // The -1 in objectFields() says that no argument supplies ObjectType, which leaves the project
  // element as its source. Positions 0 to 4 are the element, GlobalId, owner history, name and
  // description.
  static const EntitySpec spec{kIfcProject,
                               {refs(7, kRepresentationContexts, {kIfcRepresentationContext}),
                                ref(8, kUnitsInContext, {kIfcUnitAssignment}), val(5, kLongName),
                                val(6, kPhase), objectFields(0, 1, 2, 3, 4, -1)}};
  return create(model, spec,
                {element, globalId, ownerHistory, name, description, longName, phase, representationContexts,
                 unitsInContext});
}

VkDAIObjectId createIfcProjectedCRS(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkString& geodeticDatum, const VkString& verticalDatum,
                                    const VkString& mapProjection, const VkString& mapZone,
                                    const VkDAIObjectId& mapUnit) {
  // MapUnit uses val() rather than optRef(), so no list of accepted kinds is given for it. Name is
  // the one text without a condition.
  static const EntitySpec spec{
      kIfcProjectedCRS,
      {val(0, kName), val(1, kDescription).ifNotEmpty(), val(2, kGeodeticDatum).ifNotEmpty(),
       val(3, kVerticalDatum).ifNotEmpty(), val(4, kMapProjection).ifNotEmpty(),
       val(5, kMapZone).ifNotEmpty(), val(6, kMapUnit)}};
  return create(model, spec,
                {name, description, geodeticDatum, verticalDatum, mapProjection, mapZone, mapUnit});
}

// The source may be a geometric representation context or a coordinate reference system, the
// target only the latter, so createIfcProjectedCRS comes first. Null pointers leave the axis and
// scale unset, while the three offsets are always values. The axis pair is the direction of the
// local x axis on the map: a turn of 30 degrees gives abscissa 0.866 and ordinate 0.5.
VkDAIObjectId createIfcMapConversion(VkDAI::Model* model, const VkDAIObjectId& sourceCRS,
                                     const VkDAIObjectId& targetCRS, double eastings, double northings,
                                     double orthogonalHeight, const double* xAxisAbscissa,
                                     const double* xAxisOrdinate, const double* scale) {
  static const EntitySpec spec{
      kIfcMapConversion,
      {ref(0, kSourceCRS, {kIfcCoordinateReferenceSystem, kIfcGeometricRepresentationContext}),
       ref(1, kTargetCRS, {kIfcCoordinateReferenceSystem}), val(2, kEastings), val(3, kNorthings),
       val(4, kOrthogonalHeight), val(5, kXAxisAbscissa), val(6, kXAxisOrdinate), val(7, kScale)}};
  return create(
      model, spec,
      {sourceCRS, targetCRS, eastings, northings, orthogonalHeight, xAxisAbscissa, xAxisOrdinate, scale});
}

}  // namespace WQ_IFCEXPORT
