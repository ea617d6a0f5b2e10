// vkhost exports read back against the standard's normative rules beyond the
// schema: a typed occurrence leaves to its type the kind the type gives, a
// part is placed relative to the element that aggregates it, a closed face
// set pairs every edge with exactly two faces, and no enumerator the file's
// schema deprecates is written where the schema offers another way.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/written_model.h"
#include "support/run_process.h"

namespace {

struct Export {
  const char* sample;
  const char* fileVersion;
};

constexpr Export kExports[] = {{"house.json", "4"},     {"house.json", "9"},    {"house.json", "10"},
                               {"house.json", "11"},    {"one-wall.json", "4"}, {"one-wall.json", "9"},
                               {"one-wall.json", "11"}, {"bodies.json", "9"},   {"bodies.json", "11"}};

std::string describe(const Export& e) {
  return std::string(e.sample) + " FileVersion " + e.fileVersion;
}

// The written STEP file of the export (the test fails when there is none):
// the house is exported once for every suite that reads it.
std::string exportSample(const E2eFolder& folder, const Export& e) {
  if (std::string(e.sample) == "house.json") return houseExport(e.fileVersion).path;
  std::string stem = std::string(e.sample).substr(0, std::string(e.sample).find('.'));
  const std::string target = folder / ("rules-" + stem + "-" + e.fileVersion);
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath(e.sample), "--option",
                            std::string("FileVersion=") + e.fileVersion, "--output", target});
  EXPECT_EQ(r.exitCode, 0) << describe(e) << "\n" << r.out << r.err;
  return target + ".ifc";
}

// Each export is a test of its own, so that CTest runs them side by side.
class NormativeRulesE2e : public ::testing::TestWithParam<Export> {};

bool hasAttribute(const WrittenModel& model, const VkDAIObjectId& id, const char* attribute) {
  return model.open(id)->getInstanceType()->findAttribute(attribute) >= 0;
}

TEST_P(NormativeRulesE2e, TypedOccurrencesLeaveTheKindTheirTypeGivesToIt) {
  // What a typed occurrence of the entity leaves to its type, whether a
  // type's value other than NOTDEFINED overrides the occurrence's own, and
  // how many typed occurrences the house has at least (so that the rule
  // cannot pass on nothing).
  struct Rule {
    const char* entity;
    const char* attribute;
    bool typeOverrides;
    std::size_t houseOccurrences;
  };
  constexpr Rule kRules[] = {
      {"IfcWall", "PredefinedType", true, 11},      {"IfcDoor", "PredefinedType", true, 4},
      {"IfcDoor", "OperationType", false, 4},       {"IfcWindow", "PredefinedType", true, 10},
      {"IfcWindow", "PartitioningType", false, 10}, {"IfcPlate", "PredefinedType", true, 4},
      {"IfcMember", "PredefinedType", true, 6}};
  const E2eFolder folder;
  const Export& e = GetParam();
  const std::string path = exportSample(folder, e);
  if (std::string(e.sample) == "house.json") {
    expectHouseCheckersFindNothing(e.fileVersion);
  } else {
    expectCheckersFindNothing(path);
  }
  expectGeometryFindsNothing(path);
  const WrittenModel model(path);
  std::map<VkDAIObjectId, VkDAIObjectId> typeOf;
  for (const VkDAIObjectId& relation : model.all("IfcRelDefinesByType")) {
    for (const VkDAIObjectId& occurrence : model.refs(relation, "RelatedObjects"))
      typeOf[occurrence] = model.ref(relation, "RelatingType");
  }
  for (const Rule& rule : kRules) {
    const VkDAI::Entity* entity = model.model().getEntityDefinition(rule.entity);
    if (!entity || entity->findAttribute(rule.attribute) < 0) continue;
    std::size_t typed = 0;
    for (const VkDAIObjectId& occurrence : model.all(rule.entity)) {
      const auto type = typeOf.find(occurrence);
      if (type == typeOf.end()) continue;
      ++typed;
      // Only a kind the type leaves open is the occurrence's to give.
      const std::string given = model.text(type->second, rule.attribute);
      const std::string own = model.text(occurrence, rule.attribute);
      const bool ownKind = !own.empty() && own != given && own != "NOTDEFINED";
      if (given.empty() || (ownKind && (!rule.typeOverrides || given == "NOTDEFINED"))) continue;
      EXPECT_EQ(own, "") << describe(e) << ": " << rule.entity << " " << model.text(occurrence, "Name")
                         << " repeats the " << rule.attribute << " its type gives";
    }
    if (std::string(e.sample) == "house.json") {
      EXPECT_GE(typed, rule.houseOccurrences) << describe(e) << ": typed " << rule.entity;
    }
  }
}

