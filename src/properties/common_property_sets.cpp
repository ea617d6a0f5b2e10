/*
 * Holds a fixed table of common property sets and turns each row into a description in the
 * registry. The property definitions come first, each with a name, a value type and perhaps a
 * calculator; the rows of kCatalogue point to them, so several sets can share one definition.
 * registerCommonPropertySets picks the model, and buildDescription resolves the entity names of a
 * row against it and adds the entries. Without a model only the set's name is registered. The
 * table itself is constant; calculators are fetched only during registration.
 */
#include "properties/common_property_sets.h"

#include <initializer_list>

#include "dai/vk_dai_model.h"
#include "properties/parameter_overrides.h"
#include "properties/property_calculators.h"
#include "properties/property_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;

using CalculatorGetter = PropertyCalculator* (*)();

// Gives every calculator class a getter of one signature. Function pointers with different return
// types do not convert to each other, so getInstance itself could not be stored if it returned its
// own class; here the result converts to the base pointer. The address is a constant, which lets
// the definitions be constexpr.
template <class Calculator>
PropertyCalculator* calculator() {
  return Calculator::getInstance();
}

// One property as the catalogue defines it; the built-in parameter comes
// from the override tables when the entry is registered.
struct PropertyDefinition {
  // The property's name as it is given to the entry; part of the exported data, not a label for
  // display.
  const wchar_t* name;
  // The measure or simple type the value is written as. Two definitions may share a name and
  // differ in this alone, as kReference and kReferenceLabel do.
  PropertyValueType valueType;
  // A getter, not a calculator, so that nothing is created while statics are initialised. Null
  // means the entry is registered without a calculator.
  CalculatorGetter calculator;
};

// No calculator, as for the floor and wall coverings: the value is not derived by this catalogue's
// means.
constexpr PropertyDefinition kCeilingCovering{L"CeilingCovering", kLabel, nullptr};
// Ceiling and flooring use the same calculator class and value type; only the property name tells
// the two definitions apart.
constexpr PropertyDefinition kConcealedCeiling{L"ConcealedCeiling", kBoolean,
                                               calculator<ConcealedCalculator>};
constexpr PropertyDefinition kConcealedFlooring{L"ConcealedFlooring", kBoolean,
                                                calculator<ConcealedCalculator>};
// Positive length measures admit only values above zero, by the IFC definition of the type.
constexpr PropertyDefinition kDepth{L"Depth", kPositiveLengthMeasure, calculator<DepthCalculator>};
constexpr PropertyDefinition kExtendToStructure{L"ExtendToStructure", kBoolean,
                                                calculator<ExtendToStructureCalculator>};
constexpr PropertyDefinition kFinish{L"Finish", kText, calculator<FinishCalculator>};
constexpr PropertyDefinition kFireRating{L"FireRating", kLabel, calculator<FireRatingCalculator>};
constexpr PropertyDefinition kFloorCovering{L"FloorCovering", kLabel, nullptr};
constexpr PropertyDefinition kHeight{L"Height", kPositiveLengthMeasure, calculator<HeightCalculator>};
constexpr PropertyDefinition kIsExternal{L"IsExternal", kBoolean, calculator<IsExternalCalculator>};
constexpr PropertyDefinition kLength{L"Length", kPositiveLengthMeasure, calculator<LengthCalculator>};
constexpr PropertyDefinition kLoadBearing{L"LoadBearing", kBoolean, calculator<LoadBearingCalculator>};
constexpr PropertyDefinition kManufacturer{L"Manufacturer", kLabel, nullptr};
// A plain length, unlike the other stair dimensions here: it also admits zero, as for a tread
// without a nosing.
constexpr PropertyDefinition kNosingLength{L"NosingLength", kLengthMeasure,
                                           calculator<NosingLengthCalculator>};
// The singular "Riser" is the spelling of the IFC2X3 sets, next to the plural "Treads". Evening
// them out would write a property that readers of the standard do not look for.
constexpr PropertyDefinition kNumberOfRiser{L"NumberOfRiser", kCountMeasure,
                                            calculator<NumberOfRiserCalculator>};
// An integer, whereas the riser and tread counts are count measures; the two are different IFC
// types even where the number is the same.
constexpr PropertyDefinition kNumberOfStoreys{L"NumberOfStoreys", kInteger,
                                              calculator<NumberOfStoreysCalculator>};
constexpr PropertyDefinition kNumberOfTreads{L"NumberOfTreads", kCountMeasure,
                                             calculator<NumberOfTreadsCalculator>};
constexpr PropertyDefinition kProjectedArea{L"ProjectedArea", kAreaMeasure,
                                            calculator<ProjectedAreaCalculator>};
