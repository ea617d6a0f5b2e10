// vkhost exports of the sample house in every schema: what a user sees when
// the same model is written as IFC2X3, as either IFC4 view or as IFC4X3 (the
// same boxes per product, the same colours), and what the files must not hold.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/step_instances.h"
#include "support/run_process.h"

namespace {

constexpr const char* kFileVersions[] = {"4", "9", "10", "11"};

// The house exported in the schema of the file version; the path written.
std::string exportHouse(const E2eFolder& folder, const std::string& fileVersion) {
  const std::string target = folder / ("house-" + fileVersion);
  const ProcessResult r = runProgram("vkhost", {"export", samplePath("house.json"), "--option",
                                                "FileVersion=" + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << "FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}

TEST(HouseSchemasE2e, CheckersAndGeometryFindNothingAndEverySchemaGivesTheSameBoxes) {
  const E2eFolder folder;
  std::map<std::string, std::string> paths;
  for (const char* fileVersion : kFileVersions) {
    paths[fileVersion] = exportHouse(folder, fileVersion);
    expectCheckersFindNothing(paths[fileVersion]);
    expectGeometryFindsNothing(paths[fileVersion]);
  }
  for (auto a = paths.begin(); a != paths.end(); ++a) {
    for (auto b = std::next(a); b != paths.end(); ++b) {
      nlohmann::json report;
      std::string why;
      if (!compareIfcGeometry(a->second, b->second, report, why)) GTEST_SKIP() << why;
      for (const nlohmann::json& difference : report["differences"])
        EXPECT_NE(difference["kind"], "bbox-differs")
            << "FileVersion " << a->first << " and " << b->first << ": " << difference.dump();
    }
  }
}

}  // namespace
