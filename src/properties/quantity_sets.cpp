/*
 * Holds a table of base-quantity sets and registers a description for each. The rows are constant
 * data grouped into pieces that several sets share; registerQuantitySets goes through the
 * catalogue, buildDescription picks the pieces that suit the run's schema and view, and
 * addQuantity turns each row into an entry of the description. Schema, view and database are
 * consulted at registration only, so the export context and the model must be in place before it
 * runs and later changes to them do not alter the sets.
 */
#include "properties/quantity_sets.h"

#include <initializer_list>
#include <span>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "properties/property_calculators.h"
#include "properties/property_registries.h"
#include "properties/quantity_set_description.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace QuantityKinds;

using CalculatorGetter = PropertyCalculator* (*)();

// Gives the tables a plain function address, which is a constant expression; the calculator
// instance itself is fetched only when addQuantity calls the function.
template <class Calculator>
PropertyCalculator* calculator() {
  return Calculator::getInstance();
}

// One quantity: read from the parameter of its own name unless another is
// named, also from a built-in parameter when one is given (a negative
// number, 0 for none), then derived by the calculator.
struct QuantityDefinition {
  const wchar_t* name;
  int kind;
  const wchar_t* parameter = nullptr;
  // When this is not 0 addQuantity does not look at the parameter name above, so a row should give
  // one or the other.
  long long builtInParameter = 0;
  CalculatorGetter calculator = nullptr;
  const wchar_t* description = nullptr;
};

using Quantities = std::span<const QuantityDefinition>;

constexpr const wchar_t* kAreaInGeometry = L"area measured in geometry";
constexpr const wchar_t* kLengthInGeometry = L"length measured in geometry";
constexpr const wchar_t* kVolumeInGeometry = L"volume measured in geometry";

// GrossArea, for example, becomes an entry of that name which reads the parameter IfcQtyGrossArea
// and then turns to its calculator. NetArea goes by its built-in parameter and its own name
// instead.
constexpr QuantityDefinition kAreaGroup[] = {
    {L"GrossArea", kArea, L"IfcQtyGrossArea", 0, calculator<GrossAreaCalculator>},
    {L"NetArea", kArea, nullptr, -1012805, calculator<NetSurfaceAreaCalculator>},
};
constexpr QuantityDefinition kVolumeGroup[] = {
    {L"GrossVolume", kVolume, L"IfcQtyGrossVolume", 0, calculator<GrossVolumeCalculator>},
    {L"NetVolume", kVolume, L"IfcQtyNetVolume", 0, calculator<NetVolumeCalculator>},
};
constexpr QuantityDefinition kWeightGroup[] = {
    {L"GrossWeight", kWeight, nullptr, 0, calculator<GrossWeightCalculator>},
    {L"NetWeight", kWeight, nullptr, 0, calculator<NetWeightCalculator>},
};
// Followed by the volume and the weight group wherever it is used.
constexpr QuantityDefinition kLinearElementGroup[] = {
    {L"Length", kLength, nullptr, 0, calculator<LengthCalculator>},
    {L"CrossSectionArea", kArea, nullptr, 0, calculator<CrossSectionAreaCalculator>},
    {L"OuterSurfaceArea", kArea, nullptr, 0, calculator<OuterSurfaceAreaCalculator>},
    {L"GrossSurfaceArea", kArea, nullptr, 0, calculator<GrossSurfaceAreaCalculator>},
};
// Height and Width have no calculator behind them, only parameters; Area is the one derived here.
constexpr QuantityDefinition kOpeningSizeGroup[] = {
    {L"Height", kLength, nullptr, -1001300},
    {L"Width", kLength, nullptr, -1001301},
    {L"Area", kArea, nullptr, 0, calculator<AreaCalculator>, kAreaInGeometry},
};

constexpr QuantityDefinition kNetSurfaceArea[] = {
    {L"NetSurfaceArea", kArea, nullptr, 0, calculator<NetSurfaceAreaCalculator>}};
