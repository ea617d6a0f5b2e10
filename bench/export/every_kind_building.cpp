/*
 * Builds the JSON text of a synthetic model in a single pass, appending formatted pieces to one
 * string held by a Writer. Materials, families with their types, and levels come first; then each
 * storey writes its slab, its shafts and its cells in turn. The elements refer to one another by
 * id, so the ids come from one running counter and are kept in variables for as long as a later
 * piece needs them. A second counter, of the elements begun, ends the loops once the requested
 * number is reached.
 */
#include "every_kind_building.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCellsPerRow = 30;
constexpr int kBlock = 10;     // cells per side of the block that has one shaft
constexpr double kCell = 4.0;  // metres between wall centre lines
constexpr double kWall = 0.2;
constexpr double kHeight = 3.0;
constexpr double kSlab = 0.25;
// Elements of one cell: two walls, a door, a window, a room, a ceiling, a
// quarter of a column and of a beam, half a piece of furniture.
constexpr double kElementsPerCell = 7.0;

// Collects the output. Formatted pieces go through add(), and each must fit its 4096 characters
// with the terminator; long fixed text goes through text(literal), which needs no buffer and takes
// a percent sign as it stands.
class Writer {
 public:
  template <class... Args>
  void add(const char* format, Args... args) {
    char buffer[4096];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    m_text.append(buffer, static_cast<std::size_t>(n));
  }
  void text(const char* literal) { m_text.append(literal); }
  std::string& text() { return m_text; }

 private:
  std::string m_text;
};

// Writes one closed loop: five points, the last repeating the first, counter-clockwise when x0 <
// x1 and y0 < y1. Three decimals keep millimetres.
void rectangle(Writer& w, double x0, double y0, double x1, double y1) {
  w.add("[[%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f], [%.3f, %.3f]]", x0, y0, x1, y0, x1, y1, x0,
        y1, x0, y0);
}

// z0 becomes the origin and z1 - z0 the depth, so z1 must lie above z0. The outline is in absolute
// x and y.
void box(Writer& w, double x0, double y0, double z0, double x1, double y1, double z1) {
  w.add(R"({"kind": "extrusion", "origin": [0, 0, %.3f], "loops": [)", z0);
  rectangle(w, x0, y0, x1, y1);
  w.add(R"(], "depth": %.3f})", z1 - z0);
}

}  // namespace

