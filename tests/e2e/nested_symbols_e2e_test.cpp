// vkhost exports of types whose symbols place instances of other symbols:
// each symbol is written once, as a representation map that the instances
// map, so the file stays as large as the model instead of growing with
// every path through the nested symbols, and the products keep the boxes
// that copying every nested solid into place gave.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/written_model.h"
#include "support/run_process.h"

namespace {

// A leaf box; a pair of leaves (the second turned) beside a plate of its
// own; a stack of two pairs. Element 5000 places the stack, 5001 a turned
// pair, so the pair's map serves two types.
constexpr const char* kThreeLevels = R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
 "levels": [{"id": 100, "name": "Level 0", "elevation": 0}],
 "families": [{"id": 10, "name": "Nest", "category": "GENERIC_MODELS", "types": [
   {"id": 1000, "name": "Leaf", "geometry": [
     {"kind": "extrusion", "origin": [0, 0, 0], "loops": [[[0, 0], [1, 0], [1, 0.5], [0, 0.5], [0, 0]]], "depth": 1}]},
   {"id": 1001, "name": "Pair", "geometry": [
     {"kind": "instance", "symbol": 1000},
     {"kind": "instance", "symbol": 1000, "origin": [3, 0, 0], "rotation": 90},
     {"kind": "extrusion", "origin": [0, 0, 1], "loops": [[[0, 0], [3, 0], [3, 1], [0, 1], [0, 0]]], "depth": 0.2}]},
   {"id": 1002, "name": "Stack", "geometry": [
     {"kind": "instance", "symbol": 1001},
     {"kind": "instance", "symbol": 1001, "origin": [0, 4, 0]}]}]}],
 "elements": [
   {"id": 5000, "class": "familyInstance", "type": 1002, "level": 100, "origin": [10, 0, 0]},
   {"id": 5001, "class": "familyInstance", "type": 1001, "level": 100, "origin": [0, 10, 0], "rotation": 90}]})";

// Each level places the one below twice, side by side, over a plate of its
// own: 2^levels leaves when every path is copied.
std::string nestedModel(int levels) {
  std::string types =
      R"({"id": 1000, "name": "Level 0", "geometry": [{"kind": "extrusion", "origin": [0, 0, 0],
    "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1}]})";
  for (int k = 1; k < levels; ++k) {
    const std::string below = std::to_string(999 + k), width = std::to_string(1 << k);
    types += R"(, {"id": )" + std::to_string(1000 + k) + R"(, "name": "Level )" + std::to_string(k) +
             R"(", "geometry": [{"kind": "instance", "symbol": )" + below +
             R"(}, {"kind": "instance", "symbol": )" + below + R"(, "origin": [)" +
             std::to_string(1 << (k - 1)) +
             R"(, 0, 0]}, {"kind": "extrusion", "origin": [0, 0, -0.1], "loops": [[[0, 0], [)" + width +
             ", 0], [" + width + ", 1], [0, 1], [0, 0]]], \"depth\": 0.1}]}";
  }
  return R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
 "levels": [{"id": 100, "name": "Level 0", "elevation": 0}],
 "families": [{"id": 10, "name": "Nest", "category": "GENERIC_MODELS", "types": [)" +
         types + R"(]}],
 "elements": [{"id": 5000, "class": "familyInstance", "type": )" +
         std::to_string(999 + levels) + R"(, "level": 100}]})";
}

std::string writeModel(const E2eFolder& folder, const std::string& name, const std::string& text) {
  const std::string path = folder / name;
  std::ofstream(path) << text;
  return path;
}

// Exports the model; the IFC file's path.
std::string exportModel(const std::string& model, const std::string& fileVersion, const std::string& target) {
  const ProcessResult r =
      runProgram("vkhost", {"export", model, "--option", "FileVersion=" + fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << "FileVersion " << fileVersion << "\n" << r.out << r.err;
  return target + ".ifc";
}

// A "MappedRepresentation" holds mapped items and nothing else.
void expectMappedRepresentationsHoldOnlyMappedItems(const WrittenModel& model, const std::string& what) {
  for (const VkDAIObjectId& representation : model.all("IfcShapeRepresentation")) {
    if (model.text(representation, "RepresentationType") != "MappedRepresentation") continue;
    for (const VkDAIObjectId& item : model.refs(representation, "Items"))
      EXPECT_EQ(model.entity(item), "IfcMappedItem") << what;
  }
}

// The solids and face sets written, wherever they are mapped from.
int bodyItemCount(const WrittenModel& model) {
  int count = 0;
  for (const char* entity : {"IfcExtrudedAreaSolid", "IfcFacetedBrep", "IfcPolygonalFaceSet",
                             "IfcTriangulatedFaceSet", "IfcAdvancedBrep", "IfcShellBasedSurfaceModel"}) {
    if (model.model().getEntityDefinition(entity)) count += static_cast<int>(model.all(entity).size());
  }
  return count;
}

struct ExpectedBox {
  const char* name;
  double min[3], max[3];
};

TEST(NestedSymbolsE2e, EachSymbolIsOneMapAndTheProductsKeepTheirBoxesInEverySchema) {
  const E2eFolder folder;
  const std::string model = writeModel(folder, "nested.json", kThreeLevels);
  // The boxes of the export that copied every nested solid into place.
  const ExpectedBox expected[] = {{"Nest:5000", {10, 0, 0}, {13, 5, 1.2}},
                                  {"Nest:5001", {-1, 10, 0}, {0, 13, 1.2}}};
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = exportModel(model, fileVersion, folder / ("nested-" + std::string(fileVersion)));
    const WrittenModel written(file);
    expectMappedRepresentationsHoldOnlyMappedItems(written, what);
    // The leaf, the pair's plate (for the pair as a symbol and as a type),
    // where copying wrote 9 solids.
    EXPECT_LE(bodyItemCount(written), 3) << what;
    EXPECT_FALSE(written.all("IfcMappedItem").isEmpty()) << what;

    expectCheckersFindNothing(file);
    expectGeometryFindsNothing(file);
    nlohmann::json report;
    std::string why;
    if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
    for (const ExpectedBox& box : expected) {
      const nlohmann::json* found = nullptr;
      for (const nlohmann::json& product : report["products"])
        if (product["name"] == box.name) found = &product;
      ASSERT_NE(found, nullptr) << what << " " << box.name;
      ASSERT_TRUE((*found)["bbox"].is_object()) << what << " " << box.name << " has no mesh";
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((*found)["bbox"]["min"][axis].get<double>(), box.min[axis], 0.01)
            << what << " " << box.name;
        EXPECT_NEAR((*found)["bbox"]["max"][axis].get<double>(), box.max[axis], 0.01)
            << what << " " << box.name;
      }
    }
  }
}

TEST(NestedSymbolsE2e, SixteenLevelsOfPairsWriteEachLevelOnce) {
  const E2eFolder folder;
  const int levels = 16;
  const std::string model = writeModel(folder, "deep.json", nestedModel(levels));
  for (const char* fileVersion : {"4", "10"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string file = exportModel(model, fileVersion, folder / ("deep-" + std::string(fileVersion)));
    // No mesher draws the million leaves: the structure tells.
    const WrittenModel written(file);
    // One leaf and one plate per level, where copying every path wrote
    // 65536 leaves.
    EXPECT_LE(bodyItemCount(written), 2 * levels) << what;
    expectMappedRepresentationsHoldOnlyMappedItems(written, what);
    // Linear in the levels: copying wrote about 13 MB.
    EXPECT_LT(readFile(file).size(), 200u * 1000u) << what;
  }
}

}  // namespace