constexpr QuantityDefinition kStoreyHeights[] = {
    {L"NetHeight", kLength, L"IfcQtyNetHeight"},
    {L"GrossHeight", kLength, L"IfcQtyGrossHeight"},
};
// Both floor areas share one calculator, but each is first looked up as a parameter under its own
// name.
constexpr QuantityDefinition kStoreyAreas[] = {
    {L"NetFloorArea", kArea, nullptr, 0, calculator<SpaceLevelAreaCalculator>},
    {L"GrossFloorArea", kArea, nullptr, 0, calculator<SpaceLevelAreaCalculator>},
    {L"GrossPerimeter", kLength, L"IfcQtyGrossPerimeter"},
};
// Reads the same built-in parameter as NetArea in kAreaGroup: a covering reports that value as
// GrossCeilingArea before IFC4 and as NetArea from then on.
constexpr QuantityDefinition kCoveringCeilingArea[] = {{L"GrossCeilingArea", kArea, nullptr, -1012805}};
constexpr QuantityDefinition kWidth[] = {{L"Width", kLength, nullptr, 0, calculator<WidthCalculator>}};
constexpr QuantityDefinition kRailingLength[] = {{L"Length", kLength, nullptr, -1004005}};
constexpr QuantityDefinition kRampFlightWidth[] = {{L"Width", kLength, nullptr, -1007204}};
constexpr QuantityDefinition kSlabOutline[] = {
    {L"Perimeter", kLength, nullptr, 0, calculator<PerimeterCalculator>},
    {L"Width", kLength, nullptr, 0, calculator<WidthCalculator>},
};
// Rows without a calculator depend on their named parameter. The description text is attached to
// the entry whichever source gives the value.
constexpr QuantityDefinition kSpaceQuantities[] = {
    {L"NetFloorArea", kArea, nullptr, 0, calculator<AreaCalculator>, kAreaInGeometry},
    {L"FinishCeilingHeight", kLength, L"IfcQtyFinishCeilingHeight"},
    {L"NetCeilingArea", kArea, L"IfcQtyNetCeilingArea"},
    {L"GrossCeilingArea", kArea, L"IfcQtyGrossCeilingArea"},
    {L"NetWallArea", kArea, L"IfcQtyNetWallArea"},
    {L"GrossWallArea", kArea, L"IfcQtyGrossWallArea"},
    {L"Height", kLength, nullptr, 0, calculator<HeightCalculator>, kLengthInGeometry},
    {L"NetPerimeter", kLength, L"IfcQtyNetPerimeter", 0, nullptr, kLengthInGeometry},
    {L"GrossPerimeter", kLength, nullptr, 0, calculator<PerimeterCalculator>, kLengthInGeometry},
    {L"GrossFloorArea", kArea, nullptr, 0, calculator<AreaCalculator>, kAreaInGeometry},
};
constexpr QuantityDefinition kSpaceVolumeAndFloor[] = {
    {L"GrossVolume", kVolume, nullptr, 0, calculator<VolumeCalculator>, kVolumeInGeometry},
    {L"FinishFloorHeight", kLength, L"IfcQtyFinishFloorHeight"},
};
constexpr QuantityDefinition kStairFlightLength[] = {
    {L"Length", QuantityKinds::kLength, nullptr, 0, calculator<LengthCalculator>}};
constexpr QuantityDefinition kDuctFitting[] = {
    {L"Length", QuantityKinds::kLength, nullptr, 0, calculator<LengthCalculator>},
    {L"GrossCrossSectionArea", kArea, nullptr, 0, calculator<GrossCrossSectionAreaCalculator>},
    {L"NetCrossSectionArea", kArea, nullptr, 0, calculator<NetCrossSectionAreaCalculator>},
    {L"OuterSurfaceArea", kArea, nullptr, 0, calculator<OuterSurfaceAreaCalculator>},
    {L"GrossWeight", kWeight, nullptr, 0, calculator<GrossWeightCalculator>},
};
constexpr QuantityDefinition kGrossWeight[] = {
    {L"GrossWeight", kWeight, nullptr, 0, calculator<GrossWeightCalculator>}};
constexpr QuantityDefinition kCableSegment[] = {
    {L"Length", QuantityKinds::kLength, nullptr, 0, calculator<LengthCalculator>},
    {L"CrossSectionArea", kArea, nullptr, 0, calculator<CrossSectionAreaCalculator>},
    {L"OuterSurfaceArea", kArea, nullptr, 0, calculator<OuterSurfaceAreaCalculator>},
    {L"GrossWeight", kWeight, nullptr, 0, calculator<GrossWeightCalculator>},
};

// One row of the catalogue. The stem goes into the set's name from IFC4 on, and the entity is
// looked up in the run's schema. The lists refer to arrays that live as long as the row because
// the catalogue is a namespace-scope aggregate; a constructor taking the lists, or a row copied
// out of a temporary, would leave them dangling.
struct QuantitySet {
  const wchar_t* stem;
  const char* entity;
  std::initializer_list<Quantities> quantities;
  // Added after the quantities unless the run writes the COBie view.
  std::initializer_list<Quantities> exceptCobie = {};
  // Replaces the quantities before IFC4, when given.
  std::initializer_list<Quantities> beforeIfc4 = {};
};

