/*
 * Writes the JSON text of parallel duct runs, one per system, each laid out along x from a unit
 * through alternating ducts and couplings to a terminal. A running x and the id and connector
 * number of the element before carry the run from piece to piece, and each new piece names that
 * element as its neighbour. The system object closes the block, listing its members by their
 * consecutive ids.
 */
#include "synthetic_mep.h"

#include <algorithm>

#include "synthetic_writer.h"

namespace {
constexpr double kSegment = 1.0;   // length of a duct segment, metres
constexpr double kCoupling = 0.2;  // length of a coupling
constexpr double kSpacing = 1.5;   // between the runs of two systems
constexpr double kHeight = 2.6;    // of the runs' axis
constexpr long long kFirstId = 1000;
}  // namespace

std::string vkhvGenerateSyntheticMep(int pieces, int systems) {
  systems = std::max(1, systems);
  // Rounded up, so the total can exceed the request: 10 pieces over 3 systems become 4 each, 12 in
  // all. The minimum of 2 gives every run a duct and a coupling.
  const int perSystem = std::max(2, (pieces + systems - 1) / systems);
  VkHvSyntheticWriter w;
  w.text().reserve(static_cast<std::size_t>(perSystem) * systems * 420);
  w.add(R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
  "project": {"name": "Synthetic MEP", "number": "MEP-%d-%d"},
  "materials": [{"id": 3, "name": "Galvanized Steel", "color": [190, 195, 200]}],
  "levels": [{"id": 4, "name": "Level 0", "elevation": 0}],
  "families": [
    {"id": 10, "name": "Rectangular Duct", "kind": "system", "category": "DUCT_CURVES",
     "types": [{"id": 11, "name": "Standard", "material": 3}]},
    {"id": 12, "name": "Duct System", "kind": "system", "category": "DUCT_SYSTEM",
     "types": [{"id": 13, "name": "Supply Air", "classification": "supplyAir"}]},
    {"id": 14, "name": "Coupling", "category": "DUCT_FITTING", "types": [{"id": 15, "name": "300 x 200", "material": 3,
      "geometry": [)",
        pieces, systems);
  // Centred on the origin, so its ends match the connectors written at plus and minus kCoupling /
  // 2 for each instance.
  w.box(-kCoupling / 2, -0.17, -0.12, kCoupling, 0.34, 0.24);
  w.add(R"(]}]},
    {"id": 16, "name": "Air Handling Unit", "category": "MECHANICAL_EQUIPMENT", "types": [{"id": 17, "name": "Compact",
      "parameters": {"IFC_EXPORT_ELEMENT_TYPE_AS": "IfcUnitaryEquipmentType.AIRHANDLER"}, "geometry": [)");
  w.box(-0.8, -0.3, -0.25, 0.8, 0.6, 0.5);
  w.add(R"(]}]},
    {"id": 18, "name": "Supply Grille", "category": "DUCT_TERMINAL", "types": [{"id": 19, "name": "400 x 200",
      "geometry": [)");
  w.box(0, -0.2, -0.1, 0.05, 0.4, 0.2);
  w.add("]}]}\n  ],\n  \"elements\": [\n");
  for (int s = 0; s < systems; ++s) {
    // One block of ids per system: the system, its unit, its pieces, its terminal.
    const long long system = kFirstId + static_cast<long long>(s) * (perSystem + 3);
    // With 125 pieces per system, the first block is system 1000, unit 1001, pieces 1002 to 1126
    // and terminal 1127, and the next system starts at 1128. Adding another element to a block
    // means widening the perSystem + 3 stride too.
    const long long unit = system + 1;
    const double y = s * kSpacing;
    // The unit, its outlet at x = 0 facing along the run.
    w.add(R"(%s{"id": %lld, "class": "familyInstance", "type": 17, "level": 4, "origin": [0, %.3f, %.3f],)"
          R"( "connectors": [{"domain": "duct", "origin": [0, 0, 0], "direction": [1, 0, 0], "flow": "out",)"
          R"( "system": %lld}]},)"
          "\n",
          s ? ",\n" : "", unit, y, kHeight, system);
    double x = 0;
    long long previous = unit;
    // The numbers written count from 1 on family instances but from 0 on ducts: the unit's only
    // connector is 1, a coupling's second is 2, a duct's second is 1.
    int previousEnd = 1;  // the connector of the element before that faces this one
    for (int p = 0; p < perSystem; ++p) {
      const long long id = unit + 1 + p;
      if (p % 2 == 0) {
        const double end = x + kSegment;
        // A duct has no origin of its own, so its path and connectors are given in model
        // coordinates, and its system stands on the element rather than on each connector. Only
        // the inlet carries connectedTo; the joint at the outlet is recorded by the piece that
        // follows.
        w.add(
            R"({"id": %lld, "class": "duct", "type": 11, "level": 4, "system": %lld,)"
            R"( "geometry": [{"kind": "sweep", "profile": [[[-0.15, -0.1], [0.15, -0.1], [0.15, 0.1], [-0.15, 0.1], [-0.15, -0.1]]],)"
            R"( "path": [[%.3f, %.3f, %.3f], [%.3f, %.3f, %.3f]]}],)"
            R"( "connectors": [{"origin": [%.3f, %.3f, %.3f], "direction": [-1, 0, 0], "flow": "in",)"
            R"( "connectedTo": {"element": %lld, "connector": %d}},)"
            R"( {"origin": [%.3f, %.3f, %.3f], "direction": [1, 0, 0], "flow": "out"}]},)"
            "\n",
            id, system, x, y, kHeight, end, y, kHeight, x, y, kHeight, previous, previousEnd, end, y,
            kHeight);
        previousEnd = 1;
        x = end;
      } else {
        // Connector origins are relative to the coupling's centre. After the first duct x is 1.0,
        // so the centre is at 1.1 and the ends fall at 1.0 and 1.2, exactly where the neighbouring
        // ducts end and start.
        w.add(
            R"({"id": %lld, "class": "familyInstance", "type": 15, "level": 4, "origin": [%.3f, %.3f, %.3f],)"
            R"( "connectors": [{"domain": "duct", "origin": [%.3f, 0, 0], "direction": [-1, 0, 0], "flow": "in",)"
            R"( "system": %lld, "connectedTo": {"element": %lld, "connector": %d}},)"
            R"( {"domain": "duct", "origin": [%.3f, 0, 0], "direction": [1, 0, 0], "flow": "out", "system": %lld}]},)"
            "\n",
            id, x + kCoupling / 2, y, kHeight, -kCoupling / 2, system, previous, previousEnd, kCoupling / 2,
            system);
        previousEnd = 2;
        x += kCoupling;
      }
      previous = id;
    }
    const long long terminal = unit + 1 + perSystem;
    // After the loop x is the end of the last piece, whether duct or coupling, so the terminal
    // joins the run there.
    w.add(R"({"id": %lld, "class": "familyInstance", "type": 19, "level": 4, "origin": [%.3f, %.3f, %.3f],)"
          R"( "connectors": [{"domain": "duct", "origin": [0, 0, 0], "direction": [-1, 0, 0], "flow": "in",)"
          R"( "system": %lld, "connectedTo": {"element": %lld, "connector": %d}}]},)"
          "\n",
          terminal, x, y, kHeight, system, previous, previousEnd);
    w.add(R"({"id": %lld, "class": "mepSystem", "name": "Supply Air %d", "type": 13, "members": [)", system,
          s + 1);
    // The members are the pieces and the terminal; the unit is named only as base equipment. One
    // add() per id keeps each call small however long the run is.
    for (long long m = unit + 1; m <= terminal; ++m) w.add(m == unit + 1 ? "%lld" : ", %lld", m);
    // No comma follows this object, unlike the others in the block; the next system's unit writes
    // it, so the array ends cleanly.
    w.add(R"(], "baseEquipment": %lld})", unit);
  }
  w.add("\n  ]\n}\n");
  return std::move(w.text());
}
