// The project structure of the sample house as vkhost writes it: the spatial
// tree, its GlobalIds from run to run, the units, the georeferencing and the
// messages of the set-up and the final relations.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/written_model.h"
#include "support/run_process.h"

namespace {

// Exports the sample house with vkhost and checks what comes back in three ways: the IFC instances
// read through WrittenModel, the raw STEP text, and the messages vkhost prints. Tests content with
// a plain export of a FileVersion take it from houseExport, while those that need a second run or
// further options call exportHouse with a folder of their own. Each test asserts the exit code
// before it looks at that run's file or output.
struct Export {
  ProcessResult result;
  std::string path;
};

// Does not check the run itself: the path is put together from the folder and name even when
// vkhost fails, so callers must assert the exit code before they open it.
Export exportHouse(const E2eFolder& folder, const std::string& name, std::vector<std::string> options) {
  std::vector<std::string> args{"export", samplePath("house.json")};
  for (const std::string& option : options) {
    args.push_back("--option");
    args.push_back(option);
  }
  const std::string target = folder / name;
  args.push_back("--output");
  args.push_back(target);
  return {runProgram("vkhost", args), target + ".ifc"};
}

// The parameter is the FileVersion. The plain TESTs below share the suite name without clashing,
// because GoogleTest registers this one under its prefix, as FileVersions/HouseStructure.
class HouseStructure : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseStructure, ProjectSiteBuildingStoreysAndSpacesEachOnce) {
  const E2eFolder folder;
  const HouseExport& first = houseExport(GetParam());
  ASSERT_EQ(first.result.exitCode, 0);
  const WrittenModel model(first.path);

  // Every object is aggregated into one whole at most.
  std::map<VkDAIObjectId, VkDAIObjectId> wholeOf;
  for (const VkDAIObjectId& relation : model.all("IfcRelAggregates")) {
    for (const VkDAIObjectId& part : model.refs(relation, "RelatedObjects")) {
      // emplace refuses a part that already has a whole, so a second aggregation fails here and
      // the map keeps the first.
      EXPECT_TRUE(wholeOf.emplace(part, model.ref(relation, "RelatingObject")).second)
          << model.entity(part) << " aggregated twice";
    }
  }
  const VkArray<VkDAIObjectId> projects = model.all("IfcProject"), sites = model.all("IfcSite");
  const VkArray<VkDAIObjectId> buildings = model.all("IfcBuilding");
  // Asserted rather than expected, since the first element of each array is read below.
  ASSERT_EQ(projects.size(), 1u);
  ASSERT_EQ(sites.size(), 1u);
  ASSERT_EQ(buildings.size(), 1u);
  EXPECT_EQ(wholeOf[sites[0]], projects[0]);
  EXPECT_EQ(wholeOf[buildings[0]], sites[0]);

  // One storey per building-storey level, named after it, at its elevation in millimetres.
  std::map<std::string, double> storeys;
  for (const VkDAIObjectId& storey : model.all("IfcBuildingStorey")) {
    EXPECT_EQ(wholeOf[storey], buildings[0]);
    storeys[model.text(storey, "Name")] = model.real(storey, "Elevation");
  }
  // Counts distinct names, as two storeys of one name would share an entry.
  ASSERT_EQ(storeys.size(), 2u);
  EXPECT_NEAR(storeys["Ground Floor"], 0.0, 1e-6);
  EXPECT_NEAR(storeys["First Floor"], 3000.0, 1e-6);

  const VkArray<VkDAIObjectId> spaces = model.all("IfcSpace");
  EXPECT_EQ(spaces.size(), 5u);
  for (const VkDAIObjectId& space : spaces) {
    // Must come before the lookup below: operator[] would insert an empty id for a space without a
    // whole.
    ASSERT_TRUE(wholeOf.count(space)) << model.text(space, "LongName");
    EXPECT_EQ(model.entity(wholeOf[space]), "IfcBuildingStorey");
    EXPECT_FALSE(model.ref(space, "Representation").isNull()) << model.text(space, "LongName");
  }
  // Spaces are aggregated, never contained.
  for (const VkDAIObjectId& relation : model.all("IfcRelContainedInSpatialStructure")) {
    for (const VkDAIObjectId& element : model.refs(relation, "RelatedElements")) {
      EXPECT_NE(model.entity(element), "IfcSpace");
    }
  }