// Shared by many rows, so a change of type or calculator here reaches all of them. A set that
// needs something else takes a definition of its own, as the bar sets do.
constexpr PropertyDefinition kReference{L"Reference", kIdentifier, calculator<ReferenceCalculator>};
// The reinforcement-bar sets type their Reference as a label.
constexpr PropertyDefinition kReferenceLabel{L"Reference", kLabel, calculator<ReferenceCalculator>};
constexpr PropertyDefinition kRiserHeight{L"RiserHeight", kPositiveLengthMeasure,
                                          calculator<RiserHeightCalculator>};
// Typed as a plane angle, so its value is an angle and not a ratio or a percentage.
constexpr PropertyDefinition kSlope{L"Slope", kPlaneAngleMeasure, calculator<SlopeCalculator>};
constexpr PropertyDefinition kSpan{L"Span", kPositiveLengthMeasure, calculator<SpanCalculator>};
// No calculator, although door, window, wall, slab, plate and curtain wall sets list it.
constexpr PropertyDefinition kThermalTransmittance{L"ThermalTransmittance", kThermalTransmittanceMeasure,
                                                   nullptr};
// Stands beside ProjectedArea in the roof set, but only that one has a calculator.
constexpr PropertyDefinition kTotalArea{L"TotalArea", kAreaMeasure, nullptr};
constexpr PropertyDefinition kTotalThickness{L"TotalThickness", kPositiveLengthMeasure, nullptr};
constexpr PropertyDefinition kTotalWattage{L"TotalWattage", kPowerMeasure, nullptr};
constexpr PropertyDefinition kTreadLength{L"TreadLength", kPositiveLengthMeasure,
                                          calculator<TreadLengthCalculator>};
constexpr PropertyDefinition kTreadLengthAtInnerSide{L"TreadLengthAtInnerSide", kPositiveLengthMeasure,
                                                     calculator<TreadLengthAtInnerSideCalculator>};
constexpr PropertyDefinition kTreadLengthAtOffset{L"TreadLengthAtOffset", kPositiveLengthMeasure,
                                                  calculator<TreadLengthAtOffsetCalculator>};
// Used by the tube bundle set alone.
constexpr PropertyDefinition kVolume{L"Volume", kVolumeMeasure, calculator<VolumeCalculator>};
constexpr PropertyDefinition kWaistThickness{L"WaistThickness", kPositiveLengthMeasure,
                                             calculator<WaistThicknessCalculator>};
constexpr PropertyDefinition kWalkingLineOffset{L"WalkingLineOffset", kPositiveLengthMeasure,
                                                calculator<WalkingLineOffsetCalculator>};
constexpr PropertyDefinition kWallCovering{L"WallCovering", kLabel, nullptr};
constexpr PropertyDefinition kWidth{L"Width", kPositiveLengthMeasure, calculator<WidthCalculator>};
// The drainage reserve's width is a plain length, derived as a length.
constexpr PropertyDefinition kDrainageWidth{L"Width", kLengthMeasure, calculator<LengthCalculator>};

// One row of the catalogue. Its lists do not own their elements: the arrays behind them live as
// long as kCatalogue because the rows are initialised in place with braces. A row built in a
// function and returned would be left with lists that point to ended arrays.
struct CommonPropertySet {
  const wchar_t* name;
  // Entity names, resolved only in buildDescription. A subtype may be listed beside its supertype,
  // as IfcWallStandardCase is beside IfcWall.
  std::initializer_list<const char*> entities;
  // Empty for a row without a filter. Where it is set, it repeats the row's single entity name.
  const wchar_t* entityNameFilter;
  // Pointers to the shared definitions above, in the order in which the entries are added.
  std::initializer_list<const PropertyDefinition*> entries;
};