// Pieces are added in the order written, which is also the order of the entries. Beam gets 4 + 2 +
// 2 + 1 = 9 quantities; BuildingStorey gets 2 and then 5 more, or just the 2 for COBie.
const QuantitySet kCatalogue[] = {
    {L"Beam", "IfcBeam", {kLinearElementGroup, kVolumeGroup, kWeightGroup, kNetSurfaceArea}},
    {L"BuildingStorey", "IfcBuildingStorey", {kStoreyHeights}, {kVolumeGroup, kStoreyAreas}},
    {L"Covering", "IfcCovering", {kAreaGroup, kWidth}, {}, {kCoveringCeilingArea}},
    {L"Door", "IfcDoor", {kOpeningSizeGroup}},
    {L"Member", "IfcMember", {kLinearElementGroup, kVolumeGroup, kWeightGroup, kNetSurfaceArea}},
    {L"Railing", "IfcRailing", {kRailingLength}},
    {L"Pile", "IfcPile", {kLinearElementGroup, kVolumeGroup, kWeightGroup}},
    {L"Plate", "IfcPlate", {kVolumeGroup}},
    {L"RampFlight", "IfcRampFlight", {kRampFlightWidth}},
    {L"Slab", "IfcSlab", {kAreaGroup, kVolumeGroup, kWeightGroup, kSlabOutline}},
    {L"Space", "IfcSpace", {kSpaceQuantities}, {kSpaceVolumeAndFloor}},
    {L"StairFlight", "IfcStairFlight", {kVolumeGroup, kStairFlightLength}},
    {L"Window", "IfcWindow", {kOpeningSizeGroup}},
    // The five MEP entities are not in the IFC2X3 schema; there the sets
    // apply to nothing.
    {L"DuctFitting", "IfcDuctFitting", {kDuctFitting}},
    {L"ElectricAppliance", "IfcElectricAppliance", {kGrossWeight}},
    {L"CableCarrierFitting", "IfcCableCarrierFitting", {kGrossWeight}},
    {L"CableCarrierSegment", "IfcCableCarrierSegment", {kCableSegment}},
    {L"CableSegment", "IfcCableSegment", {kCableSegment}},
};

// Adds one row to the description as an entry with a single source, chosen by what the row fills
// in: the built-in parameter first, then the named parameter, else the quantity's own name.
void addQuantity(QuantitySetDescription& description, const QuantityDefinition& quantity,
                 VkHvDatabase* database) {
  const PropertyCalculator* calculator = quantity.calculator ? quantity.calculator() : nullptr;
  QuantitySetEntry* added = nullptr;
  if (quantity.builtInParameter != 0) {
    // Without a database the id stays null and the entry is still added, keeping its own name as
    // parameter and its calculator.
    const VkHvObjectId id =
        database ? database->getObjectId(quantity.builtInParameter, false) : VkHvObjectId();
    added = &description.addEntryWithBuiltInParameter(quantity.name, id, quantity.kind, calculator);
  } else if (quantity.parameter) {
    added = &description.addEntryWithParameter(quantity.name, quantity.parameter, quantity.kind, calculator);
  } else {
    added = &description.addEntry(quantity.name, quantity.kind, calculator);
  }
  // The pointer refers to the entry just appended, so the text must be set before another row is
  // added.
  if (quantity.description) added->setDescription(quantity.description);
}

QuantitySetDescription buildDescription(const QuantitySet& set, const VkDAI::Model& model,
                                        VkHvDatabase* database) {
  const ExportContext& context = *exportContext();
  // The entity may be unknown to the schema; the description is then still built and registered,
  // with no entity to apply to.
  QuantitySetDescription description(set.stem, model.getEntityDefinition(set.entity));
  const auto add = [&](std::initializer_list<Quantities> pieces) {
    for (const Quantities piece : pieces)
      for (const QuantityDefinition& quantity : piece) addQuantity(description, quantity, database);
  };
  // An empty list means no replacement, so a row cannot ask for an empty set before IFC4 this way.
  // Covering then gets GrossCeilingArea alone in place of its three quantities; Beam, which gives
  // no list, keeps its nine.
  add(context.isBeforeIfc4() && set.beforeIfc4.size() ? set.beforeIfc4 : set.quantities);
  // Independent of the schema choice above: these pieces also follow a set that was replaced
  // before IFC4.
  if (!context.isCobie()) add(set.exceptCobie);
  return description;
}

}  // namespace

// Needs an open model, which is used without a test, while the database may be null. Each call
// appends the whole catalogue again, so a second call on the same registry would double the sets.
void registerQuantitySets() {
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  const VkSmartPtr<VkHvDatabase> database = getDatabase();
  // Collected apart and appended in one go, so a throw while a description is being built leaves
  // the registry as it was.
  VkArray<QuantitySetDescription> group;
  for (const QuantitySet& set : kCatalogue) group.append(buildDescription(set, *model, database.get()));
  getQuantitySetDescriptions().append(group);
}

}  // namespace WQ_IFCEXPORT
