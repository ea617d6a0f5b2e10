// vkhost exports of stairs, ramps and railings: the sample house's stairs
// and ramp with their flights, landings, stringers and railings, and the
// stairs sample's stair over three storeys, in every schema; web-ifc meshes
// every part, the checkers find nothing, and re-exports keep the GlobalIds.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

const char* const kFileVersions[] = {"4", "9", "10", "11"};

std::string exportSample(const E2eFolder& folder, const char* sample, const std::string& fileVersion,
                         const std::string& name) {
  const std::string target = folder / name;
  const ProcessResult r = runProgram(
      "vkhost", {"export", samplePath(sample), "--option", "FileVersion=" + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << sample << " FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}

// The products of the report by name, with the class, storey, box and
// triangle count ifc-geometry found.
struct Product {
  std::string globalId;
  std::string cls;
  std::string storey;
  double minZ = 0.0;
  int triangles = 0;
};

std::multimap<std::string, Product> productsByName(const nlohmann::json& report) {
  std::multimap<std::string, Product> products;
  for (const auto& p : report["products"]) {
    Product product{p["globalId"], p["class"], p["storey"].is_string() ? p["storey"].get<std::string>() : "",
                    0.0, p["triangles"].get<int>()};
    if (p["bbox"].is_object()) product.minZ = p["bbox"]["min"][2].get<double>();
    products.emplace(p["name"].get<std::string>(), product);
  }
  return products;
}

bool isCirculation(const std::string& cls, const std::string& name) {
  static const std::regex classes("IfcStair|IfcStairFlight|IfcRamp|IfcRampFlight|IfcRailing");
  static const std::regex parts(".* (Run|Landing|Stringer) [0-9]+( : [0-9]+)?|.*Ramp:[0-9]+ [0-9]+");
  return std::regex_match(cls, classes) || std::regex_match(name, parts);
}

// Every flight, landing, stringer and railing has a mesh; no problem names one.
void expectPartsMeshedWithoutProblems(const nlohmann::json& report, const std::string& what) {
  std::set<std::string> mine;
  for (const auto& [name, p] : productsByName(report)) {
    if (!isCirculation(p.cls, name)) continue;
    mine.insert(p.globalId);
    const bool container = p.cls == "IfcStair" || p.cls == "IfcRamp";
    if (!container) {
      EXPECT_GT(p.triangles, 0) << what << ": " << p.cls << " '" << name << "' has no mesh";
    }
  }
  for (const auto& problem : report["problems"]) {
    const std::string text = problem.dump();
    for (const std::string& id : mine) EXPECT_EQ(text.find(id), std::string::npos) << what << ": " << text;
  }
}

TEST(StairsE2e, TheHousesStairsAndRampAreWrittenWithTheirPartsInEverySchema) {
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = houseExport(fileVersion).path;
    const std::string text = readFile(file);
    // The main stair's flight with its figures (16 risers, 15 treads, 187.5
    // and 250 mm) in every schema. From IFC4 on the kinds of the flight, the
    // stringer and the stair are their types', which the occurrences leave
    // to them.
    const std::string flightType = std::string(fileVersion) == "4" ? "\\)" : ",\\$\\)";
    EXPECT_TRUE(std::regex_search(text, std::regex("IFCSTAIRFLIGHT\\([^;]*'Main Stair:1029 Run 1'[^;]*,16,15,"
                                                   "187\\.[0-9]*,2[45][0-9.]*" +
                                                   flightType)))
        << what;
    if (std::string(fileVersion) != "4") {
      struct Kind {
        const char* occurrence;
        const char* type;
      };
      for (const Kind& kind : {Kind{"IFCSTAIRFLIGHT\\([^;]*'Main Stair:1029 Run 1'",
                                    "IFCSTAIRFLIGHTTYPE\\([^;]*'Run 1:1030'[^;]*\\.STRAIGHT\\."},
                               Kind{"IFCMEMBER\\([^;]*'Main Stair:1029 Stringer 1'",
                                    "IFCMEMBERTYPE\\([^;]*'Closed Stringer 50'[^;]*\\.STRINGER\\."},
                               Kind{"IFCSTAIR\\([^;]*'Service Stair:3120'",
                                    "IFCSTAIRTYPE\\([^;]*'Service Stair:3120'[^;]*\\.HALF_TURN_STAIR\\."}}) {
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string(kind.occurrence) + "[^;]*,\\$\\);")))
            << what << ": " << kind.occurrence;
        EXPECT_TRUE(std::regex_search(text, std::regex(std::string(kind.type) + "\\);")))
            << what << ": " << kind.type;
      }
    }
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    const auto products = productsByName(report);
    const auto storeyOf = [&](const std::string& name) {
      const auto found = products.find(name);
      return found == products.end() ? std::string("(missing)") : found->second.storey;
    };
    EXPECT_EQ(storeyOf("Main Stair:1029"), "Ground Floor") << what;
    EXPECT_EQ(storeyOf("Main Stair:1029 Run 1"), "Ground Floor") << what;
    EXPECT_EQ(storeyOf("Stair Railing:1031"), "Ground Floor") << what;
    EXPECT_EQ(storeyOf("Attic Stair:3110"), "First Floor") << what;
    EXPECT_EQ(storeyOf("Entrance Ramp:3130 1"), "Ground Floor") << what;
    // The service stair at 0, 2 and 4 m: the third copy stands on the first floor.
    EXPECT_EQ(storeyOf("Service Stair:3120 : 3"), "First Floor") << what;
    EXPECT_EQ(products.count("Service Stair Railing:3125"), 3u) << what;
    EXPECT_EQ(products.count("Entrance Ramp:3130 1"), 2u) << what << ": the first flight and the landing";
    EXPECT_EQ(products.count("Entrance Ramp:3130 2"), 1u) << what << ": the second flight";
    expectPartsMeshedWithoutProblems(report, what);
    expectHouseCheckersFindNothing(fileVersion);
  }
}