std::string generateEveryKindBuilding(int elementCount) {
  // Both divisions round up: 25000 elements give 3572 cells and, at 900 a storey, 4 storeys. At
  // least one cell is assumed, so even a count of 0 gets a level, though no elements.
  const int cells = std::max(1, static_cast<int>(std::ceil(elementCount / kElementsPerCell)));
  const int cellsPerStorey = kCellsPerRow * kCellsPerRow;
  const int storeys = (cells + cellsPerStorey - 1) / cellsPerStorey;
  Writer w;
  w.text().reserve(static_cast<std::size_t>(elementCount) * 400);
  w.add(R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"},
  "project": {"name": "Synthetic Building of Every Kind", "number": "SYN-ALL-%d"},
  )",
        elementCount);
  // The sizes here are literals that must agree with the constants and coordinates used elsewhere:
  // wall layer 0.2 with kWall, slab layer 0.25 with kSlab, column depth 2.75 with kHeight - kSlab.
  // The elements below pick their types by these ids.
  w.text(
      R"("materials": [{"id": 3, "name": "Concrete", "color": [170, 170, 165]}, {"id": 4, "name": "Oak", "color": [150, 111, 51]},
                {"id": 5, "name": "Plaster", "color": [240, 240, 235]}, {"id": 6, "name": "Steel", "color": [120, 120, 130]},
                {"id": 7, "name": "Glass", "color": [150, 200, 230], "transparency": 70}],
  "families": [
    {"id": 10, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [{"id": 11, "name": "Wall 200",
      "layers": [{"function": "structure", "width": 0.2, "material": 3}]}]},
    {"id": 12, "name": "Floor", "kind": "system", "category": "FLOORS", "types": [{"id": 13, "name": "Slab 250",
      "layers": [{"function": "structure", "width": 0.25, "material": 3}]}]},
    {"id": 20, "name": "Ceiling", "kind": "system", "category": "CEILINGS", "types": [{"id": 21, "name": "Board 20",
      "layers": [{"function": "finish1", "width": 0.02, "material": 5}]}]},
    {"id": 14, "name": "Door", "category": "DOORS", "types": [{"id": 15, "name": "900 x 2100", "material": 4,
      "geometry": [{"kind": "extrusion", "origin": [0, -0.025, 0], "loops": [[[0, 0], [0.9, 0], [0.9, 0.05], [0, 0.05], [0, 0]]], "depth": 2.1}],
      "parameters": {"FAMILY_WIDTH_PARAM": 0.9, "FAMILY_HEIGHT_PARAM": 2.1}}]},
    {"id": 22, "name": "Window", "category": "WINDOWS", "types": [{"id": 23, "name": "1200 x 1200", "material": 7,
      "geometry": [{"kind": "extrusion", "origin": [0, -0.05, 0], "loops": [[[0, 0], [1.2, 0], [1.2, 0.1], [0, 0.1], [0, 0]]], "depth": 1.2}],
      "parameters": {"FAMILY_WIDTH_PARAM": 1.2, "FAMILY_HEIGHT_PARAM": 1.2}}]},
    {"id": 16, "name": "Desk", "category": "FURNITURE", "types": [{"id": 17, "name": "1600 x 800", "material": 4,
      "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1.6, 0], [1.6, 0.8], [0, 0.8], [0, 0]]], "depth": 0.75}]}]},
    {"id": 24, "name": "Column", "category": "STRUCTURAL_COLUMNS", "types": [{"id": 25, "name": "300 x 300", "material": 3,
      "geometry": [{"kind": "extrusion", "loops": [[[-0.15, -0.15], [0.15, -0.15], [0.15, 0.15], [-0.15, 0.15], [-0.15, -0.15]]], "depth": 2.75}]}]},
    {"id": 26, "name": "Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 27, "name": "100 x 200", "material": 6}]}
  ],
  "levels": [)");
  for (int s = 0; s < storeys; ++s)
    w.add(R"(%s{"id": %d, "name": "Level %d", "elevation": %.3f})", s ? ", " : "", 100 + s, s, s * kHeight);
  w.add("],\n  \"elements\": [\n");
  // Starts above the ids of the materials, families, types and levels, the last running from 100
  // upwards.
  long long id = 100000;
  int made = 0;
  bool firstElement = true;
  // Begins an element with the separator and the common fields and counts it. The object stays
  // open: the caller adds the remaining fields and the closing brace.
  auto open = [&](const char* cls, int level, long long elementId) {
    w.add(R"(%s{"id": %lld, "class": "%s", "level": %d, )", firstElement ? "" : ",\n", elementId, cls, level);
    firstElement = false;
    ++made;
  };
  const double side = kCellsPerRow * kCell;
  const int blocks = kCellsPerRow / kBlock;
  // Slabs, shafts and zones are not among the seven elements per cell, so a full storey holds 6340
  // elements, not 6300. A count of 6301 therefore writes two levels but fills only the first.
  for (int s = 0; s < storeys && made < elementCount; ++s) {
    const int level = 100 + s;
    const double z = s * kHeight;
    // Underside of the next storey's slab, 2.75 m above this level; a slab hangs below its own
    // level, its upper face at z.
    const double top = z + kHeight - kSlab;
    // The slab, with the hole of the shaft of every block.
    const long long slabId = id++;
    open("floor", level, slabId);
    w.add(
        R"("type": 13, "name": "Slab %d", "geometry": [{"kind": "extrusion", "origin": [0, 0, %.3f], "loops": [)",
        s, z - kSlab);
    rectangle(w, -kWall, -kWall, side, side);
    for (int b = 0; b < blocks * blocks; ++b) {
      const double x = (b % blocks) * kBlock * kCell + 1.5, y = (b / blocks) * kBlock * kCell + 1.5;
      w.add(", ");
      rectangle(w, x, y, x + 0.6, y + 0.6);
    }
    w.add(R"(], "depth": %.3f}]})", kSlab);
    // The same positions as the holes above, so that each shaft fills its hole through the full
    // slab thickness. The two formulas must change together.
    for (int b = 0; b < blocks * blocks; ++b) {
      const double x = (b % blocks) * kBlock * kCell + 1.5, y = (b / blocks) * kBlock * kCell + 1.5;
      open("opening", level, id++);
      w.add(R"("name": "Shaft", "host": %lld, "cuts": [%lld], "geometry": [)", slabId, slabId);
      box(w, x, y, z - kSlab, x + 0.6, y + 0.6, z);
      w.add("]}");
    }
    std::vector<long long> rowRooms;
    // The count is tested between cells, so a cell once begun is finished. The total can pass the
    // requested one by up to nine.
    for (int c = 0; c < cellsPerStorey && made < elementCount; ++c) {
      const int column = c % kCellsPerRow, row = c / kCellsPerRow;
      const double x = column * kCell, y = row * kCell;
      // The south wall runs through the corner to the west wall's far face;
      // the west wall butts against it.
      const long long south = id++, west = id++;
      // Both ids are drawn before either wall is written, because each wall's join names the
      // other.
      open("wall", level, south);
      w.add(R"("type": 11, "locationLine": {"start": [%.3f, %.3f, %.3f], "end": [%.3f, %.3f, %.3f]}, )"
            R"("joins": {"start": {"wall": %lld, "reach": "farFace"}}, "geometry": [)",
            x, y, z, x + kCell, y, z, west);
      box(w, x - kWall / 2, y - kWall / 2, z, x + kCell, y + kWall / 2, top);
      w.add("]}");
      open("wall", level, west);
      w.add(R"("type": 11, "locationLine": {"start": [%.3f, %.3f, %.3f], "end": [%.3f, %.3f, %.3f]}, )"
            R"("joins": {"start": {"wall": %lld, "reach": "nearFace"}}, "geometry": [)",
            x, y, z, x, y + kCell, z, south);
      // Starts at the north face of the south wall, half a wall thickness from the corner, while
      // the location line still starts at the corner itself.
      box(w, x - kWall / 2, y + kWall / 2, z, x + kWall / 2, y + kCell, top);
      w.add("]}");
      open("familyInstance", level, id++);
      w.add(R"("type": 15, "host": %lld, "origin": [%.3f, %.3f, %.3f]})", south, x + 1.5, y, z);
      // Turned by 90 degrees so that its width follows the west wall. The sill at 0.9 m puts its
      // head at 2.1 m, level with the door's.
      open("familyInstance", level, id++);
      w.add(R"("type": 23, "host": %lld, "origin": [%.3f, %.3f, %.3f], "rotation": 90})", west, x, y + 1.4,
            z + 0.9);
      const long long roomId = id++;
      rowRooms.push_back(roomId);
      open("room", level, roomId);
      // The boundary is inset by 0.1 m, half a wall, leaving a room of 3.8 by 3.8 m. The upper
      // level is the room's own, so the offset is its full height.
      w.add(
          R"("name": "Room %d", "number": "%d.%03d", "parameters": {"ROOM_UPPER_LEVEL": %d, "ROOM_UPPER_OFFSET": %.3f}, )"
          R"("boundary": [[{"start": [%.3f, %.3f, 0], "end": [%.3f, %.3f, 0]}, {"start": [%.3f, %.3f, 0], "end": [%.3f, %.3f, 0]}, )"
          R"({"start": [%.3f, %.3f, 0], "end": [%.3f, %.3f, 0]}, {"start": [%.3f, %.3f, 0], "end": [%.3f, %.3f, 0]}]]})",
          c, s, c, level, kHeight - kSlab, x + 0.1, y + 0.1, x + kCell - 0.1, y + 0.1, x + kCell - 0.1,
          y + 0.1, x + kCell - 0.1, y + kCell - 0.1, x + kCell - 0.1, y + kCell - 0.1, x + 0.1,
          y + kCell - 0.1, x + 0.1, y + kCell - 0.1, x + 0.1, y + 0.1);
      open("ceiling", level, id++);
      w.add(R"("type": 21, "geometry": [)");
      box(w, x + 0.1, y + 0.1, top - 0.05, x + kCell - 0.1, y + kCell - 0.1, top - 0.03);
      w.add("]}");
      // Counted along the storey, not the row: as 30 is no multiple of 4, the columns stand at
      // cells 0, 4, 8 in the first row and 2, 6, 10 in the next.
      if (c % 4 == 0) {
        open("familyInstance", level, id++);
        w.add(R"("type": 25, "structuralType": "column", "origin": [%.3f, %.3f, %.3f], )"
              R"("locationCurve": {"start": [%.3f, %.3f, %.3f], "end": [%.3f, %.3f, %.3f]}})",
              x + 2.0, y + 2.0, z, x + 2.0, y + 2.0, z, x + 2.0, y + 2.0, z + 2.75);
        // The beam's type has no geometry, so the solid is given here, centred on the curve: 0.1 m
        // wide and 0.2 m deep, its upper face meeting the ceiling's underside.
        open("familyInstance", level, id++);
        w.add(R"("type": 27, "structuralType": "beam", )"
              R"("locationCurve": {"start": [%.3f, %.3f, %.3f], "end": [%.3f, %.3f, %.3f]}, "geometry": [)",
              x + 0.1, y + 2.0, top - 0.15, x + kCell - 0.1, y + 2.0, top - 0.15);
        box(w, x + 0.1, y + 1.95, top - 0.25, x + kCell - 0.1, y + 2.05, top - 0.05);
        w.add("]}");
      }
      if (c % 2 == 0) {
        open("familyInstance", level, id++);
        w.add(R"("type": 17, "origin": [%.3f, %.3f, %.3f]})", x + 2.5, y + 0.6, z);
      }
      // A zone closes at the end of a row, or earlier when the count is reached, so that the rooms
      // of an unfinished row get a zone too.
      if (column == kCellsPerRow - 1 || c == cellsPerStorey - 1 || made >= elementCount) {
        open("zone", level, id++);
        w.add(R"("name": "Zone %d.%d", "spaces": [)", s, row);
        for (std::size_t i = 0; i < rowRooms.size(); ++i) w.add("%s%lld", i ? ", " : "", rowRooms[i]);
        w.add("]}");
        rowRooms.clear();
      }
    }
  }
  w.add("\n  ]\n}\n");
  // text() returns a reference to the member, so without the move the whole text would be copied.
  return std::move(w.text());
}
