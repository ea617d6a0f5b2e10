// The built-in common property sets and quantity sets as a run registers
// them, by schema and option.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hv/vk_hv_database.h"
#include "properties/property_calculators.h"
#include "properties/property_registries.h"
#include "properties/quantity_set_description.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// The narrow string is a temporary, so its characters are copied into the result before it is
// destroyed.
std::string text(const VkString& s) {
  return VkAnsiString(s).c_str();
}

// Walks the groups in order and joins them into one list, so the first and last names are the ends
// of the whole registry.
std::vector<std::string> registeredSetNames() {
  std::vector<std::string> names;
  for (const auto& group : getPropertySetDescriptions())
    for (const PropertySetDescription& description : group) names.push_back(text(description.getName()));
  return names;
}

// The registered sets that apply to an element of the entity, in registry order.
std::vector<std::string> setsCovering(const VkDAI::Entity* entity) {
  // A set can take an entity in two ways, by its entity definitions or by its name filter. One of
  // them is enough, and a set that matches by both is still listed once.
  std::vector<std::string> names;
  for (const auto& group : getPropertySetDescriptions())
    for (const PropertySetDescription& description : group)
      if (description.coversEntity(entity) || description.matchesEntityNameFilter(entity))
        names.push_back(text(description.getName()));
  return names;
}

// Returns the first set of that name. A missing name throws with the name in the text, so a wrong
// row in a test table fails with a clear reason and no null has to be handled. The reference
// points into the registry and is no copy.
const PropertySetDescription& registeredSet(const char* name) {
  for (const auto& group : getPropertySetDescriptions())
    for (const PropertySetDescription& description : group)
      if (text(description.getName()) == name) return description;
  throw std::runtime_error(std::string("no set ") + name);
}

// Works like registeredSet, one step further down: the first entry of that name within the set, or
// an exception that names it.
const PropertySetEntry& entryOf(const PropertySetDescription& set, const char* name) {
  for (const PropertySetEntry& entry : set.getEntries())
    if (text(entry.getName()) == name) return entry;
  throw std::runtime_error(std::string("no entry ") + name);
}

