/*
 * Puts together the JSON text of a small building by splicing the caller's fragments into fixed
 * literals and passing the result to modelText. The entries refer to each other by id: elements
 * name their type, level and host, and types name their material, so an id changed in one place
 * must be changed in the others and in the constants of the header. Lengths are in metres, which
 * the exporter turns into millimetres: the door's 2.1 is read back as 2100.
 */
#include "src/exporters/family_model.h"

#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

// The fragments are inserted as they are, with no escaping or checking, and each is joined in its
// own way. Door parameters follow two fixed members, so the comma is added here when there are
// some: "Operation": "X" ends up after "FAMILY_HEIGHT_PARAM": 2.1 and a comma. The window type has
// no fixed parameters, so its whole object is left out when the fragment is empty. Further
// elements follow the last chair directly and need ids other than 1000 to 1004.
std::string familyModelText(const std::string& doorTypeParameters, const std::string& extraElements,
                            const std::string& windowTypeParameters) {
  // The text starts with a comma and ends with the elements array, so it is no JSON document by
  // itself and relies on modelText for what surrounds it. The hosted elements fit the 8 m by 3 m
  // wall without touching: the door runs from 2 to 2.9 m along it, the window from 5 to 6.2 m and
  // from 0.9 to 2.1 m in height. Both profiles lie evenly about the wall's line, the door's from
  // -0.025 to 0.025 m.
  return modelText(R"(,
  "parameters": [
    {"id": 20, "name": "Operation", "storage": "text"},
    {"id": 21, "name": "UserDefinedOperationType", "storage": "text"},
    {"id": 22, "name": "LiningDepth", "storage": "double", "spec": "length"},
    {"id": 23, "name": "LiningThickness", "storage": "double", "spec": "length"},
    {"id": 24, "name": "LiningOffset", "storage": "double", "spec": "length"},
    {"id": 25, "name": "IfcDoorLiningProperties.LiningDepth", "storage": "double", "spec": "length"},
    {"id": 26, "name": "PanelDepth1", "storage": "double", "spec": "length"},
    {"id": 27, "name": "PanelWidth1", "storage": "double", "spec": "number"},
    {"id": 28, "name": "PanelDepth2", "storage": "double", "spec": "length"},
    {"id": 29, "name": "PanelWidth2", "storage": "double", "spec": "number"},
    {"id": 30, "name": "PanelDepth3", "storage": "double", "spec": "length"},
    {"id": 31, "name": "PanelPosition1", "storage": "text"},
    {"id": 32, "name": "PanelPosition", "storage": "text"},
    {"id": 33, "name": "WINDOW_PARTITIONING_TYPE", "storage": "text"},
    {"id": 34, "name": "UserDefinedPartitioningType", "storage": "text"},
    {"id": 35, "name": "TransomThickness", "storage": "double", "spec": "length"},
    {"id": 36, "name": "FirstTransomOffset", "storage": "double", "spec": "number"},
    {"id": 37, "name": "SecondTransomOffset", "storage": "double", "spec": "number"},
    {"id": 38, "name": "MullionThickness", "storage": "double", "spec": "length"},
    {"id": 39, "name": "FirstMullionOffset", "storage": "double", "spec": "number"},
    {"id": 40, "name": "ConstructionType", "storage": "text"}
  ],
  "materials": [{"id": 1, "name": "Brick", "color": [170, 74, 68]}, {"id": 8, "name": "Oak", "color": [160, 120, 70]}],
  "levels": [{"id": 3, "name": "Ground Floor", "elevation": 0.0}],
  "families": [
    {"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [
      {"id": 101, "name": "Brick 300", "function": "exterior", "layers": [{"function": "structure", "width": 0.3, "material": 1}]}]},
    {"id": 140, "name": "Single Flush Door", "category": "DOORS", "types": [
      {"id": 141, "name": "900 x 2100", "material": 8,
       "geometry": [{"kind": "extrusion", "origin": [0, -0.025, 0], "loops": [[[0, 0], [0.9, 0], [0.9, 0.05], [0, 0.05], [0, 0]]], "depth": 2.1}],
       "parameters": {"FAMILY_WIDTH_PARAM": 0.9, "FAMILY_HEIGHT_PARAM": 2.1)" +
                   (doorTypeParameters.empty() ? "" : ", " + doorTypeParameters) + R"(}}]},
    {"id": 150, "name": "Casement Window", "category": "WINDOWS", "types": [
      {"id": 151, "name": "1200 x 1200", "material": 8,
       "geometry": [{"kind": "extrusion", "origin": [0, -0.05, 0], "loops": [[[0, 0], [1.2, 0], [1.2, 0.1], [0, 0.1], [0, 0]]], "depth": 1.2}])" +
                   (windowTypeParameters.empty() ? "" : R"(, "parameters": {)" + windowTypeParameters + "}") +
                   R"(}]},
    {"id": 162, "name": "Chair", "category": "FURNITURE", "types": [
      {"id": 163, "name": "Dining Chair", "material": 8,
       "geometry": [{"kind": "extrusion", "origin": [0, 0, 0], "loops": [[[0, 0], [0.45, 0], [0.45, 0.45], [0, 0.45], [0, 0]]], "depth": 0.45}]}]}
  ],
  "elements": [
    {"class": "wall", "id": 1000, "name": "South Wall", "type": 101, "level": 3,
     "locationLine": {"start": [0, 0, 0], "end": [8, 0, 0]},
     "geometry": [{"kind": "extrusion", "origin": [0, -0.15, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                   "loops": [[[0, 0], [8, 0], [8, 3], [0, 3], [0, 0]]], "depth": 0.3}]},
    {"class": "familyInstance", "id": 1001, "name": "Front Door", "type": 141, "level": 3, "host": 1000, "origin": [2, 0, 0]},
    {"class": "familyInstance", "id": 1002, "name": "Window", "type": 151, "level": 3, "host": 1000, "origin": [5, 0, 0.9]},
    {"class": "familyInstance", "id": 1003, "name": "Chair", "type": 163, "level": 3, "origin": [3, 3, 0]},
    {"class": "familyInstance", "id": 1004, "name": "Chair", "type": 163, "level": 3, "origin": [4, 3, 0], "rotation": 90})" +
                   extraElements + R"(
  ])");
}

}  // namespace WQ_IFCEXPORT::testing
