// vkhost exports of the wall-parts sample: a wall leaves out the items drawn
// in a category that the export view hides or the category mapping does not
// export, as floors do; the rectangle a wall is extruded from carries the
// wall type's name, as slab and column profiles carry theirs; an opening
// given as a mesh voids its wall.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

// A category mapping file as the reader takes it: UTF-16, little-endian
// with its mark.
void writeMappingFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out.put('\xFF').put('\xFE');
  for (const char c : text) out.put(c).put('\0');
}

std::string exportWallParts(const E2eFolder& folder, const std::string& fileVersion, const std::string& name,
                            const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {"export", samplePath("wall-parts.json"), "--option",
                                        "FileVersion=" + fileVersion};
  for (const std::string& option : options) {
    arguments.push_back("--option");
    arguments.push_back(option);
  }
  arguments.push_back("--output");
  arguments.push_back(folder / name);
  const ProcessResult r = runProgram("vkhost", arguments);
  EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.out << r.err;
  return folder / (name + ".ifc");
}

// The box ifc-geometry meshes for the product whose name ends in the
// element id (":9220"); null when there is none.
nlohmann::json meshedBox(const nlohmann::json& report, const std::string& elementId) {
  for (const nlohmann::json& product : report["products"]) {
    const std::string name = product.value("name", "");
    if (name.size() > elementId.size() && name.ends_with(":" + elementId) && product.contains("bbox"))
      return product["bbox"];
  }
  return nlohmann::json();
}

// A test per FileVersion, so that CTest runs the FileVersions side by side.
class WallCategoriesE2e : public ::testing::TestWithParam<const char*> {};

TEST_P(WallCategoriesE2e, AWallLeavesOutTheItemsOfACategoryThatIsNotExported) {
  const E2eFolder folder;
  const std::string mapping = folder / "mapping.txt";
  writeMappingFile(mapping,
                   "Walls\t\tIfcWall\t\t\n"
                   "Generic Models\t\tNot Exported\t\t\n");
  struct Case {
    const char* what;
    std::vector<std::string> options;
    double maxX;  // where the sketched wall ends, metres
  };
  const Case cases[] = {
      {"every category exported", {}, 7.0},
      {"generic models not exported", {"CategoryMappingFile=" + mapping}, 6.0},
      {"generic models hidden in the export view", {"VisibleOnly=1", "FilterViewId=9203"}, 6.0},
  };
  const char* fileVersion = GetParam();
  for (const Case& c : cases) {
    const std::string what = std::string("FileVersion ") + fileVersion + ", " + c.what;
    const std::string file =
        exportWallParts(folder, fileVersion,
                        std::string("parts-") + fileVersion + "-" + std::to_string(&c - cases), c.options);
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump(1);
    const nlohmann::json box = meshedBox(report, "9220");
    ASSERT_FALSE(box.is_null()) << what << ": no sketched wall";
    EXPECT_NEAR(box["max"][0].get<double>(), c.maxX, 0.01) << what;
    EXPECT_NEAR(box["min"][0].get<double>(), 0.0, 0.01) << what;
    expectCheckersFindNothing(file);
  }
}

INSTANTIATE_TEST_SUITE_P(FileVersions, WallCategoriesE2e, ::testing::Values("4", "9", "11"));

TEST(WallPartsE2e, AWallsLayerRectangleIsNamedAfterItsType) {
  const E2eFolder folder;
  // The Reference View writes no layer extrusion.
  for (const char* fileVersion : {"4", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = exportWallParts(folder, fileVersion, std::string("named-") + fileVersion, {});
    const std::string step = readFile(file);
    // The straight wall's footprint: 8 m along its axis, as wide as its layers.
    static const std::regex rectangle(
        R"(IFCRECTANGLEPROFILEDEF\(\.AREA\.,'([^']*)',#\d+,([0-9.]+),([0-9.]+)\))");
    std::vector<std::string> names;
    for (auto m = std::sregex_iterator(step.begin(), step.end(), rectangle); m != std::sregex_iterator(); ++m)
      if (std::fabs(std::stod((*m)[2]) - 8000.0) < 1e-6 && std::fabs(std::stod((*m)[3]) - 250.0) < 1e-6)
        names.push_back((*m)[1]);
    EXPECT_EQ(names, std::vector<std::string>{"Brick 250"}) << what;
    expectCheckersFindNothing(file);
  }
}

// An opening element drawn as a mesh voids its wall like one drawn as a
// solid: it was left out, and the wall stayed whole.
TEST(WallPartsE2e, AnOpeningGivenAsAMeshVoidsItsWall) {
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = exportWallParts(folder, fileVersion, std::string("hatch-") + fileVersion, {});
    const std::string step = readFile(file);
    static const std::regex opening(R"(#(\d+)=IFCOPENINGELEMENT\('[^']*',#\d+,'[^']*:9222',)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(step, m, opening)) << what << ": no opening of the hatch";
    const std::regex voids("IFCRELVOIDSELEMENT\\('[^']*',#\\d+,'[^']*','[^']*',#\\d+,#" + m[1].str() +
                           "\\);");
    EXPECT_TRUE(std::regex_search(step, voids)) << what << ": the hatch voids nothing";
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump(1);
    const nlohmann::json box = meshedBox(report, "9222");
    ASSERT_FALSE(box.is_null()) << what << ": the hatch has no body";
    for (int axis = 0; axis < 3; ++axis) {
      const double low[] = {2.0, 4.8, 1.0}, high[] = {3.0, 5.2, 2.0};
      EXPECT_NEAR(box["min"][axis].get<double>(), low[axis], 0.01) << what << " axis " << axis;
      EXPECT_NEAR(box["max"][axis].get<double>(), high[axis], 0.01) << what << " axis " << axis;
    }
    expectCheckersFindNothing(file);
  }
}

}  // namespace
