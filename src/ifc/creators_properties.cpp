/*
 * Builds IFC property sets, the kinds of property they hold, and element quantities with their
 * single and complex members. Each creator pairs a static table of attributes, addressed by
 * argument position, with the arguments of the call and leaves checking and writing to the shared
 * create function. Properties and quantities are created first, and their ids are then collected
 * into a set. The properties share their name, description and unit entries, and the simple
 * quantities share one whole table layout. Apart from the tables, the only outside state read here
 * is the export context, for the units of table properties.
 */
#include "ifc/creators_properties.h"

#include "ifc/creator_table.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// The three kinds a property unit may have. Quantities do not use this list; they accept a named
// unit only.
constexpr EntityKindList kUnitKinds = {kIfcDerivedUnit, kIfcNamedUnit, kIfcMonetaryUnit};

// A property named by argument 0 with its Description (argument 1).
Fields propertyFields() {
  // Creators that include these entries must pass name and description as their first two
  // arguments. An empty name is refused with eInvalidInput, while the description carries no such
  // demand.
  return {val(0, kName).required(eInvalidInput), val(1, kDescription)};
}

// The unit is optional, so a null id means that none is given. By the IFC rules the project's
// default unit for the measure then applies.
Field unitOf(int arg, AttributeId attribute) {
  return optRef(arg, attribute, kUnitKinds);
}

// The IFC4 Reference View takes tables without units.
bool unitAllowedInView(const Arg& unit) {
  // The null test comes first, so the export context is needed only when a unit was passed, and it
  // must exist then. The tables keep this function and not its result, so the view is looked up at
  // check time and a static table does not freeze the answer of an earlier export.
  return unit.id().isNull() || !exportContext()->isIfc4ReferenceView();
}

// A quantity: Name (0, not empty), Description (1), Unit (2), value (3).
EntitySpec quantitySpec(EntityId entity, AttributeId valueAttribute) {
  // The four argument positions are fixed, so every quantity creator passes name, description,
  // unit and value in that order. Only the entity and the value attribute vary. An empty name
  // gives eInvalidArgument here, not the eInvalidInput that properties use, which matters to
  // callers that tell the codes apart.
  return {entity,
          {val(0, kName).required(eInvalidArgument), optRef(2, kUnit, {kIfcNamedUnit}),
           val(3, valueAttribute), val(1, kDescription)}};
}

}  // namespace

// The four root attributes come from arguments 0 to 3, in the order GUID, owner history, name and
// description. The members follow as argument 4 and must be properties; quantities belong in an
// element quantity instead.
VkDAIObjectId createIfcPropertySet(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                   const VkDAIObjectId& ownerHistory, const VkString& name,
                                   const VkString& description, const VkArray<VkDAIObjectId>& hasProperties) {
  static const EntitySpec spec{kIfcPropertySet,
                               {refs(4, kHasProperties, {kIfcProperty}), rootFields(0, 1, 2, 3)}};
  return create(model, spec, {globalId, ownerHistory, name, description, hasProperties});
}

// The method of measurement is argument 4 and the quantities argument 5, the reverse of their
// order in the table. An empty method counts as not given, so it is not written as an empty text.
VkDAIObjectId createIfcElementQuantity(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                       const VkDAIObjectId& ownerHistory, const VkString& name,
                                       const VkString& description, const VkString& methodOfMeasurement,
                                       const VkArray<VkDAIObjectId>& quantities) {
  static const EntitySpec spec{kIfcElementQuantity,
                               {refs(5, kQuantities, {kIfcPhysicalQuantity}), rootFields(0, 1, 2, 3),
                                val(4, kMethodOfMeasurement).ifNotEmpty()}};
  return create(model, spec, {globalId, ownerHistory, name, description, methodOfMeasurement, quantities});
}

