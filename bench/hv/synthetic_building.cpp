/*
 * Builds the JSON text of two kinds of benchmark model in a VkHvSyntheticWriter. The building
 * generator writes fixed families and types, then a level per storey, then elements that refer
 * back to those ids, so the ids in the templates and in the loops have to agree. The nested
 * generator writes a chain of types, each placing the one before it twice, and a single instance
 * of the last.
 */
#include "synthetic_building.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "synthetic_writer.h"

namespace {
// Elements of one room cell: two walls, a door, the room, half a piece of furniture.
constexpr double kElementsPerRoom = 4.5;
constexpr int kRoomsPerRow = 30;
constexpr double kRoom = 4.0;    // metres between wall centre lines
constexpr double kWall = 0.2;    // wall thickness
constexpr double kHeight = 3.0;  // storey height
}  // namespace

std::string vkhvGenerateSyntheticBuilding(int elementCount) {
  // Rooms and storeys are both rounded up, so the planned storeys can hold at least elementCount
  // elements: 100000 gives 22223 rooms and, at 900 a storey, 25 storeys.
  const int rooms = std::max(1, static_cast<int>(std::ceil(elementCount / kElementsPerRoom)));
  const int roomsPerStorey = kRoomsPerRow * kRoomsPerRow;
  const int storeys = (rooms + roomsPerStorey - 1) / roomsPerStorey;
  VkHvSyntheticWriter w;
  w.text().reserve(static_cast<std::size_t>(elementCount) * 330);
  // add() formats each call into a 1024-byte buffer, and this piece already takes about a thousand
  // characters; further header text belongs in a call of its own.
  w.add(R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
  "project": {"name": "Synthetic Building", "number": "SYN-%d"},
  "parameters": [{"id": 1, "name": "Load Bearing", "storage": "integer", "spec": "boolean", "group": "structural"},
                 {"id": 2, "name": "Acoustic Rating", "storage": "text"}],
  "materials": [{"id": 3, "name": "Concrete", "color": [170, 170, 165]}, {"id": 4, "name": "Oak", "color": [150, 111, 51]}],
  "families": [
    {"id": 10, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [{"id": 11, "name": "Wall 200",
      "function": "interior", "layers": [{"function": "structure", "width": 0.2, "material": 3}],
      "parameters": {"FIRE_RATING": "EI 60", "Load Bearing": 1}}]},
    {"id": 12, "name": "Floor", "kind": "system", "category": "FLOORS", "types": [{"id": 13, "name": "Slab 250"}]},
    {"id": 14, "name": "Door", "category": "DOORS", "types": [{"id": 15, "name": "900 x 2100", "material": 4,
      "geometry": [)",
        elementCount);
  // The door is centred on its own y = 0, so an instance placed on a wall's centre line sits in
  // the middle of the wall's thickness.
  w.box(0, -0.025, 0, 0.9, 0.05, 2.1);
  w.add(R"(]}]},
    {"id": 16, "name": "Desk", "category": "FURNITURE", "types": [{"id": 17, "name": "1600 x 800", "material": 4,
      "geometry": [)");
  w.box(0, 0, 0, 1.6, 0.8, 0.75);
  w.add("]}]}\n  ],\n  \"levels\": [");
  for (int s = 0; s < storeys; ++s) {
    w.add(R"(%s{"id": %d, "name": "Level %d", "elevation": %.3f})", s ? ", " : "", 100 + s, s, s * kHeight);
  }
  w.add("],\n  \"elements\": [\n");
  long long id = 1000;
  int made = 0;
  bool firstElement = true;
  // Leaves the object open after a trailing comma, so the caller must add at least one field and
  // the closing brace. The separator goes before each element but the first, as the last one is
  // not known in advance.
  auto open = [&](const char* cls, int level) {
    w.add(R"(%s{"id": %lld, "class": "%s", "level": %d, )", firstElement ? "" : ",\n", id++, cls, level);
    firstElement = false;
    ++made;
  };
  const double side = kRoomsPerRow * kRoom;
  for (int s = 0; s < storeys && made < elementCount; ++s) {
    const int level = 100 + s;
    const double z = s * kHeight;
    open("floor", level);
    w.add(R"("type": 13, "name": "Slab %d", "geometry": [)", s);
    w.box(0, 0, z - 0.25, side, side, 0.25);
    w.add("]}");
    // The count is tested between rooms, not within one, so the last room is finished and the
    // total can pass elementCount by up to four.
    for (int r = 0; r < roomsPerStorey && made < elementCount; ++r) {
      const double x = (r % kRoomsPerRow) * kRoom, y = (r / kRoomsPerRow) * kRoom;
      // Taken before open() advances id, so this is the id of the wall that hosts the door below.
      const long long wallId = id;
      open("wall", level);
      w.add(R"("type": 11, "parameters": {"Acoustic Rating": "Rw 45"}, "geometry": [)");
      // Walls stop 0.25 below the next storey's floor level, where the underside of its slab lies.
      w.box(x, y - kWall / 2, z, kRoom, kWall, kHeight - 0.25);
      w.add("]}");
      open("wall", level);
      w.add(R"("type": 11, "geometry": [)");
      // Starts at the face of the first wall and ends at that of the next row's (y + 0.1 to y +
      // 3.9), so the two do not overlap.
      w.box(x - kWall / 2, y + kWall / 2, z, kWall, kRoom - kWall, kHeight - 0.25);
      w.add("]}");
      open("familyInstance", level);
      w.add(
          R"("type": 15, "host": %lld, "origin": [%.3f, %.3f, %.3f], "parameters": {"FIRE_RATING": "EI 30"}})",
          wallId, x + 1.5, y, z);
      open("room", level);
      w.add(R"("name": "Room %d", "number": "%d.%03d", "geometry": [)", r, s, r);
      w.box(x + kWall / 2, y + kWall / 2, z, kRoom - kWall, kRoom - kWall, kHeight - 0.25);
      w.add("]}");
      if (r % 2 == 0) {
        open("familyInstance", level);
        w.add(R"("type": 17, "origin": [%.3f, %.3f, %.3f], "rotation": 90})", x + 2.5, y + 1.0, z);
      }
    }
  }
  w.add("\n  ]\n}\n");
  return std::move(w.text());
}

// Needs at least one level: type 1000 holds the box, and the instance at the end refers to type
// 999 + levels, the last one written.
std::string vkhvGenerateNestedSymbols(int levels) {
  VkHvSyntheticWriter w;
  w.add(R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
  "levels": [{"id": 100, "name": "Level 0", "elevation": 0}],
  "families": [{"id": 10, "name": "Nest", "category": "GENERIC_MODELS", "types": [
    {"id": 1000, "name": "Level 0", "geometry": [)");
  w.box(0, 0, 0, 1, 1, 1);
  w.add("]}");
  for (int k = 1; k < levels; ++k) {
    // The second instance is shifted by 1.5 * 2^(k-1), always 0.5 more than the width of the type
    // below: widths run 1, 2.5, 5.5 and shifts 1.5, 3, 6, so the copies never touch.
    w.add(R"(,
    {"id": %d, "name": "Level %d", "geometry": [{"kind": "instance", "symbol": %d},
      {"kind": "instance", "symbol": %d, "origin": [%.1f, 0, 0]}]})",
          1000 + k, k, 999 + k, 999 + k, std::ldexp(1.5, k - 1));
  }
  w.add(R"(]}],
  "elements": [{"id": 5000, "class": "familyInstance", "type": %d, "level": 100}]})",
        999 + levels);
  return std::move(w.text());
}