// Rows are registered from top to bottom, so moving one changes its place in the registry. An
// entity may occur in several rows: IfcBeam is in the beam set, the concrete set and the bar pitch
// set, and each is a description of its own. A new property needs a definition above and its
// address in each row that is to carry it.
const CommonPropertySet kCatalogue[] = {
    {L"Pset_BeamCommon",
     {"IfcBeam"},
     L"",
     {&kReference, &kSpan, &kSlope, &kFireRating, &kIsExternal, &kLoadBearing}},
    {L"Pset_BuildingCommon", {"IfcBuilding"}, L"", {&kNumberOfStoreys}},
    {L"Pset_BuildingElementProxyCommon", {"IfcBuildingElementProxy"}, L"", {&kReference}},
    {L"Pset_ColumnCommon",
     {"IfcColumn"},
     L"",
     {&kReference, &kFireRating, &kIsExternal, &kLoadBearing, &kSlope}},
    {L"Pset_ConcreteElementGeneral",
     {"IfcBeam", "IfcBuildingElementPart", "IfcBuildingElementProxy", "IfcColumn", "IfcCovering",
      "IfcCurtainWall", "IfcDoor", "IfcFooting", "IfcMember", "IfcPile", "IfcRailing", "IfcRamp",
      "IfcRampFlight", "IfcRoof", "IfcSlab", "IfcStair", "IfcStairFlight", "IfcWall", "IfcWallStandardCase"},
     L"",
     {&kFireRating}},
    {L"Pset_CoveringCommon",
     {"IfcCovering", "IfcCoveringType"},
     L"",
     {&kReference, &kFireRating, &kTotalThickness, &kFinish}},
    {L"Pset_CurtainWallCommon",
     {"IfcCurtainWall"},
     L"",
     {&kReference, &kFireRating, &kThermalTransmittance, &kIsExternal}},
    {L"Pset_DistributionChamberElementTypeInspectionPit",
     {"IfcDistributionChamberElementType"},
     L"IfcDistributionChamberElementType",
     {&kDepth, &kLength, &kWidth}},
    {L"Pset_DistributionChamberElementTypeSump",
     {"IfcDistributionChamberElementType"},
     L"IfcDistributionChamberElementType",
     {&kLength, &kWidth}},
    // The trench set takes its sisters' filter, so that it also reaches the
    // chamber occurrences as they do.
    {L"Pset_DistributionChamberElementTypeTrench",
     {"IfcDistributionChamberElementType"},
     L"IfcDistributionChamberElementType",
     {&kDepth, &kWidth}},
    {L"Pset_DistributionFlowElementCommon",
     {"IfcDistributionFlowElement", "IfcDistributionChamberElement", "IfcEnergyConversionDevice",
      "IfcFlowController", "IfcFlowFitting", "IfcFlowMovingDevice", "IfcFlowSegment", "IfcFlowStorageDevice",
      "IfcFlowTerminal", "IfcFlowTreatmentDevice"},
     L"",
     {&kReference}},
    {L"Pset_DoorCommon", {"IfcDoor"}, L"", {&kReference, &kFireRating, &kThermalTransmittance, &kIsExternal}},
    {L"Pset_DrainageReserve", {"IfcSite"}, L"", {&kDrainageWidth}},
    {L"Pset_DuctSegmentTypeCommon", {"IfcDuctSegmentType"}, L"", {&kLength}},
    {L"Pset_DuctSilencerTypeCommon", {"IfcDuctSilencerType"}, L"", {&kLength}},
    {L"Pset_FlowSegmentDuctSegment", {"IfcFlowSegment"}, L"", {&kLength}},
    {L"Pset_FlowSegmentPipeSegment", {"IfcFlowSegment"}, L"", {&kLength}},
    {L"Pset_LightFixtureTypeCommon", {"IfcLightFixtureType"}, L"", {&kTotalWattage}},
    {L"Pset_ManufacturerTypeInformation", {"IfcElement"}, L"", {&kManufacturer}},
    {L"Pset_MemberCommon",
     {"IfcMember"},
     L"",
     {&kReference, &kFireRating, &kSpan, &kSlope, &kIsExternal, &kLoadBearing}},
    {L"Pset_OpeningElementCommon", {"IfcOpeningElement"}, L"", {&kReference}},
    {L"Pset_PlateCommon",
     {"IfcPlate"},
     L"",
     {&kReference, &kFireRating, &kThermalTransmittance, &kIsExternal, &kLoadBearing}},
    {L"Pset_QuantityTakeOff", {"IfcElement"}, L"", {&kReference}},
    {L"Pset_RailingCommon", {"IfcRailing"}, L"", {&kReference, &kIsExternal, &kHeight}},
    {L"Pset_RampCommon", {"IfcRamp"}, L"", {&kReference, &kFireRating, &kIsExternal}},
    {L"Pset_RampFlightCommon", {"IfcRampFlight"}, L"", {&kReference}},
    {L"Pset_ReinforcementBarCountOfIndependentFooting", {"IfcFooting"}, L"", {&kReferenceLabel}},
    {L"Pset_ReinforcementBarPitchOfBeam", {"IfcBeam"}, L"", {&kReferenceLabel}},
    {L"Pset_ReinforcementBarPitchOfContinuousFooting", {"IfcFooting"}, L"", {&kReferenceLabel}},
    {L"Pset_ReinforcementBarPitchOfSlab", {"IfcSlab"}, L"", {&kReferenceLabel}},
    {L"Pset_ReinforcementBarPitchOfWall", {"IfcWall"}, L"", {&kReferenceLabel}},
    {L"Pset_RoofCommon",
     {"IfcRoof"},
     L"",
     {&kReference, &kTotalArea, &kFireRating, &kIsExternal, &kProjectedArea}},
    {L"Pset_SlabCommon",
     {"IfcSlab"},
     L"",
     {&kReference, &kThermalTransmittance, &kFireRating, &kIsExternal, &kLoadBearing}},
    {L"Pset_SpaceCommon",
     {"IfcSpace"},
     L"",
     {&kReference, &kFloorCovering, &kWallCovering, &kCeilingCovering, &kConcealedFlooring,
      &kConcealedCeiling}},
    {L"Pset_StairCommon",
     {"IfcStair"},
     L"",
     {&kReference, &kFireRating, &kNumberOfRiser, &kNumberOfTreads, &kRiserHeight, &kTreadLength,
      &kIsExternal}},
    {L"Pset_StairFlightCommon",
     {"IfcStairFlight"},
     L"",
     {&kReference, &kNumberOfRiser, &kNumberOfTreads, &kRiserHeight, &kTreadLength, &kNosingLength,
      &kWalkingLineOffset, &kTreadLengthAtOffset, &kTreadLengthAtInnerSide, &kWaistThickness}},
    {L"Pset_TransportElementCommon", {"IfcTransportElement"}, L"", {&kReference}},
    {L"Pset_TubeBundleTypeCommon", {"IfcTubeBundleType"}, L"", {&kLength, &kVolume}},
    {L"Pset_TubeBundleTypeFinned", {"IfcTubeBundleType"}, L"IfcTubeBundleType", {&kHeight, &kLength}},
    {L"Pset_ValveTypeFaucet", {"IfcValveType"}, L"IfcValveType", {&kFinish}},
    {L"Pset_VibrationIsolatorTypeCommon", {"IfcVibrationIsolatorType"}, L"", {&kHeight}},
    {L"Pset_WallCommon",
     {"IfcWall", "IfcWallStandardCase"},
     L"",
     {&kReference, &kThermalTransmittance, &kFireRating, &kIsExternal, &kExtendToStructure, &kLoadBearing}},
    {L"Pset_WindowCommon",
     {"IfcWindow"},
     L"",
     {&kReference, &kThermalTransmittance, &kFireRating, &kIsExternal}},
    {L"Pset_ZoneCommon", {"IfcZone"}, L"", {&kReference}},
};