// The nominal value arrives ready made, with its measure type chosen by the caller, and the unit
// is a separate argument. A length of 2.5 and the unit it is counted in are thus passed side by
// side; nothing here converts one to suit the other.
VkDAIObjectId createIfcPropertySingleValue(VkDAI::Model* model, const VkString& name,
                                           const VkString& description, const VkRxValue& nominalValue,
                                           const VkDAIObjectId& unit) {
  static const EntitySpec spec{kIfcPropertySingleValue,
                               {propertyFields(), unitOf(3, kUnit), val(2, kNominalValue)}};
  return create(model, spec, {name, description, nominalValue, unit});
}

// The values are those chosen, while the reference names the enumeration that lists the possible
// ones. An empty selection leaves the attribute out, and the reference may be null when no such
// enumeration is recorded.
VkDAIObjectId createIfcPropertyEnumeratedValue(VkDAI::Model* model, const VkString& name,
                                               const VkString& description,
                                               const VkArray<VkRxValue>& enumerationValues,
                                               const VkDAIObjectId& enumerationReference) {
  static const EntitySpec spec{kIfcPropertyEnumeratedValue,
                               {propertyFields(), optRef(3, kEnumerationReference, {kIfcPropertyEnumeration}),
                                val(2, kEnumerationValues).ifNotEmpty()}};
  return create(model, spec, {name, description, enumerationValues, enumerationReference});
}

// The bounds and the set point are separate entries that are not compared with one another, so
// their order and matching measure types are the caller's concern. One unit serves all three.
// SetPointValue does not exist in IFC2X3; it came with IFC4.
VkDAIObjectId createIfcPropertyBoundedValue(VkDAI::Model* model, const VkString& name,
                                            const VkString& description, const VkRxValue& lowerBound,
                                            const VkRxValue& upperBound, const VkRxValue& setPoint,
                                            const VkDAIObjectId& unit) {
  static const EntitySpec spec{kIfcPropertyBoundedValue,
                               {propertyFields(), unitOf(5, kUnit), val(2, kLowerBoundValue),
                                val(3, kUpperBoundValue), val(4, kSetPointValue)}};
  return create(model, spec, {name, description, lowerBound, upperBound, setPoint, unit});
}

// The single unit applies to the whole list, so values counted in different units need separate
// properties.
VkDAIObjectId createIfcPropertyListValue(VkDAI::Model* model, const VkString& name,
                                         const VkString& description, const VkArray<VkRxValue>& listValues,
                                         const VkDAIObjectId& unit) {
  static const EntitySpec spec{kIfcPropertyListValue,
                               {propertyFields(), unitOf(3, kUnit), val(2, kListValues)}};
  return create(model, spec, {name, description, listValues, unit});
}

VkDAIObjectId createIfcPropertyReferenceValue(VkDAI::Model* model, const VkString& name,
                                              const VkString& description, const VkString& usageName,
                                              const VkDAIObjectId& propertyReference) {
  // The accepted kinds span more than one schema: IfcCalendarDate, IfcLocalTime and IfcDateAndTime
  // exist in IFC2X3 but not in IFC4. A kind listed here is therefore not necessarily available in
  // the schema being exported.
  static const EntitySpec spec{
      kIfcPropertyReferenceValue,
      {propertyFields(),
       optRef(3, kPropertyReference,
              {kIfcMaterial, kIfcPerson, kIfcDateAndTime, kIfcMaterialList, kIfcOrganization,
               kIfcCalendarDate, kIfcLocalTime, kIfcPersonAndOrganization, kIfcMaterialLayer,
               kIfcExternalReference, kIfcTimeSeries, kIfcAddress, kIfcAppliedValue}),
       val(2, kUsageName)}};
  return create(model, spec, {name, description, usageName, propertyReference});
}