TEST_P(NormativeRulesE2e, PartsArePlacedRelativeToTheElementThatAggregatesThem) {
  const E2eFolder folder;
  const Export& e = GetParam();
  const WrittenModel model(exportSample(folder, e));
  std::size_t parts = 0;
  for (const VkDAIObjectId& relation : model.all("IfcRelAggregates")) {
    const VkDAIObjectId whole = model.ref(relation, "RelatingObject");
    if (!model.open(whole)->isInstanceKindOf(model.model().getEntityDefinition("IfcElement"))) continue;
    const VkDAIObjectId wholePlacement = model.ref(whole, "ObjectPlacement");
    for (const VkDAIObjectId& part : model.refs(relation, "RelatedObjects")) {
      ++parts;
      const VkDAIObjectId placement = model.ref(part, "ObjectPlacement");
      EXPECT_EQ(model.ref(placement, "PlacementRelTo"), wholePlacement)
          << describe(e) << ": " << model.entity(part) << " " << model.text(part, "Name") << " of "
          << model.entity(whole) << " " << model.text(whole, "Name");
    }
  }
  // The curtain wall's four panels and six mullions at least.
  if (std::string(e.sample) == "house.json") {
    EXPECT_GE(parts, 10u) << describe(e);
  }
}

// Every IfcIndexedPolygonalFace loop (CoordIndex and InnerCoordIndices) of the set.
std::vector<std::vector<long>> faceLoops(const WrittenModel& model, const VkDAIObjectId& set) {
  std::vector<std::vector<long>> loops;
  const auto addLoop = [&](const VkArray<int>& loop) {
    std::vector<long> numbers(loop.begin(), loop.end());
    loops.push_back(numbers);
  };
  for (const VkDAIObjectId& face : model.refs(set, "Faces")) {
    VkArray<int> outer;
    model.open(face)->getAttr("CoordIndex").getValue(outer);
    addLoop(outer);
    if (!hasAttribute(model, face, "InnerCoordIndices")) continue;
    VkArray<VkArray<int>> inner;
    model.open(face)->getAttr("InnerCoordIndices").getValue(inner);
    for (const VkArray<int>& loop : inner) addLoop(loop);
  }
  return loops;
}

TEST_P(NormativeRulesE2e, EveryEdgeOfAClosedFaceSetPairsTwoFaces) {
  const E2eFolder folder;
  const Export& e = GetParam();
  if (std::string(e.fileVersion) == "4") return;  // IFC2X3 has no face sets
  const WrittenModel model(exportSample(folder, e));
  std::size_t closedSets = 0;
  for (const VkDAIObjectId& set : model.all("IfcPolygonalFaceSet")) {
    if (!model.flag(set, "Closed")) continue;
    ++closedSets;
    std::map<std::pair<long, long>, int> uses;
    for (const std::vector<long>& loop : faceLoops(model, set)) {
      for (std::size_t k = 0; k < loop.size(); ++k) {
        const long a = loop[k], b = loop[(k + 1) % loop.size()];
        ++uses[{std::min(a, b), std::max(a, b)}];
      }
    }
    for (const auto& [edge, count] : uses)
      EXPECT_EQ(count, 2) << describe(e) << ": face set #" << set.getHandle() << " edge " << edge.first << "-"
                          << edge.second;
  }
  // The Reference View writes the closed bodies of the house and of the
  // bodies sample as face sets; the other views have B-reps for them.
  if (std::string(e.fileVersion) == "9" && std::string(e.sample) != "one-wall.json") {
    EXPECT_GT(closedSets, 0u) << describe(e);
  }
}

TEST_P(NormativeRulesE2e, NothingTheSchemaDeprecatesIsWrittenWhereItHasACurrentForm) {
  // Current in IFC2X3, deprecated from IFC4 on; the samples that have it.
  struct Deprecated {
    const char* what;
    const char* pattern;
    const char* samples;
  };
  constexpr Deprecated kDeprecated[] = {
      {"the STANDARD wall kind", "=IFCWALL(TYPE|STANDARDCASE)?\\([^;]*\\.STANDARD\\.",
       "house.json one-wall.json"},
      {"the terrain's face-based surface model", "=IFCFACEBASEDSURFACEMODEL\\(", "house.json"}};
  const E2eFolder folder;
  const Export& e = GetParam();
  const std::string file = readFile(exportSample(folder, e));
  const bool current = std::string(e.fileVersion) == "4";
  for (const Deprecated& d : kDeprecated) {
    if (std::string(d.samples).find(e.sample) == std::string::npos) continue;
    EXPECT_EQ(std::regex_search(file, std::regex(d.pattern)), current) << describe(e) << ": " << d.what;
  }
}

std::string exportName(const ::testing::TestParamInfo<Export>& info) {
  std::string stem = info.param.sample;
  stem = stem.substr(0, stem.find('.'));
  for (char& c : stem) {
    if (c == '-') c = '_';
  }
  return stem + "_FileVersion" + info.param.fileVersion;
}

INSTANTIATE_TEST_SUITE_P(Samples, NormativeRulesE2e, ::testing::ValuesIn(kExports), exportName);

}  // namespace
