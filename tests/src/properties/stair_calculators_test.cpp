// The stair sizes its calculators take from the stair's and its runs'
// types and base lines: the nosing of the first typed run, the tread depth
// at the inner side (else the tread depth), and the length of a run along
// its base lines.

#include <gtest/gtest.h>

#include <optional>

#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Stair 100 of a type with an inner tread depth: an untyped run with two
// base lines (2 and 1.5 long) and a "Length" parameter, then runs of two
// run types. Stair 110 of a type without one: one untyped run without base
// lines but with a "Length" parameter, and one with a "Length" of 0.
const std::string kStairs = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [{"id": 1, "name": "Length", "storage": "double", "spec": "length"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Stair", "kind": "system", "category": "STAIRS",
     "types": [{"id": 31, "name": "Inner", "parameters": {"STAIRS_TYPE_INNER_TREAD_DEPTH": 0.12}},
               {"id": 32, "name": "Plain"}]},
    {"id": 33, "name": "Run", "kind": "system", "category": "STAIRS_RUNS",
     "types": [{"id": 34, "name": "Nosed", "nosingLength": 0.025}, {"id": 35, "name": "Deep", "nosingLength": 0.04}]}],
  "elements": [
    {"id": 100, "class": "stairs", "type": 31, "level": 20, "risers": 16, "riserHeight": 0.18, "treadDepth": 0.28},
    {"id": 101, "class": "stairsRun", "stairs": 100, "bottom": 0, "top": 1.44, "width": 1, "topRiser": 8,
     "runKind": "straight", "parameters": {"Length": 9},
     "baseLines": [{"start": [0, 0.5, 0], "end": [2, 0.5, 0]}, {"start": [2, 0.5, 0], "end": [3.5, 0.5, 0]}]},
    {"id": 102, "class": "stairsRun", "stairs": 100, "type": 34, "bottom": 1.44, "top": 2.88, "width": 1,
     "topRiser": 16, "baseRiser": 8},
    {"id": 103, "class": "stairsRun", "stairs": 100, "type": 35, "bottom": 1.44, "top": 2.88, "width": 1,
     "topRiser": 16, "baseRiser": 8},
    {"id": 110, "class": "stairs", "type": 32, "level": 20, "risers": 8, "riserHeight": 0.18, "treadDepth": 0.3},
    {"id": 111, "class": "stairsRun", "stairs": 110, "bottom": 0, "top": 1.44, "width": 1, "topRiser": 8,
     "parameters": {"Length": 2.5}},
    {"id": 112, "class": "stairsRun", "stairs": 110, "bottom": 0, "top": 1.44, "width": 1, "topRiser": 8,
     "parameters": {"Length": 0}}])";

TEST(StairCalculators, NosingInnerTreadAndRunLengthComeFromTypesAndBaseLines) {
  PropertyExport run(kStairs, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    const PropertyCalculator& calculator;
    const wchar_t* name;
    long long id;
    const char* what;
    std::optional<double> value;
  };
  const PropertyCalculator& nosing = *NosingLengthCalculator::getInstance();
  const PropertyCalculator& inner = *TreadLengthAtInnerSideCalculator::getInstance();
  const PropertyCalculator& length = *LengthCalculator::getInstance();
  const Case cases[] = {
      {nosing, L"NosingLength", 100, "the first run with a type decides", 0.025},
      {nosing, L"NosingLength", 101, "a run without a type", std::nullopt},
      {nosing, L"NosingLength", 103, "a run of its own type", 0.04},
      {nosing, L"NosingLength", 110, "a stair without typed runs", std::nullopt},
      {inner, L"TreadLengthAtInnerSide", 100, "the stair type's inner depth", 0.12},
      {inner, L"TreadLengthAtInnerSide", 102, "a run takes its stair's", 0.12},
      {inner, L"TreadLengthAtInnerSide", 110, "a type without one: the tread depth", 0.3},
      {inner, L"TreadLengthAtInnerSide", 111, "its run", 0.3},
      {length, L"Length", 101, "the base lines, whatever the parameter", 3.5},
      {length, L"Length", 111, "a run without base lines keeps its parameter", 2.5},
      {length, L"Length", 112, "nor a positive parameter: no length", std::nullopt},
  };
  for (const Case& c : cases) run.expectReal(c.calculator, c.id, c.name, c.value, 1e-9, c.what);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
