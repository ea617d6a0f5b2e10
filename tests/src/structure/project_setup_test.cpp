/*
 * Checks the project set-up: which levels become storeys, which facility is made, and what the
 * building's postal address holds. The tests write small JSON models with level() and levels(),
 * set options, call setUp() and read the result back from the model and the global registries.
 * Options must be set before setUp(), which is why SetUpRun takes some as constructor arguments
 * while AddressRun leaves that call to the test. Where the site matters, exportSpatialElements()
 * follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "hv/vk_hv_database.h"
#include "ifc/level_registry.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// 17 significant digits carry a double through the text unchanged, so elevations such as 1e-7 and
// 2e-7 reach the run exactly.
std::string level(int id, double elevation, bool storey = true) {
  return VkAnsiString::formatted(R"({"id": %d, "name": "L%d", "elevation": %.17g, "buildingStorey": %s})", id,
                                 id, elevation, storey ? "true" : "false")
      .str();
}

// Starts with a comma because it is spliced into an object that already has members. Only the
// first entry finds '[' at the end of the text and goes in without a separator.
std::string levels(std::initializer_list<std::string> entries) {
  std::string text = R"(, "levels": [)";
  for (const std::string& entry : entries) text += (text.back() == '[' ? "" : ", ") + entry;
  return text + "]";
}

// A run of phase 1 over levels given in feet.
class SetUpRun : public StructureRun {
 public:
  explicit SetUpRun(const std::string& sections, bool split = false, int facilityType = 2)
      : StructureRun(modelText(sections, "ft")) {
    options().m_FileVersion = 10;
    options().m_Split = split;
    options().m_FacilityType = static_cast<decltype(options().m_FacilityType)>(facilityType);
    setUp();
  }

  // The cast is there because database() needs a non-const run; a lookup is all that is done with
  // it. Null for a level without a storey at or below it.
  VkLevelInfoPtr record(int id) const {
    return getLevelRegistry().findLevelInfo(const_cast<SetUpRun*>(this)->database().getObjectId(id, false));
  }
  // "storey name/height" of each level id registered, in order.
  std::string registered() const {
    // Each entry ends with a blank, also the last, so expected texts do too. Heights go through
    // %g, which rounds to six digits.
    std::string text;
    for (const VkHvObjectId& id : getLevelRegistry().levelIds()) {
      const VkLevelInfoPtr r = getLevelRegistry().findLevelInfo(id);
      text += VkAnsiString::formatted("%lld:%s/%g ", static_cast<long long>(id.getHandle()),
                                      this->text(r->getStoreyId(), "Name").c_str(), r->getHeight())
                  .str();
    }
    return text;
  }
};

// Level 1 lies below the first storey and gets no record. Level 2 reaches from 0 to the next
// storey at 4, so its height is 4, and level 3 between them shares that record. Level 4 is the
// last storey, with height 0, which level 5 repeats.
TEST(StoreyWalk, EveryLevelFromTheFirstStoreyUpGetsTheRecordOfItsStorey) {
  const SetUpRun run(
      levels({level(1, -2, false), level(2, 0), level(3, 1.5, false), level(4, 4), level(5, 9, false)}));
  EXPECT_EQ(run.instances("IfcBuildingStorey").size(), 2u);
  EXPECT_EQ(run.registered(), "2:L2/4 3:L2/4 4:L4/0 5:L4/0 ");
  EXPECT_EQ(run.record(1), nullptr);
  // The storey's elevation, not the 1.5 of the level itself.
  EXPECT_DOUBLE_EQ(run.record(3)->getElevation(), 0.0);
  EXPECT_EQ(getLevelRegistry().storeyLevelIds().size(), 2u);
}

struct SplitCase {
  const char* name;
  bool split;
  double second;
  const char* registered;
  int storeys;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// Level 2 moves from case to case while level 3 stays at 3, so the texts show both the merging and
// the height each storey gets.
TEST_P(SplitTest, StoreysAtOneElevationMergeOnlyUnderSplit) {
  const SplitCase& c = GetParam();
  const SetUpRun run(levels({level(1, 0), level(2, c.second), level(3, 3)}), c.split);
  EXPECT_EQ(run.registered(), c.registered);
  EXPECT_EQ(static_cast<int>(run.instances("IfcBuildingStorey").size()), c.storeys);
}

// Elevations 1e-7 apart still merge, 2e-7 no longer do. Unmerged storeys at exactly one elevation
// both reach up to 3, so L1 does not get height 0. In the last case L2 is 3 - 2e-7 high, which %g
// prints as 3.
INSTANTIATE_TEST_SUITE_P(
    Elevations, SplitTest,
    ::testing::Values(SplitCase{"Merged", true, 0.0, "1:L1/3 2:L1/3 3:L3/0 ", 2},
                      SplitCase{"Separate", false, 0.0, "1:L1/3 2:L2/3 3:L3/0 ", 3},
                      SplitCase{"WithinTolerance", true, 1e-7, "1:L1/3 2:L1/3 3:L3/0 ", 2},
                      SplitCase{"BeyondTolerance", true, 2e-7, "1:L1/2e-07 2:L2/3 3:L3/0 ", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 3 joins level 1 and is registered along with it, before level 2, hence the order 1, 3, 2,
// 4. Three levels count as storey levels although only two storeys result.
TEST(StoreyWalk, APlainLevelBetweenMergedStoreysTakesTheFirstStorey) {
  const SetUpRun run(levels({level(1, 0), level(2, 0, false), level(3, 0), level(4, 3)}), true);
  EXPECT_EQ(run.registered(), "1:L1/3 3:L1/3 2:L1/3 4:L4/0 ");
  EXPECT_EQ(getLevelRegistry().storeyLevelIds().size(), 3u);
}

// 10 ft times 0.3048 gives 3.048 m. The offset is measured from the building, whose placement is
// the parent.
TEST(StoreyWalk, StoreysArePlacedAtTheirElevationInExportUnits) {
  StructureRun run(
      modelText(levels({level(1, 10)}) + R"(, "project": {"displayUnits": {"length": "meters"}})", "ft"));
  run.options().m_FileVersion = 10;
  run.setUp();
  const VkDAIObjectId storey = run.only("IfcBuildingStorey");
  EXPECT_DOUBLE_EQ(run.real(storey, "Elevation"), 3.048);
  const VkDAIObjectId placement = run.ref(storey, "ObjectPlacement");
  const VkDAIObjectId location = run.ref(run.ref(placement, "RelativePlacement"), "Location");
  EXPECT_EQ(run.coordinates(location), VkArray<double>({0.0, 0.0, 3.048}));
  EXPECT_EQ(run.ref(placement, "PlacementRelTo"), run.ref(run.only("IfcBuilding"), "ObjectPlacement"));
}

// View 51 is no floor plan and view 52 shows a plain level, so only view 50 is kept, mapped to
// level 1.
TEST(StoreyWalk, OnlyFloorPlansOfStoreysFindTheirLevel) {
  const SetUpRun run(levels({level(1, 0), level(2, 3, false)}) + R"(, "views": [
      {"id": 50, "name": "F", "kind": "floorPlan", "level": 1},
      {"id": 51, "name": "C", "kind": "ceilingPlan", "level": 1},
      {"id": 52, "name": "P", "kind": "floorPlan", "level": 2}])");
  const PlanViewLevels& views = getPlanViewLevels();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.begin()->first.getHandle(), 50);
  EXPECT_EQ(views.begin()->second.getHandle(), 1);
}

TEST(ProjectSetUp, PrintsItsFourStepsInOrder) {
  const SetUpRun run(levels({level(1, 0)}));
  const std::wstring& printed = run.printed();
  const std::size_t summary = printed.find(L"\nMain export options:\n");
  // Searched as one text, so the four messages must follow one another with nothing in between.
  const std::size_t steps = printed.find(
      L"Filling application information...\nCreating global origin and directions...\nFilling project "
      L"information...\nCreating building and building storeys...\n");
  ASSERT_NE(summary, std::wstring::npos);
  ASSERT_NE(steps, std::wstring::npos);
  EXPECT_LT(summary, steps);
}

struct FacilityCase {
  const char* name;
  int fileVersion;
  int facilityType;
  bool anyStorey;
  const char* facility;
  const char* storey;
  bool warned;
};

class FacilityTest : public ::testing::TestWithParam<FacilityCase> {};

// The facility's message is expected exactly when a facility is made. A level without a record
// reads as none, like a missing facility.
TEST_P(FacilityTest, TheFacilityTypeChoosesTheFacilityAndItsParts) {
  const FacilityCase& c = GetParam();
  StructureRun run(modelText(levels({level(1, 0, c.anyStorey)}), "ft"));
  run.options().m_FileVersion = c.fileVersion;
  run.options().m_FacilityType = static_cast<decltype(run.options().m_FacilityType)>(c.facilityType);
  run.setUp();
  const VkDAIObjectId facility = getFacilityInstance();
  EXPECT_EQ(facility.isNull() ? std::string("none") : run.entityName(facility), c.facility);
  EXPECT_EQ(run.printed().find(L"Creating building and building storeys...") != std::wstring::npos,
            !facility.isNull());
  const VkLevelInfoPtr record = getLevelRegistry().findLevelInfo(run.database().getObjectId(1, false));
  EXPECT_EQ(record ? run.entityName(record->getStoreyId()) : std::string("none"), c.storey);
  EXPECT_EQ(run.printed().find(L"needs IFC4X3") != std::wstring::npos, c.warned);
}

// Bridge and road need file version 11; below it a building takes their place and a warning is
// printed. Type 2 makes nothing without a storey, whereas type 7 still makes a building.
INSTANTIATE_TEST_SUITE_P(
    Types, FacilityTest,
    ::testing::Values(FacilityCase{"Building", 10, 2, true, "IfcBuilding", "IfcBuildingStorey", false},
                      FacilityCase{"NoStorey", 10, 2, false, "none", "none", false},
                      FacilityCase{"OtherWithoutStorey", 10, 7, false, "IfcBuilding", "none", false},
                      FacilityCase{"Bridge", 11, 3, true, "IfcBridge", "IfcBridgePart", false},
                      FacilityCase{"Road", 11, 5, true, "IfcRoad", "IfcRoadPart", false},
                      FacilityCase{"BuildingIn4x3", 11, 2, true, "IfcBuilding", "IfcBuildingStorey", false},
                      FacilityCase{"BridgeBefore4x3", 10, 3, true, "IfcBuilding", "IfcBuildingStorey", true},
                      FacilityCase{"RailwayIn2x3", 4, 4, true, "IfcBuilding", "IfcBuildingStorey", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Facility, TakesItsTextsFromTheProjectInformation) {
  StructureRun run(modelText(levels({level(1, 0)}) + R"(, "parameters": [
      {"id": 90, "name": "FacilityDescription", "storage": "text"},
      {"id": 91, "name": "FacilityObjectType", "storage": "text"}],
    "project": {"buildingName": "Hall", "parameters": {"FacilityDescription": "Sports", "FacilityObjectType": "Gym"}})"));
  run.options().m_FileVersion = 10;
  run.setUp();
  const VkDAIObjectId building = run.only("IfcBuilding");
  EXPECT_EQ(run.text(building, "Name"), "Hall");
  EXPECT_EQ(run.text(building, "LongName"), "Hall");
  EXPECT_EQ(run.text(building, "Description"), "Sports");
  EXPECT_EQ(run.text(building, "ObjectType"), "Gym");
  EXPECT_EQ(run.text(building, "CompositionType"), "ELEMENT");
}

// A run of phase 1 whose project lies at a place; the options may give the address.
class AddressRun : public StructureRun {
 public:
  // setUp() is not called here, so that a test can still set the address options.
  explicit AddressRun(const std::string& project) : StructureRun(modelText(levels({level(1, 0)}) + project)) {
    options().m_FileVersion = 10;
  }
  VkDAIObjectId buildingAddress() const { return ref(only("IfcBuilding"), "BuildingAddress"); }
};

// The blank address line and the blank part of the place name are dropped, leaving A, B, "C D" and
// E. The last part is the country, "C D" splits into region and postal code, B is the town, and A
// is left over as a further address line.
TEST(PostalAddress, TheProjectAddressAndThePlaceNameGoToTheBuilding) {
  AddressRun run(R"(, "project": {"address": "Rheinweg 12\n\n4058 Basel",
      "location": {"placeName": "A, , B,  C D, E"}})");
  run.setUp();
  const VkDAIObjectId address = run.buildingAddress();
  EXPECT_EQ(run.texts(address, "AddressLines"), VkArray<std::string>({"Rheinweg 12", "4058 Basel", "A"}));
  EXPECT_EQ(run.text(address, "Town"), "B");
  EXPECT_EQ(run.text(address, "Region"), "C");
  EXPECT_EQ(run.text(address, "PostalCode"), "D");
  EXPECT_EQ(run.text(address, "Country"), "E");
  EXPECT_EQ(run.instances("IfcPostalAddress").size(), 1u);
}

// The override replaces the project's address even when it is attached to nothing, so Main Street
// 1 is not written either.
TEST(PostalAddress, AnAddressOfTheOptionsIsWrittenOnlyWhereItIsAttached) {
  {
    AddressRun run(R"(, "project": {"address": "Main Street 1"})");
    run.options().m_PaOverrideAddress = true;
    run.options().m_PaAddrToBuild = false;
    // A city makes the address locate something, so only the missing attachment can keep it out.
    run.options().m_PaCity = L"Basel";
    run.setUp();
    EXPECT_TRUE(run.instances("IfcPostalAddress").isEmpty());
  }
  {
    AddressRun run("");
    run.options().m_PaOverrideAddress = true;
    run.options().m_PaPurpose = 6;
    run.options().m_PaUserDefPurpose = L"Depot";
    // The first line stays empty and must not appear as an empty entry.
    run.options().m_PaAddrLine2 = L"Gate 4";
    run.setUp();
    const VkDAIObjectId address = run.buildingAddress();
    EXPECT_EQ(run.text(address, "Purpose"), "USERDEFINED");
    EXPECT_EQ(run.text(address, "UserDefinedPurpose"), "Depot");
    EXPECT_EQ(run.texts(address, "AddressLines"), VkArray<std::string>({"Gate 4"}));
  }
  {
    AddressRun run("");
    run.options().m_PaOverrideAddress = true;
    run.options().m_PaPurpose = 3;
    run.options().m_PaUserDefPurpose = L"ignored";
    run.options().m_PaCountry = L"CH";
    run.setUp();
    const VkDAIObjectId address = run.buildingAddress();
    EXPECT_EQ(run.text(address, "Purpose"), "SITE");
    EXPECT_EQ(run.text(address, "UserDefinedPurpose"), "");  // the option's text is not written
  }
}

TEST(PostalAddress, EmptyTextsAreLeftUnsetAndAnAddressThatLocatesNothingIsNone) {
  {
    // From the project: only the lines and the country are given.
    AddressRun run(R"(, "project": {"address": "Rheinweg 12", "location": {"placeName": "Switzerland"}})");
    run.setUp();
    const VkDAIObjectId address = run.buildingAddress();
    EXPECT_EQ(run.texts(address, "AddressLines"), VkArray<std::string>({"Rheinweg 12"}));
    // One part alone in the place name is taken as the country.
    EXPECT_EQ(run.text(address, "Country"), "Switzerland");
    for (const char* attribute : {"Purpose", "Description", "UserDefinedPurpose", "InternalLocation",
                                  "PostalBox", "Town", "Region", "PostalCode"})
      EXPECT_FALSE(run.isSet(address, attribute)) << attribute;
  }
  {
    // A user-defined purpose needs its text: without one, no purpose.
    AddressRun run("");
    run.options().m_PaOverrideAddress = true;
    run.options().m_PaPurpose = 6;
    run.options().m_PaCity = L"Basel";
    run.setUp();
    const VkDAIObjectId address = run.buildingAddress();
    EXPECT_EQ(run.text(address, "Town"), "Basel");
    EXPECT_FALSE(run.isSet(address, "Purpose"));
    EXPECT_FALSE(run.isSet(address, "UserDefinedPurpose"));
  }
  {
    // A purpose and a description locate nothing: no address, on the
    // building nor on the site.
    AddressRun run("");
    run.options().m_PaOverrideAddress = true;
    run.options().m_PaAddrToSite = true;
    run.options().m_PaPurpose = 2;
    run.options().m_PaProjDesc = L"Head office";
    run.setUp();
    // The site is made in this phase, so only now can its address be checked.
    run.exportSpatialElements();
    EXPECT_TRUE(run.buildingAddress().isNull());
    EXPECT_TRUE(run.instances("IfcPostalAddress").isEmpty());
  }
}

TEST(PostalAddress, AProjectWithoutAddressWritesNone) {
  AddressRun run("");
  run.setUp();
  EXPECT_TRUE(run.buildingAddress().isNull());
  EXPECT_TRUE(run.instances("IfcPostalAddress").isEmpty());
}

// The first registration stands: the later record and its storey flag of false change nothing.
TEST(LevelRegistry, ALevelRegisteredTwiceIsListedOnce) {
  const auto database = VkHvDatabase::createObject();
  const VkHvObjectId id = database->getObjectId(7, true);
  LevelRegistry registry;
  const VkLevelInfoPtr first = createLevelInfo({}, {}, 3.0, 0.0, 1.0);
  registry.registerLevel(id, first, true);
  registry.registerLevel(id, createLevelInfo({}, {}, 9.0, 0.0, 1.0), false);
  EXPECT_EQ(registry.levelIds().size(), 1u);
  EXPECT_EQ(registry.storeyLevelIds().size(), 1u);
  EXPECT_EQ(registry.findLevelInfo(id), first);
  // -1 means that no height is cached; registering a level does not cache one.
  EXPECT_DOUBLE_EQ(registry.getCachedLevelHeight(id), -1.0);
}

TEST(ProjectSetUp, AViewOrLocationThatDoesNotOpenIsSkippedWithAMessage) {
  StructureRun run(
      modelText(levels({level(1, 0)}) + R"(, "project": {"location": {"latitude": 10, "longitude": 20}})"));
  run.options().m_FileVersion = 10;
  VkHvDatabase& database = run.database();
  // An id without an element behind it, entered as a view and as the active location before
  // setUp() reads them.
  const VkHvObjectId missing = database.getObjectId(999, true);
  database.appInfo<VkHvLevelPlanViewTracking>(VkHv::ManagerType::kLevelPlanViewTracking)
      ->addViewPlan(database.getObjectId(1, false), missing);
  database.appInfo<VkHvUniqueElementsTracking>(VkHv::ManagerType::kUniqueElementsTracking)
      ->setElementId(VkHv::UniqueElementType::kActiveLocation, missing);
  run.setUp();
  run.exportSpatialElements();
  EXPECT_NE(run.printed().find(L"The view 999 cannot be opened"), std::wstring::npos);
  EXPECT_NE(run.printed().find(L"The geographic location 999 cannot be opened"), std::wstring::npos);
  // The latitude 10 of the model belongs to the location that was replaced, so none is written.
  EXPECT_FALSE(run.isSet(getSiteInstance(), "RefLatitude"));
  EXPECT_EQ(run.instances("IfcBuildingStorey").size(), 1u);
}

}  // namespace
