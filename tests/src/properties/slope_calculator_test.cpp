// The slope of an element from the first source that gives one: the rise
// of its ends over its length, its built-in slope ratio, a "Slope"
// parameter, and last the largest upward face of all its solids, wherever
// that solid stands in its geometry.

#include <gtest/gtest.h>

#include <optional>

#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Roofs 60 to 62 have only geometry: a 6 by 4 plate tilted by 30 degrees
// followed by a small flat box, the same two the other way round, and the
// flat box alone. Beams 70 and 71 rise at their ends; 71 rises more than it
// is long and has a slope ratio of 1; 72 has a "Slope" parameter of 1.
const std::string kSlopes = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [{"id": 1, "name": "Slope", "storage": "double", "spec": "number"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Roof", "kind": "system", "category": "ROOFS", "types": [{"id": 31, "name": "R"}]},
    {"id": 32, "name": "Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 33, "name": "B"}]}],
  "elements": [
    {"id": 60, "class": "roof", "type": 31, "level": 20, "geometry": [
      {"kind": "extrusion", "origin": [0, 0, 3], "xAxis": [0.8660254037844387, 0, 0.5], "yAxis": [0, 1, 0],
       "loops": [[[0, 0], [6, 0], [6, 4], [0, 4], [0, 0]]], "depth": 0.2},
      {"kind": "extrusion", "origin": [10, 0, 0], "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.5}]},
    {"id": 61, "class": "roof", "type": 31, "level": 20, "geometry": [
      {"kind": "extrusion", "origin": [10, 0, 0], "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.5},
      {"kind": "extrusion", "origin": [0, 0, 3], "xAxis": [0.8660254037844387, 0, 0.5], "yAxis": [0, 1, 0],
       "loops": [[[0, 0], [6, 0], [6, 4], [0, 4], [0, 0]]], "depth": 0.2}]},
    {"id": 62, "class": "roof", "type": 31, "level": 20, "geometry": [
      {"kind": "extrusion", "origin": [10, 0, 0], "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 0.5}]},
    {"id": 70, "class": "familyInstance", "type": 33, "level": 20,
     "parameters": {"BEAM_START_ELEVATION": 0, "BEAM_END_ELEVATION": 1, "INSTANCE_LENGTH_PARAM": 2}},
    {"id": 71, "class": "familyInstance", "type": 33, "level": 20,
     "parameters": {"BEAM_START_ELEVATION": 0, "BEAM_END_ELEVATION": 3, "INSTANCE_LENGTH_PARAM": 2, "ROOF_SLOPE": 1}},
    {"id": 72, "class": "familyInstance", "type": 33, "level": 20, "parameters": {"Slope": 1}}])";

TEST(SlopeCalculator, TheFirstSourceThatGivesASlopeDecides) {
  PropertyExport run(kSlopes, [](IfcProperties& o) { o.m_FileVersion = 4; });
  struct Case {
    long long id;
    const char* what;
    std::optional<double> degrees;
  };
  const Case cases[] = {
      {60, "the tilted plate, followed by a flat box", 30},
      {61, "the tilted plate, after a flat box", 30},
      {62, "a flat box alone has no slope", std::nullopt},
      {70, "a rise of 1 over a length of 2", 30},
      {71, "a rise longer than the beam: its slope ratio", 45},
      {72, "a Slope parameter of 1", 45},
  };
  for (const Case& c : cases)
    run.expectReal(*SlopeCalculator::getInstance(), c.id, L"Slope", c.degrees, 1e-6, c.what);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
