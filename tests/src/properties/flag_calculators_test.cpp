// Whether an element is external and whether it bears loads, as the
// calculators derive them: from its type's function, its category, its host
// (hosts that host each other end the search), its wall usage and its
// parameters, in that order; and the finish of floors and ceilings.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "properties/external_element.h"
#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Builds small models, asks one calculator at a time for a property of a chosen element, and
// compares the answer with a table of expected results. A model is JSON text handed to
// PropertyExport, whose calculate() returns an optional: an empty one means the calculator has no
// answer, which the tests keep apart from false. The text starts with a comma and leaves its outer
// object open, so it is a fragment of a larger document and cannot be parsed alone. The ids in the
// tables are those of the model's elements, so a changed element needs its rows changed too.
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
    {"id": 57, "class": "familyInstance", "type": 40, "level": 20},
    {"id": 58, "class": "familyInstance", "type": 38, "level": 20, "parameters": {"LOAD_BEARING": 0, "LoadBearing": 1}},
    {"id": 59, "class": "familyInstance", "type": 38, "level": 20, "parameters": {"LOAD_BEARING": 1}},
    {"id": 62, "class": "familyInstance", "type": 34, "level": 20, "host": 63},
    {"id": 63, "class": "familyInstance", "type": 38, "level": 20, "host": 50}])";

// Keeps three outcomes apart: true, false and no answer. Folding the last into false would make
// element 56, which has no LoadBearing parameter, look like element 51, whose usage 0 says that it
// bears nothing.
std::optional<bool> flag(PropertyExport& run, const PropertyCalculator& calculator, long long id,
                         const wchar_t* property) {
  const std::optional<CalculatedValue> value = run.calculate(calculator, id, property);
  // The value is wrapped in an optional because the two branches of a conditional need a common
  // type, which plain bool and nullopt lack.
  return value ? std::optional<bool>(value->getBoolValue()) : std::nullopt;
}

// Both calculators run over the same elements because one source can settle one flag and leave the
// other open: the roof's category makes it external but gives no load-bearing answer, while the
// column's category makes it bearing and not external.
TEST(FlagCalculators, ExternalAndLoadBearingFollowTypeCategoryHostUsageAndParameters) {
  PropertyExport run(kFlags, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    long long id;
    const char* what;
    // A plain bool, as IsExternal is expected to answer for all these elements, with false where
    // nothing makes them external. LoadBearing may have no answer, hence the optional below.
    bool external;
    std::optional<bool> loadBearing;
  };
  // Conflicting inputs show which source wins. Element 58 has LOAD_BEARING 0 and LoadBearing 1 and
  // expects false; reading the named parameter first would give true. Element 62 is answered by a
  // walk from the door to furniture 63 and on to wall 50, whose type has the exterior function.
  const Case cases[] = {
      {50, "wall of an exterior type, bearing usage", true, true},
      {51, "wall of an interior type, usage 0 whatever its parameter", false, false},
      {52, "door in the exterior wall takes its host's answer", true, std::nullopt},
      {53, "door in the interior wall", false, std::nullopt},
      {54, "roof by its category", true, std::nullopt},
      {55, "furniture with a LoadBearing parameter", false, true},
      {56, "furniture without one", false, std::nullopt},
      {57, "column by its category", false, true},
      {58, "its own built-in flag before a parameter of the name", false, false},
      {59, "its own built-in flag", false, true},
      {62, "door in furniture in the exterior wall takes its host's host's answer", true, std::nullopt},
  };
  for (const Case& c : cases) {
    // An optional equals a bool only when it holds that value, so a missing answer fails here even
    // where false is expected.
    EXPECT_EQ(flag(run, *IsExternalCalculator::getInstance(), c.id, L"IsExternal"), c.external) << c.what;
    // With optionals on both sides, two empty ones are equal, so a row of nullopt passes only when
    // the calculator gives no answer at all.
    EXPECT_EQ(flag(run, *LoadBearingCalculator::getInstance(), c.id, L"LoadBearing"), c.loadBearing)
        << c.what;
  }
}