// S over three storeys with its railing: containers S, S : 2, S : 3 on the
// three storeys, each with copies of every part at the storey's height.
TEST(StairsE2e, AStairOverThreeStoreysStandsOnEachWithItsPartsAndRailing) {
  const E2eFolder folder;
  std::set<std::string> firstIds;
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file =
        exportSample(folder, "stairs.json", fileVersion, std::string("stairs-") + fileVersion);
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump();
    const auto products = productsByName(report);
    const char* const storeys[] = {"Level 0", "Level 1", "Level 2"};
    for (int s = 0; s < 3; ++s) {
      const std::string suffix = s == 0 ? "" : " : " + std::to_string(s + 1);
      const auto container = products.find("S:3000" + suffix);
      ASSERT_NE(container, products.end()) << what << suffix;
      EXPECT_EQ(container->second.storey, storeys[s]) << what << suffix;
      for (const char* part : {" Run 1", " Landing 1", " Run 2", " Stringer 1"}) {
        const auto found = products.find("S:3000" + std::string(part) + suffix);
        ASSERT_NE(found, products.end()) << what << part << suffix;
        EXPECT_EQ(found->second.storey, storeys[s]) << what << part << suffix;
        EXPECT_GT(found->second.triangles, 0) << what << part << suffix;
        // Each storey's part stands 3 m above the one below (the site at 0).
        EXPECT_GE(found->second.minZ, 3.0 * s - 0.2) << what << part << suffix;
        EXPECT_LT(found->second.minZ, 3.0 * s + 2.0) << what << part << suffix;
      }
    }
    EXPECT_EQ(products.count("S Railing:3010"), 3u) << what;
    std::set<std::string> ids;
    for (const auto& [name, p] : products) {
      EXPECT_TRUE(ids.insert(p.globalId).second) << what << ": GlobalId of '" << name << "' twice";
    }
    // IFC4 and IFC4X3 give the same products the same ids (IFC2X3 adds the
    // body stairs under stairs drawn as one element).
    if (std::string(fileVersion) != "4") {
      if (firstIds.empty()) firstIds = ids;
      EXPECT_EQ(ids, firstIds) << what;
    }
    expectCheckersFindNothing(file);
  }
}

TEST(StairsE2e, ReexportsKeepEveryGlobalId) {
  const E2eFolder folder;
  const std::regex globalId("IFC[A-Z0-9]+\\('([0-9A-Za-z_$]{22})'");
  std::vector<std::set<std::string>> passes;
  for (const char* name : {"again-1", "again-2"}) {
    const std::string text = readFile(exportSample(folder, "stairs.json", "10", name));
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), globalId); it != std::sregex_iterator();
         ++it)
      ids.insert((*it)[1].str());
    passes.push_back(ids);
  }
  EXPECT_FALSE(passes[0].empty());
  EXPECT_EQ(passes[0], passes[1]);
}

}  // namespace
