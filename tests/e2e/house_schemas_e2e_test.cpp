// vkhost exports of the sample house in every schema: what a user sees when
// the same model is written as IFC2X3, as either IFC4 view or as IFC4X3 (the
// same boxes per product, the same colours), and what the files must not hold.

#include <gtest/gtest.h>

#include <map>
#include <set>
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

// The items of the product's "Body" representations, mapped items followed
// to the items of the representations they map.
std::set<int> bodyItems(const StepInstances& file, int product) {
  std::set<int> items;
  std::vector<int> pending;
  for (const int shape : file.referencesOf(product)) {
    if (file.find(shape)->entity != "IFCPRODUCTDEFINITIONSHAPE") continue;
    for (const int representation : file.referencesOf(shape)) {
      const StepInstance* r = file.find(representation);
      if (r->entity == "IFCSHAPEREPRESENTATION" && r->attributes.find("'Body'") != std::string::npos)
        pending.push_back(representation);
    }
  }
  while (!pending.empty()) {
    const int representation = pending.back();
    pending.pop_back();
    const std::vector<int> refs = file.referencesOf(representation);
    for (std::size_t i = 1; i < refs.size(); ++i) {
      const StepInstance* item = file.find(refs[i]);
      if (item->entity != "IFCMAPPEDITEM") {
        items.insert(refs[i]);
        continue;
      }
      const int map = file.referencesOf(refs[i]).front();
      pending.push_back(file.referencesOf(map).back());
    }
  }
  return items;
}

// The items some IfcStyledItem styles.
std::set<int> styledItems(const StepInstances& file) {
  std::set<int> styled;
  for (const int id : file.idsOf("IFCSTYLEDITEM")) {
    const std::vector<int> refs = file.referencesOf(id);
    if (!refs.empty() && file.find(id)->attributes.rfind('#', 0) == 0) styled.insert(refs.front());
  }
  return styled;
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

// The floor slabs and roofs name no material in their bodies: they show
// their types' first layer material, as the walls do, also in the Reference
// View, whose materials carry no styled representation of their own.
TEST(HouseSchemasE2e, EverySlabAndRoofBodyIsColouredInEverySchema) {
  const E2eFolder folder;
  for (const char* fileVersion : kFileVersions) {
    const StepInstances file(readFile(exportHouse(folder, fileVersion)));
    const std::set<int> styled = styledItems(file);
    std::set<int> products = file.idsOf("IFCSLAB");
    products.merge(file.idsOf("IFCROOF"));
    std::size_t bodies = 0;
    for (const int product : products) {
      for (const int item : bodyItems(file, product)) {
        ++bodies;
        EXPECT_TRUE(styled.contains(item)) << "FileVersion " << fileVersion << ": #" << item << " of "
                                           << file.find(product)->attributes.substr(0, 60);
      }
    }
    EXPECT_GE(bodies, 4u) << "FileVersion " << fileVersion;
  }
}

}  // namespace