  // The same GlobalIds, each once, in a second run.
  const Export second = exportHouse(folder, "second", {std::string("FileVersion=") + GetParam()});
  ASSERT_EQ(second.result.exitCode, 0);
  EXPECT_EQ(model.globalIds(), WrittenModel(second.path).globalIds());
  expectHouseCheckersFindNothing(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FileVersions, HouseStructure, ::testing::Values("4", "9", "10", "11"));

TEST(HouseStructure, AMillimetreProjectWritesMillimetresAndAPrecisionOfATenth) {
  const HouseExport& written = houseExport("10");
  ASSERT_EQ(written.result.exitCode, 0);
  const WrittenModel model(written.path);
  // Takes the first unit listed to be the length; the UnitType check below fails if another stands
  // there.
  const VkDAIObjectId length = model.refs(model.all("IfcUnitAssignment")[0], "Units")[0];
  EXPECT_EQ(model.text(length, "UnitType"), "LENGTHUNIT");
  EXPECT_EQ(model.text(length, "Prefix"), "MILLI");
  EXPECT_EQ(model.text(length, "Name"), "METRE");
  // The precision counts in the project's length unit, so 0.1 is a tenth of a millimetre.
  EXPECT_DOUBLE_EQ(model.real(model.all("IfcGeometricRepresentationContext")[0], "Precision"), 0.1);
  expectHouseCheckersFindNothing("10");
}

TEST(HouseStructure, GeoreferencingIsWrittenFromIfc4On) {
  const E2eFolder folder;
  const Export ifc4 = exportHouse(folder, "geo10", {"FileVersion=10", "GeoRefEPSGCode=31467"});
  ASSERT_EQ(ifc4.result.exitCode, 0);
  const WrittenModel model(ifc4.path);
  ASSERT_EQ(model.all("IfcProjectedCRS").size(), 1u);
  EXPECT_EQ(model.text(model.all("IfcProjectedCRS")[0], "Name"), "EPSG:31467");
  const VkArray<VkDAIObjectId> conversions = model.all("IfcMapConversion");
  ASSERT_EQ(conversions.size(), 1u);
  const VkDAIObjectId source = model.ref(conversions[0], "SourceCRS");
  EXPECT_EQ(model.text(source, "ContextType"), "Model");
  // Compares instance ids: the conversion must point at the very CRS checked above, not at an
  // equal one.
  EXPECT_EQ(model.ref(conversions[0], "TargetCRS"), model.all("IfcProjectedCRS")[0]);

  const Export ifc2x3 = exportHouse(folder, "geo4", {"FileVersion=4", "GeoRefEPSGCode=31467"});
  ASSERT_EQ(ifc2x3.result.exitCode, 0);
  // IFC2X3 has neither entity in its schema, so their absence is checked in the text, where entity
  // names stand in upper case.
  const std::string step = readFile(ifc2x3.path);
  EXPECT_EQ(step.find("IFCPROJECTEDCRS"), std::string::npos);
  EXPECT_EQ(step.find("IFCMAPCONVERSION"), std::string::npos);
  expectCheckersFindNothing(ifc4.path);
  expectCheckersFindNothing(ifc2x3.path);
}

TEST(HouseStructure, TheSetUpAndTheFinalRelationsSayWhatTheyDoInOrder) {
  const HouseExport& written = houseExport("10");
  ASSERT_EQ(written.result.exitCode, 0);
  std::size_t at = 0;
  for (const char* line :
       {"Filling application information...\n", "Creating global origin and directions...\n",
        "Filling project information...\n", "Creating building and building storeys...\n",
        "Creating final relations and associations in model...\n", "Creating systems...\n",
        "Creating delayed openings for doors and windows...\n"}) {
    const std::size_t found = written.result.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << written.result.out;
    // The next search starts one character past this match, so a message printed only before its
    // predecessor is not found. Other output in between does no harm.
    at = found + 1;
  }
  // Searches from the start, not from the last match, so the message may not appear anywhere.
  EXPECT_EQ(written.result.out.find("Exporting materials property sets...\n"), std::string::npos);
  expectHouseCheckersFindNothing("10");
}

}  // namespace