TEST(CommonPropertySets, CoverElementsByEntitySupertypeAndFilterInCatalogueOrder) {
  PropertiesRun run({.fileVersion = 4, .commonPropertySets = true});
  EXPECT_EQ(getPropertySetDescriptions().size(), 44u);
  // The registry is a list of groups, and each built-in set stands in a group of its own.
  for (const auto& group : getPropertySetDescriptions()) EXPECT_EQ(group.size(), 1u);
  // The lists are compared in order, which for these rows is alphabetical, so a set registered at
  // another place fails as well as a missing one. IfcWallStandardCase is a subtype of IfcWall and
  // gets Pset_WallCommon through it. Pset_ManufacturerTypeInformation and Pset_QuantityTakeOff
  // appear in each row but the last, since IfcProject is no element.
  const struct {
    const char* entity;
    std::vector<std::string> sets;
  } cases[] = {
      {"IfcWallStandardCase",
       {"Pset_ConcreteElementGeneral", "Pset_ManufacturerTypeInformation", "Pset_QuantityTakeOff",
        "Pset_ReinforcementBarPitchOfWall", "Pset_WallCommon"}},
      {"IfcBeam",
       {"Pset_BeamCommon", "Pset_ConcreteElementGeneral", "Pset_ManufacturerTypeInformation",
        "Pset_QuantityTakeOff", "Pset_ReinforcementBarPitchOfBeam"}},
      {"IfcDoor",
       {"Pset_ConcreteElementGeneral", "Pset_DoorCommon", "Pset_ManufacturerTypeInformation",
        "Pset_QuantityTakeOff"}},
      {"IfcDistributionChamberElement",
       {"Pset_DistributionChamberElementTypeInspectionPit", "Pset_DistributionChamberElementTypeSump",
        "Pset_DistributionChamberElementTypeTrench", "Pset_DistributionFlowElementCommon",
        "Pset_ManufacturerTypeInformation", "Pset_QuantityTakeOff"}},
      {"IfcProject", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(setsCovering(run.entity(c.entity)), c.sets) << c.entity;
}

TEST(CommonPropertySets, EntriesCarryTheirValueTypeCalculatorAndBuiltInParameter) {
  PropertiesRun run({.fileVersion = 4, .commonPropertySets = true});
  // The ids come from the database of the current run, so the table that uses them has to be built
  // after the run.
  const auto builtIn = [](long long number) { return getDatabase()->getObjectId(number, false); };
  // A source may have a calculator, a built-in parameter or both: Reference has only the first,
  // ThermalTransmittance only the second and FireRating both. Empty braces stand for a null id.
  // Reference is listed twice because its type depends on the set: an identifier in
  // Pset_WallCommon, a label in Pset_ReinforcementBarPitchOfSlab.
  const struct {
    const char* set;
    const char* entry;
    PropertyValueType type;
    const PropertyCalculator* calculator;
    VkHvObjectId builtInParameter;
  } cases[] = {
      {"Pset_WallCommon",
       "Reference",
       PropertyValueTypes::kIdentifier,
       ReferenceCalculator::getInstance(),
       {}},
      {"Pset_WallCommon", "ThermalTransmittance", PropertyValueTypes::kThermalTransmittanceMeasure, nullptr,
       builtIn(-1005430)},
      {"Pset_WallCommon", "FireRating", PropertyValueTypes::kLabel, FireRatingCalculator::getInstance(),
       builtIn(-1001206)},
      {"Pset_WallCommon",
       "ExtendToStructure",
       PropertyValueTypes::kBoolean,
       ExtendToStructureCalculator::getInstance(),
       {}},
      {"Pset_ReinforcementBarPitchOfSlab",
       "Reference",
       PropertyValueTypes::kLabel,
       ReferenceCalculator::getInstance(),
       {}},
      {"Pset_DrainageReserve",
       "Width",
       PropertyValueTypes::kLengthMeasure,
       LengthCalculator::getInstance(),
       {}},
      {"Pset_RoofCommon", "TotalArea", PropertyValueTypes::kAreaMeasure, nullptr, builtIn(-1012805)},
      {"Pset_SpaceCommon",
       "ConcealedCeiling",
       PropertyValueTypes::kBoolean,
       ConcealedCalculator::getInstance(),
       {}},
      {"Pset_BuildingCommon",
       "NumberOfStoreys",
       PropertyValueTypes::kInteger,
       NumberOfStoreysCalculator::getInstance(),
       {}},
  };
  for (const auto& c : cases) {
    const PropertySetEntry& entry = entryOf(registeredSet(c.set), c.entry);
    // An assertion, not an expectation, because the next line reads the first source and needs it
    // to be there.
    ASSERT_EQ(entry.getSources().size(), 1u) << c.set << " " << c.entry;
    const PropertySource& source = entry.getSources()[0];
    EXPECT_EQ(entry.getValueType(), c.type) << c.set << " " << c.entry;
    EXPECT_EQ(source.getCalculator(), c.calculator) << c.set << " " << c.entry;
    EXPECT_EQ(source.getBuiltInParameter(), c.builtInParameter) << c.set << " " << c.entry;
    // In these rows the source looks for a parameter with the same name as the entry. The quantity
    // sets below differ from this in places.
    EXPECT_EQ(text(source.getParameterName()), c.entry);
    EXPECT_TRUE(source.isUsable());
  }
  std::vector<std::string> wallEntries;
  for (const PropertySetEntry& entry : registeredSet("Pset_WallCommon").getEntries())
    wallEntries.push_back(text(entry.getName()));
  // The comparison includes the order in which the entries were added to the set, so a new
  // property has to be entered here at its right place.
  EXPECT_EQ(wallEntries, (std::vector<std::string>{"Reference", "ThermalTransmittance", "FireRating",
                                                   "IsExternal", "ExtendToStructure", "LoadBearing"}));
}

TEST(CommonPropertySets, LaterSchemasRegisterNamesThatApplyToNothing) {
  // Each pass makes a new run, which registers its sets again. That the count stays at 44 also
  // shows that sets from one run do not pile up in the next.
  for (const int fileVersion : {9, 10, 11}) {
    PropertiesRun run({.fileVersion = fileVersion, .commonPropertySets = true});
    ASSERT_EQ(getPropertySetDescriptions().size(), 44u) << fileVersion;
    EXPECT_EQ(registeredSetNames().front(), "Pset_BeamCommon");
    EXPECT_EQ(registeredSetNames().back(), "Pset_ZoneCommon");
    // Both ways to match an entity are closed here, since the definitions and the name filter are
    // empty. That is why setsCovering finds nothing below, although the names are registered.
    for (const auto& group : getPropertySetDescriptions()) {
      const PropertySetDescription& description = group[0];
      EXPECT_TRUE(description.getEntityDefinitions().empty());
      EXPECT_TRUE(description.getEntityNameFilter().isEmpty());
      EXPECT_TRUE(description.getEntries().isEmpty());
    }
    for (const char* entity : {"IfcWall", "IfcBeam", "IfcDoor", "IfcDistributionChamberElement"})
      EXPECT_TRUE(setsCovering(run.entity(entity)).empty()) << entity << " " << fileVersion;
  }
}

std::vector<std::string> quantityNames(const QuantitySetDescription& set) {
  std::vector<std::string> names;
  for (const QuantitySetEntry& entry : set.getQuantityEntries()) names.push_back(text(entry.getName()));
  return names;
}

// The quantity sets share a single group, unlike the property sets with a group each, so the
// position counts within group 0.
const QuantitySetDescription& quantitySet(std::size_t position) {
  return getQuantitySetDescriptions().at(0).at(static_cast<unsigned>(position));
}

// Catalogue positions of the sets the tests look into.
enum : std::size_t { kBeam = 0, kStorey = 1, kCovering = 2, kDoor = 3, kSlab = 9, kSpace = 10, kWindow = 12 };

TEST(QuantitySets, AreNamedBySchema) {
  {
    // This run has a block of its own so that it ends before the next one fills the same registry.
    PropertiesRun run({.fileVersion = 4, .baseQuantities = true});
    ASSERT_EQ(getQuantitySetDescriptions().size(), 1u);
    ASSERT_EQ(getQuantitySetDescriptions()[0].size(), 18u);
    // With file version 4 the 18 sets have the same name, so a name cannot pick one out. The tests
    // therefore address quantity sets by position.
    for (const QuantitySetDescription& set : getQuantitySetDescriptions()[0])
      EXPECT_EQ(text(set.getName()), "BaseQuantities");
  }
  for (const int fileVersion : {9, 10, 11}) {
    PropertiesRun run({.fileVersion = fileVersion, .baseQuantities = true});
    ASSERT_EQ(getQuantitySetDescriptions()[0].size(), 18u);
    EXPECT_EQ(text(quantitySet(kBeam).getName()), "Qto_BeamBaseQuantities");
    EXPECT_EQ(text(quantitySet(kCovering).getName()), "Qto_CoveringBaseQuantities");
    // Position 17 is the last of the 18, so with the beam at 0 both ends of the list are checked.
    EXPECT_EQ(text(quantitySet(17).getName()), "Qto_CableSegmentBaseQuantities");
  }
}

TEST(QuantitySets, QuantitiesFollowTheSchemaAndTheCobieView) {
  // File version 7 gives a storey just its two heights, where version 4 adds volumes, floor areas
  // and the perimeter. For a covering nothing is shared: version 4 has GrossCeilingArea, version
  // 10 GrossArea, NetArea and Width. The order of the names is part of each expectation.
  const struct {
    int fileVersion;
    std::size_t set;
    std::vector<std::string> quantities;
  } cases[] = {
      {4, kCovering, {"GrossCeilingArea"}},
      {10, kCovering, {"GrossArea", "NetArea", "Width"}},
      {7, kStorey, {"NetHeight", "GrossHeight"}},
      {4,
       kStorey,
       {"NetHeight", "GrossHeight", "GrossVolume", "NetVolume", "NetFloorArea", "GrossFloorArea",
        "GrossPerimeter"}},
      {7,
       kSpace,
       {"NetFloorArea", "FinishCeilingHeight", "NetCeilingArea", "GrossCeilingArea", "NetWallArea",
        "GrossWallArea", "Height", "NetPerimeter", "GrossPerimeter", "GrossFloorArea"}},
      {10,
       kBeam,
       {"Length", "CrossSectionArea", "OuterSurfaceArea", "GrossSurfaceArea", "GrossVolume", "NetVolume",
        "GrossWeight", "NetWeight", "NetSurfaceArea"}},
      {10,
       kSlab,
       {"GrossArea", "NetArea", "GrossVolume", "NetVolume", "GrossWeight", "NetWeight", "Perimeter",
        "Width"}},
      {10, kDoor, {"Height", "Width", "Area"}},
  };
  for (const auto& c : cases) {
    PropertiesRun run({.fileVersion = c.fileVersion, .baseQuantities = true});
    EXPECT_EQ(quantityNames(quantitySet(c.set)), c.quantities) << c.fileVersion << " set " << c.set;
  }
  PropertiesRun ifc4({.fileVersion = 10, .baseQuantities = true});
  // The space set of version 10 ends with FinishFloorHeight, which the version 7 list above does
  // not contain.
  EXPECT_EQ(quantityNames(quantitySet(kSpace)).back(), "FinishFloorHeight");
}

TEST(QuantitySets, QuantitiesCarryTheirSourcesKindsAndDescriptions) {
  PropertiesRun run({.fileVersion = 10, .baseQuantities = true});
  const auto builtIn = [](long long number) { return getDatabase()->getObjectId(number, false); };
  const QuantitySetDescription& door = quantitySet(kDoor);
  const QuantitySetDescription& window = quantitySet(kWindow);
  // The door and window sets have the same contents: two quantities read from the same two
  // built-in parameters, and an area that comes from a calculator. One loop can therefore check
  // both.
  for (const QuantitySetDescription* set : {&door, &window}) {
    const auto& quantities = set->getQuantityEntries();
    ASSERT_EQ(quantities.size(), 3u);
    EXPECT_EQ(quantities[0].getSources()[0].getBuiltInParameter(), builtIn(-1001300));
    EXPECT_EQ(quantities[1].getSources()[0].getBuiltInParameter(), builtIn(-1001301));
    EXPECT_EQ(quantities[1].getKind(), QuantityKinds::kLength);
    EXPECT_EQ(text(quantities[2].getDescription()), "area measured in geometry");
    EXPECT_EQ(quantities[2].getKind(), QuantityKinds::kArea);
    EXPECT_EQ(quantities[2].getSources()[0].getCalculator(), AreaCalculator::getInstance());
  }
  // With equal contents, the entity they apply to is what keeps the two sets apart.
  EXPECT_TRUE(door.coversEntity(run.entity("IfcDoor")));
  EXPECT_FALSE(door.coversEntity(run.entity("IfcWindow")));

  const QuantitySetEntry& grossArea = quantitySet(kSlab).getQuantityEntries()[0];
  // The entry is called GrossArea, but its source looks for a parameter named IfcQtyGrossArea and
  // has a calculator beside it. NetArea, checked next, keeps its plain name and has a built-in
  // parameter.
  EXPECT_EQ(text(grossArea.getSources()[0].getParameterName()), "IfcQtyGrossArea");
  EXPECT_EQ(grossArea.getSources()[0].getCalculator(), GrossAreaCalculator::getInstance());
  EXPECT_TRUE(grossArea.getSources()[0].isUsable());
  const QuantitySetEntry& netArea = quantitySet(kSlab).getQuantityEntries()[1];
  EXPECT_EQ(text(netArea.getSources()[0].getParameterName()), "NetArea");
  // This is the same built-in parameter that supplies TotalArea in Pset_RoofCommon.
  EXPECT_EQ(netArea.getSources()[0].getBuiltInParameter(), builtIn(-1012805));
  const QuantitySetEntry& storeyHeight = quantitySet(kStorey).getQuantityEntries()[0];
  EXPECT_EQ(text(storeyHeight.getSources()[0].getParameterName()), "IfcQtyNetHeight");
  // Without a calculator the height can only come from a parameter of the model.
  EXPECT_EQ(storeyHeight.getSources()[0].getCalculator(), nullptr);
  // Entries are picked by position, so a quantity added before the fifth one would shift this
  // check to another entry.
  EXPECT_EQ(quantitySet(kStorey).getQuantityEntries()[4].getSources()[0].getCalculator(),
            SpaceLevelAreaCalculator::getInstance());
}

TEST(QuantitySets, MepSetsApplyToNothingWhereTheSchemaLacksTheirEntity) {
  const struct {
    int fileVersion;
    bool hasEntity;
  } cases[] = {{4, false}, {10, true}};
  for (const auto& c : cases) {
    PropertiesRun run({.fileVersion = c.fileVersion, .baseQuantities = true});
    // Positions 13 to 17 are the last five sets. They are registered with file version 4 too, so
    // the positions of the sets do not depend on the schema; only their list of entities is empty
    // there.
    for (std::size_t set = 13; set < 18; ++set)
      EXPECT_EQ(quantitySet(set).getEntityDefinitions().size(), c.hasEntity ? 1u : 0u) << c.fileVersion;
    // This runs for both versions. With version 4 it makes sure that an empty list of entities
    // means no entity, not any entity.
    EXPECT_FALSE(quantitySet(13).coversEntity(run.entity("IfcWall")));
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