// For "Pset_DoorCommon" the result holds the definition of IfcDoor, an empty filter and four
// entries, Reference first. The calculators are fetched here, once for each entry that names one,
// so two rows with Length each ask for its calculator.
PropertySetDescription buildDescription(const CommonPropertySet& set, const VkDAI::Model* model) {
  PropertySetDescription description;
  description.setName(set.name);
  // Leaves entities, filter and entries unset. The caller still appends the result, so the
  // registry has as many groups without a model as with one.
  if (!model) return description;
  for (const char* entity : set.entities) {
    // Every name is an IFC2X3 entity; a schema without one would only make
    // the set apply to fewer elements.
    if (const VkDAI::Entity* definition = model->getEntityDefinition(entity))
      description.getEntityDefinitions().insert(definition);
  }
  description.setEntityNameFilter(set.entityNameFilter);
  // A fresh entry is made for each row, so what addEntry fills in for one set does not reach the
  // shared definition or another set.
  for (const PropertyDefinition* property : set.entries) {
    PropertySetEntry entry{VkString(property->name)};
    entry.setValueType(property->valueType);
    if (property->calculator) entry.setCalculator(property->calculator());
    addEntry(description, entry);
  }
  return description;
}

}  // namespace

// The smart pointer holds the model for the whole loop, while buildDescription works with the bare
// pointer. Nothing here looks for sets already registered: a second call would append the whole
// catalogue again.
void registerCommonPropertySets() {
  // Only the IFC2X3 family takes the catalogue's content.
  const VkSmartPtr<VkDAI::Model> model =
      exportContext()->isIfc2x3() ? getIfcModel() : VkSmartPtr<VkDAI::Model>();
  // A reference to the shared registry, not a copy; the appended groups follow whatever it already
  // holds.
  PropertySetDescriptions& registry = getPropertySetDescriptions();
  for (const CommonPropertySet& set : kCatalogue)
    registry.append(VkArray<PropertySetDescription>{buildDescription(set, model.get())});
}

}  // namespace WQ_IFCEXPORT