// The two lists are read in pairs by index, so they need equal lengths: defining values 0 and 10
// with defined values 1.0 and 1.2 state that 10 maps to 1.2.
VkDAIObjectId createIfcPropertyTableValue(VkDAI::Model* model, const VkString& name,
                                          const VkString& description,
                                          const VkArray<VkRxValue>& definingValues,
                                          const VkArray<VkRxValue>& definedValues,
                                          const VkDAIObjectId& definingUnit,
                                          const VkDAIObjectId& definedUnit) {
  // Each unit has two entries on the same argument: one writes it and restricts its kind, the
  // other only checks it against the view. In the IFC4 Reference View a null defining unit with a
  // given defined unit passes the first view check and fails the second with eInvalidInput.
  static const EntitySpec spec{kIfcPropertyTableValue,
                               {propertyFields(), unitOf(4, kDefiningUnit), unitOf(5, kDefinedUnit),
                                val(4, kDefiningUnit).checkOnly().accepting(unitAllowedInView, eInvalidInput),
                                val(5, kDefinedUnit).checkOnly().accepting(unitAllowedInView, eInvalidInput),
                                val(2, kDefiningValues), val(3, kDefinedValues)}};
  return create(model, spec, {name, description, definingValues, definedValues, definingUnit, definedUnit});
}

// A unit, where given, must be a named one such as an SI or conversion-based unit; a derived unit
// is not accepted, although a property would take it.
VkDAIObjectId createIfcQuantityArea(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkDAIObjectId& unit, double areaValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityArea, kAreaValue);
  return create(model, spec, {name, description, unit, areaValue});
}

// The only simple quantity whose value is an int, so fractional amounts cannot be passed.
VkDAIObjectId createIfcQuantityCount(VkDAI::Model* model, const VkString& name, const VkString& description,
                                     const VkDAIObjectId& unit, int countValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityCount, kCountValue);
  return create(model, spec, {name, description, unit, countValue});
}

// The length is counted in the unit passed with it, or in the project's length unit when that is
// null; the number itself is not rescaled.
VkDAIObjectId createIfcQuantityLength(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double lengthValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityLength, kLengthValue);
  return create(model, spec, {name, description, unit, lengthValue});
}

// The value is a duration and not a point in time.
VkDAIObjectId createIfcQuantityTime(VkDAI::Model* model, const VkString& name, const VkString& description,
                                    const VkDAIObjectId& unit, double timeValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityTime, kTimeValue);
  return create(model, spec, {name, description, unit, timeValue});
}

// As with areas, the unit is a single named one, for instance an SI cubic metre, not a derived
// unit built up from a length.
VkDAIObjectId createIfcQuantityVolume(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double volumeValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityVolume, kVolumeValue);
  return create(model, spec, {name, description, unit, volumeValue});
}

// Despite its name the IFC attribute holds a mass, so a unit given here should be a mass unit and
// not one of force.
VkDAIObjectId createIfcQuantityWeight(VkDAI::Model* model, const VkString& name, const VkString& description,
                                      const VkDAIObjectId& unit, double weightValue) {
  static const EntitySpec spec = quantitySpec(kIfcQuantityWeight, kWeightValue);
  return create(model, spec, {name, description, unit, weightValue});
}

// Groups quantities under one name and takes no unit, since each member carries its own. A member
// may itself be a complex quantity, which allows nesting. Both the name and the discrimination,
// which says by what the members are told apart, must be filled, and either one empty gives
// eInvalidInput; quality and usage are not required.
VkDAIObjectId createIfcPhysicalComplexQuantity(VkDAI::Model* model, const VkString& name,
                                               const VkString& description,
                                               const VkArray<VkDAIObjectId>& hasQuantities,
                                               const VkString& discrimination, const VkString& quality,
                                               const VkString& usage) {
  static const EntitySpec spec{
      kIfcPhysicalComplexQuantity,
      {val(3, kDiscrimination).required(eInvalidInput), refs(2, kHasQuantities, {kIfcPhysicalQuantity}),
       val(0, kName).required(eInvalidInput), val(1, kDescription), val(4, kQuality), val(5, kUsage)}};
  return create(model, spec, {name, description, hasQuantities, discrimination, quality, usage});
}

}  // namespace WQ_IFCEXPORT
