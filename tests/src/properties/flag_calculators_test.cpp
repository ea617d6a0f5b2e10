// Whether an element is external and whether it bears loads, as the
// calculators derive them: from its type's function, its category, its host
// (hosts that host each other end the search), its wall usage and its
// parameters, in that order.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "properties/external_element.h"
#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

const std::string kFlags = R"(,
  "parameters": [{"id": 1, "name": "LoadBearing", "storage": "integer", "spec": "boolean"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 31, "name": "Exterior", "function": "exterior", "layers": [{"function": "structure", "width": 0.2}]},
               {"id": 32, "name": "Interior", "function": "interior", "layers": [{"function": "structure", "width": 0.1}]}]},
    {"id": 33, "name": "Door", "category": "DOORS", "types": [{"id": 34, "name": "D"}]},
    {"id": 35, "name": "Basic Roof", "kind": "system", "category": "ROOFS", "types": [{"id": 36, "name": "R"}]},
    {"id": 37, "name": "Table", "category": "FURNITURE", "types": [{"id": 38, "name": "T"}]},
    {"id": 39, "name": "Column", "category": "STRUCTURAL_COLUMNS", "types": [{"id": 40, "name": "C"}]}],
  "elements": [
    {"id": 50, "class": "wall", "type": 31, "level": 20, "structuralUsage": 1,
     "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]}},
    {"id": 51, "class": "wall", "type": 32, "level": 20, "structuralUsage": 0, "parameters": {"LoadBearing": 1},
     "locationLine": {"start": [0, 5, 0], "end": [5, 5, 0]}},
    {"id": 52, "class": "familyInstance", "type": 34, "level": 20, "host": 50, "origin": [1, 0, 0]},
    {"id": 53, "class": "familyInstance", "type": 34, "level": 20, "host": 51, "origin": [1, 5, 0]},
    {"id": 54, "class": "roof", "type": 36, "level": 20},
    {"id": 55, "class": "familyInstance", "type": 38, "level": 20, "parameters": {"LoadBearing": 1}},
    {"id": 56, "class": "familyInstance", "type": 38, "level": 20},
    {"id": 57, "class": "familyInstance", "type": 40, "level": 20}])";

std::optional<bool> flag(PropertyExport& run, const PropertyCalculator& calculator, long long id,
                         const wchar_t* property) {
  const std::optional<CalculatedValue> value = run.calculate(calculator, id, property);
  return value ? std::optional<bool>(value->getBoolValue()) : std::nullopt;
}

TEST(FlagCalculators, ExternalAndLoadBearingFollowTypeCategoryHostUsageAndParameters) {
  PropertyExport run(kFlags, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    long long id;
    const char* what;
    bool external;
    std::optional<bool> loadBearing;
  };
  const Case cases[] = {
      {50, "wall of an exterior type, bearing usage", true, true},
      {51, "wall of an interior type, usage 0 whatever its parameter", false, false},
      {52, "door in the exterior wall takes its host's answer", true, std::nullopt},
      {53, "door in the interior wall", false, std::nullopt},
      {54, "roof by its category", true, std::nullopt},
      {55, "furniture with a LoadBearing parameter", false, true},
      {56, "furniture without one", false, std::nullopt},
      {57, "column by its category", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flag(run, *IsExternalCalculator::getInstance(), c.id, L"IsExternal"), c.external) << c.what;
    EXPECT_EQ(flag(run, *LoadBearingCalculator::getInstance(), c.id, L"LoadBearing"), c.loadBearing)
        << c.what;
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