// A floor type finished on both faces (materials 7 and 5, 5 twice), a
// ceiling type without finish layers and a wall type with one.
const std::string kFinishes = R"(,
  "parameters": [{"id": 1, "name": "Finish", "storage": "text"},
                 {"id": 2, "name": "Pset_Test.Finish", "storage": "text"}],
  "materials": [{"id": 5, "name": "Oak"}, {"id": 6, "name": "Concrete"}, {"id": 7, "name": "Tile"},
                {"id": 8, "name": ""}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Floor", "kind": "system", "category": "FLOORS",
     "types": [{"id": 31, "name": "Finished",
                "layers": [{"function": "finish1", "width": 0.01, "material": 7},
                           {"function": "structure", "width": 0.2, "material": 6},
                           {"function": "finish2", "width": 0.02, "material": 5},
                           {"function": "finish1", "width": 0.01, "material": 5},
                           {"function": "finish2", "width": 0.01, "material": 8}]},
               {"id": 32, "name": "Bare", "layers": [{"function": "structure", "width": 0.2, "material": 6}]}]},
    {"id": 33, "name": "Ceiling", "kind": "system", "category": "CEILINGS",
     "types": [{"id": 34, "name": "Plain", "layers": [{"function": "structure", "width": 0.02, "material": 6}]}]},
    {"id": 35, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 36, "name": "Rendered", "layers": [{"function": "finish1", "width": 0.01, "material": 7},
                                                       {"function": "structure", "width": 0.2, "material": 6}]}]}],
  "elements": [
    {"id": 50, "class": "floor", "type": 31, "level": 20},
    {"id": 51, "class": "floor", "type": 31, "level": 20, "parameters": {"Finish": "Paint"}},
    {"id": 52, "class": "floor", "type": 31, "level": 20, "parameters": {"Pset_Test.Finish": "Stone", "Finish": "Paint"}},
    {"id": 53, "class": "floor", "type": 32, "level": 20},
    {"id": 54, "class": "ceiling", "type": 34, "level": 20},
    {"id": 55, "class": "wall", "type": 36, "level": 20, "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]}},
    {"id": 56, "class": "wall", "type": 36, "level": 20, "parameters": {"Finish": "Render"},
     "locationLine": {"start": [0, 5, 0], "end": [5, 5, 0]}}])";

// The parameter is tried before the layers: floors 50, 51 and 52 share type 31, and differ only in
// their own parameters, so the different results come from those alone.
TEST(FlagCalculators, FinishIsAParameterTextElseTheFinishMaterialsOfAFloorOrCeilingType) {
  PropertyExport run(kFinishes, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    long long id;
    const char* what;
    std::optional<std::wstring> finish;
  };
  // For floor 50 the finish layers name materials 7, 5, 5 and 8 in that order. Sorting by id and
  // dropping the repeat leaves 5, 7 and 8; 8 has an empty name, so the text is Oak;Tile; and the
  // Concrete of the structure layer does not appear. Wall 55 has a finish layer too, yet expects
  // nothing.
  const Case cases[] = {
      {50, "both faces' materials once each, by id, each ending in ;, the unnamed one left out",
       L"Oak;Tile;"},
      {51, "a Finish parameter wins", L"Paint"},
      {52, "the set's own parameter before the plain name", L"Stone"},
      {53, "a floor without finish layers", std::nullopt},
      {54, "a ceiling without finish layers", std::nullopt},
      {55, "a wall is not finished by its layers", std::nullopt},
      {56, "a wall's own Finish parameter", L"Render"},
  };
  for (const Case& c : cases) {
    const std::optional<CalculatedValue> value =
        run.calculate(*FinishCalculator::getInstance(), c.id, L"Finish");
    // An assertion rather than an expectation, because the code below dereferences the value. A
    // mismatch ends the whole test, so later rows are not checked.
    ASSERT_EQ(value.has_value(), c.finish.has_value()) << c.what;
    if (c.finish) {
      // Both sides are compared as std::wstring, so the characters are compared and not the
      // pointers that c_str() returns.
      EXPECT_EQ(std::wstring(value->getStringValue().c_str()), *c.finish) << c.what;
    }
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
