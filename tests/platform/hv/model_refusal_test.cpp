// The reader refuses a bad file as a whole, naming the JSON path of the
// offending value and what is wrong with it.

#include <gtest/gtest.h>

#include <fstream>

#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

// A row pairs a model text with the message it must provoke. EachNamesThePathAndTheReason gives
// the text to the reader and searches the resulting error for the message. Since the rows share
// one test, the failure output needs the label to tell which row went wrong.
struct Refusal {
  // Points at a string literal, which lives as long as the program, so the row has nothing to own
  // or free here. It is only printed and takes no part in the comparison.
  const char* what;
  // The complete model text, built while the table is initialised. Raw strings that run over
  // several source lines carry their line breaks into the text, which JSON permits between tokens
  // but not inside a quoted string. A row that expects a line and column must be recounted when
  // its text is broken or reworded.
  std::string file;
  // Searched for as a substring, so a row may stop early: "elements[0].geometry[0].faces: " pins
  // the path and leaves the reason open. Indexes count from 0, so loops[0][2][1] is the second
  // coordinate of the third point in the first loop. Lengths are quoted in the file's own unit:
  // 2e10 in a millimetre file must be reported as "2e+10 mm", although it is 20000 km, twice the
  // 10000 km limit.
  std::string message;  // "<path>: <reason>" as it appears after the file name
};

// A fragment without outer braces, to be joined with others by commas. It must be acceptable to
// the reader, or rows aimed at a later section would stop here with a different message. The range
// messages that end in "m" depend on the unit chosen here. Keep it above kRefusals: strings in one
// file are initialised in order of definition, and the table reads this one while it is being
// built.
const std::string kUnits = R"("version": 1, "units": {"length": "m"})";
// Takes id 1, so elements and extra sections added by withElement need other ids unless a
// duplicate is the point. The "duplicate id" row relies on this: its wall also has id 1 and must
// be told that the id was first declared at levels[0].id. Like kUnits, it has to be defined before
// the table.
const std::string kLevel = R"("levels": [{"id": 1, "name": "L0", "elevation": 0}])";

// Wraps element text in an otherwise complete model. The element argument may hold several objects
// separated by commas, which then become elements[0], elements[1] and so on. The sections argument
// is pasted straight after the levels array, so it must bring its own leading comma, as in ',
// "families": [...]'; when it is empty, the elements follow the levels directly.
std::string withElement(const std::string& element, const std::string& sections = "") {
  // With no extra sections, 107 characters stand before the element text: 1 for the brace, 38 for
  // kUnits, 2 for the comma and space, 51 for kLevel and 15 for the opening of the elements array.
  // The NaN row expects an exact column, so a change of even one space in these pieces shifts it.
  return "{" + kUnits + ", " + kLevel + sections + R"(, "elements": [)" + element + "]}";
}

// Places loop text in the extrusion of a single floor, so paths start with
// elements[0].geometry[0].loops. The argument is the content of the loops array, not the array
// itself: one bracketed list gives an outer loop, and a second after a comma gives a hole,
// reported as loops[1]. The depth of 0.2 m is positive and within range, which leaves the loops as
// the part under test.
std::string withLoop(const std::string& loop) {
  return withElement(R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion", "loops": [)" + loop +
                     R"(], "depth": 0.2}]})");
}

// Values here sit on the far side of particular limits. 1e999 fits no double; 1e308 m does, but
// becomes about 3.28e308 in feet, past the largest double of about 1.8e308; 1e307 m stays finite
// in feet and must fail the 10000 km limit instead. 4294967312 is 2^32 + 16 and 4294967297 is 2^32
// + 1, so cutting them to 32 bits would give a plausible 16 and 1. Keep such numbers when editing
// a row, or it will test a different check.
const Refusal kRefusals[] = {
    {"missing field", withElement(R"({"id": 10, "name": "no class"})"), "elements[0].class: missing"},
    {"missing version", R"({"units": {"length": "m"}})", "version: missing"},
    {"unsupported version", R"({"version": 2, "units": {"length": "m"}})",
     "version: unsupported format version 2"},
    {"wrong kind", "{" + kUnits + R"(, "levels": [{"id": 1, "name": "L0", "elevation": "3"}]})",
     "levels[0].elevation: expected a number, found a text"},
    {"wrong kind of root", "[1, 2]", "$: expected an object, found an array"},
    {"duplicate id", withElement(R"({"id": 1, "class": "wall"})"),
     "elements[0].id: duplicate id 1 (first declared at levels[0].id)"},
    {"duplicate id of a type, first declared deep in the file",
     withElement(R"({"id": 5, "class": "wall"})",
                 R"(, "families": [{"id": 2, "name": "F"}, {"id": 3, "name": "G", "types": [{"id": 4,
                 "name": "T", "parameters": {"x": [1, {"id": 6}]}}, {"id": 5, "name": "U"}]}])"),
     "elements[0].id: duplicate id 5 (first declared at families[1].types[1].id)"},
    {"reference to a missing id", withElement(R"({"id": 10, "class": "wall", "type": 99})"),
     "elements[0].type: no type has id 99"},
    {"reference of the wrong kind", withElement(R"({"id": 10, "class": "wall", "level": 10})"),
     "elements[0].level: id 10 is of kind element, expected level"},
    {"infinite coordinate", "{" + kUnits + R"(, "levels": [{"id": 1, "name": "L0", "elevation": 1e999}]})",
     "levels[0].elevation: a number that is not finite (1e999)"},
    {"coordinate infinite in feet",
     "{" + kUnits + R"(, "levels": [{"id": 1, "name": "L0", "elevation": 1e308}]})",
     "levels[0].elevation: not a finite number once converted to internal units"},
    {"loop of fewer than 3 points", withLoop("[[0, 0], [1, 0], [0, 0]]"),
     "elements[0].geometry[0].loops[0]: fewer than 3 points"},
    {"loop not closed", withLoop("[[0, 0], [1, 0], [1, 1], [0, 1]]"),
     "elements[0].geometry[0].loops[0]: not closed"},
    {"hole not closed", withLoop("[[0, 0], [4, 0], [4, 4], [0, 4], [0, 0]], [[1, 1], [2, 1], [2, 2]]"),
     "elements[0].geometry[0].loops[1]: not closed"},
    {"profile of points on one line", withLoop("[[0, 0], [1, 0], [2, 0], [0, 0]]"),
     "elements[0].geometry[0].loops: profile loop 0 encloses no area"},
    {"hole outside the outer loop",
     withLoop("[[0, 0], [2, 0], [2, 2], [0, 2], [0, 0]], [[5, 5], [6, 5], [6, 6], [5, 5]]"),
     "elements[0].geometry[0].loops: profile loop 1 reaches outside the outer loop"},
    {"swept profile of no area", withElement(R"({"id": 10, "class": "wall", "geometry": [{"kind": "sweep",
       "profile": [[[0, 0], [1, 1], [1, 0], [0, 1], [0, 0]]], "path": [[0, 0, 0], [5, 0, 0]]}]})"),
     "elements[0].geometry[0].profile: profile loop 0 encloses no area"},
    {"arc on a line", withLoop(R"([[0, 0], {"arcThrough": [1, 0], "to": [2, 0]}, [2, 2], [0, 0]])"),
     "elements[0].geometry[0].loops[0][1]: an arc through three points on one line"},
    {"point of 3 coordinates in a profile", withLoop("[[0, 0, 0], [1, 0], [1, 1], [0, 0]]"),
     "elements[0].geometry[0].loops[0][0]: expected 2 coordinates, found 3"},
    {"depth not positive", withElement(R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion",
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 0}]})"),
     "elements[0].geometry[0].depth: must be positive"},
    {"direction in the profile plane",
     withElement(R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion", "direction": [1, 0, 0],
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]})"),
     "elements[0].geometry[0].direction: lies in the profile plane"},
    {"mesh index outside the points",
     withElement(R"({"id": 10, "class": "directShape", "geometry": [{"kind": "mesh",
       "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "facets": [[0, 1, 3]]}]})"),
     "elements[0].geometry[0].facets[0][2]: index 3 outside the 3 points"},
    {"a solid face off its plane",
     withElement(R"({"id": 10, "class": "directShape", "geometry": [{"kind": "brep",
       "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0.5], [0, 1, 0], [0, 0, 1]],
       "faces": [[[0, 3, 2, 1]], [[0, 1, 4]], [[1, 2, 4]], [[2, 3, 4]], [[3, 0, 4]]]}]})"),
     "elements[0].geometry[0].faces: "},
    {"more face materials than faces",
     withElement(R"({"id": 10, "class": "directShape", "geometry": [{"kind": "brep",
       "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
       "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]], "faceMaterials": [null, null, null, null, null]}]})"),
     "elements[0].geometry[0].faceMaterials: more face materials than faces"},
    {"a face material that is none",
     withElement(R"({"id": 10, "class": "directShape", "geometry": [{"kind": "brep",
       "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
       "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]], "faceMaterials": [99]}]})"),
     "elements[0].geometry[0].faceMaterials[0]: "},
    {"unknown geometry kind", withElement(R"({"id": 10, "class": "wall", "geometry": [{"kind": "blob"}]})"),
     "elements[0].geometry[0].kind: unknown geometry kind \"blob\""},
    {"unknown class", withElement(R"({"id": 10, "class": "spaceship"})"),
     "elements[0].class: unknown element class \"spaceship\""},
    {"unknown length unit", R"({"version": 1, "units": {"length": "yd"}})",
     "units.length: unknown length unit"},
    {"unknown parameter", withElement(R"({"id": 10, "class": "wall", "parameters": {"Colour": "red"}})"),
     "elements[0].parameters.Colour: no parameter is named \"Colour\""},
    {"parameter value of the wrong kind",
     withElement(R"({"id": 10, "class": "wall", "parameters": {"FAMILY_HEIGHT_PARAM": "tall"}})"),
     "elements[0].parameters.FAMILY_HEIGHT_PARAM: expected a number, found a text"},
    {"more risers than an int holds",
     withElement(R"({"id": 10, "class": "stairs", "risers": 4294967312, "riserHeight": 0.18,
       "treadDepth": 0.28})"),
     "elements[0].risers: must be from 1 to 2147483647"},
    {"no risers", withElement(R"({"id": 10, "class": "stairs", "risers": 0, "riserHeight": 0.18,
       "treadDepth": 0.28})"),
     "elements[0].risers: must be from 1 to 2147483647"},
    {"integer parameter beyond 32 bits",
     withElement(R"({"id": 10, "class": "wall", "parameters": {"IFC_EXPORT_ELEMENT": 4294967297}})"),
     "elements[0].parameters.IFC_EXPORT_ELEMENT: must be from -2147483648 to 2147483647"},
    {"colour out of range",
     "{" + kUnits + R"(, "materials": [{"id": 5, "name": "M", "color": [0, 256, 0]}]})",
     "materials[0].color[1]: must be from 0 to 255"},
    {"unknown category", withElement(R"({"id": 10, "class": "wall", "category": "SPACESHIPS"})"),
     "elements[0].category: unknown category \"SPACESHIPS\""},
    {"family instance without type", withElement(R"({"id": 10, "class": "familyInstance"})"),
     "elements[0].type: missing"},
    {"plan view without level", "{" + kUnits + R"(, "views": [{"id": 5, "name": "P", "kind": "floorPlan"}]})",
     "views[0].level: missing"},
    {"layers on a type without layers",
     "{" + kUnits + R"(, "families": [{"id": 5, "name": "Chair", "category": "FURNITURE",
       "types": [{"id": 6, "name": "C", "layers": []}]}]})",
     "families[0].types[0].layers: only wall, floor and roof types have layers"},
    {"a type that shows itself", "{" + kUnits + R"(, "families": [{"id": 5, "name": "F", "types": [
       {"id": 6, "name": "A", "geometry": [{"kind": "instance", "symbol": 7}]},
       {"id": 7, "name": "B", "geometry": [{"kind": "instance", "symbol": 6}]}]}]})",
     "families[0].types[0].geometry[0].symbol: the type shows itself through instances (6 -> 7 -> 6)"},
    {"a type that shows itself directly", "{" + kUnits + R"(, "families": [{"id": 5, "name": "F", "types": [
       {"id": 6, "name": "A", "geometry": [{"kind": "instance", "symbol": 6}]}]}]})",
     "families[0].types[0].geometry[0].symbol: the type shows itself through instances (6 -> 6)"},
    {"a category that is its own ancestor",
     "{" + kUnits +
         R"(, "categories": [{"id": 5, "name": "A", "parent": 6}, {"id": 6, "name": "B", "parent": 5}]})",
     "categories[0].parent: the category is its own ancestor"},
    {"id beyond the range of ids", "{" + kUnits + R"(, "levels": [{"id": 9223372036854775807, "name": "L0",
       "elevation": 0}]})",
     "levels[0].id: ids are positive integers up to 9007199254740991"},
    {"id not positive", "{" + kUnits + R"(, "levels": [{"id": 0, "name": "L0", "elevation": 0}]})",
     "levels[0].id: ids are positive integers"},
    {"direction too long for a unit vector",
     withElement(
         R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion", "direction": [1e308, 1e308, 1],
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]})"),
     "elements[0].geometry[0].direction: a direction too long to be made a unit vector"},
    {"profile axis too long for a unit vector",
     withElement(
         R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion", "xAxis": [1e308, 1e308, 0],
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]})"),
     "elements[0].geometry[0].xAxis: a direction too long to be made a unit vector"},
    {"NaN is no JSON number", withLoop("[[0, 0], [NaN, 0], [1, 1], [0, 0]]"),
     "line 1, column 192: not valid JSON: unexpected \"N\" (in elements[0].geometry[0].loops[0][1][0])"},
    {"infinite point coordinate", withLoop("[[0, 0], [1e999, 0], [1, 1], [0, 0]]"),
     "elements[0].geometry[0].loops[0][1][0]: a number that is not finite (1e999)"},
    {"grid of a type of another kind",
     "{" + kUnits +
         R"(, "families": [{"id": 5, "name": "Chair", "category": "FURNITURE", "types": [{"id": 6, "name": "C"}]}],
       "elements": [{"id": 10, "class": "grid", "type": 6, "curve": {"start": [0, 0, 0], "end": [1, 0, 0]}}]})",
     "elements[0].type: not a grid type"},
    {"font on a grid type",
     "{" + kUnits + R"(, "families": [{"id": 5, "name": "Grid", "kind": "system", "category": "GRIDS",
       "types": [{"id": 6, "name": "G", "font": "Arial"}]}]})",
     "families[0].types[0].font: only text types have \"font\""},
    {"colour on a wall type",
     "{" + kUnits + R"(, "families": [{"id": 5, "name": "Wall", "kind": "system", "category": "WALLS",
       "types": [{"id": 6, "name": "W", "color": [1, 2, 3]}]}]})",
     "families[0].types[0].color: only grid, text and filled region types have \"color\""},
    {"fill pattern that is a line pattern",
     "{" + kUnits + R"(, "linePatterns": [{"id": 4, "name": "Dash"}], "families": [{"id": 5, "name": "Region",
       "kind": "system", "category": "DETAIL_ITEMS", "types": [{"id": 6, "name": "R", "fillPattern": 4}]}]})",
     "families[0].types[0].fillPattern: id 4 is of kind line pattern, expected fill pattern"},
    {"line style whose pattern is a material",
     "{" + kUnits + R"(, "materials": [{"id": 4, "name": "M"}], "categories": [{"id": 5, "name": "Dashed",
       "parent": "LINES", "linePattern": 4}]})",
     "categories[0].linePattern: id 4 is of kind material, expected line pattern"},
    {"dash without a length",
     "{" + kUnits + R"(, "linePatterns": [{"id": 4, "name": "Dash", "segments": [{"kind": "dash"}]}]})",
     "linePatterns[0].segments[0].length: missing"},
    {"unknown segment kind",
     "{" + kUnits + R"(, "linePatterns": [{"id": 4, "name": "Dash", "segments": [{"kind": "wave"}]}]})",
     "linePatterns[0].segments[0].kind: unknown value \"wave\" (dash, space, dot)"},
    {"hatch lines without spacing",
     "{" + kUnits +
         R"(, "fillPatterns": [{"id": 4, "name": "Hatch", "grids": [{"angle": 45, "spacing": 0}]}]})",
     "fillPatterns[0].grids[0].spacing: must be positive"},
    {"no line weights", "{" + kUnits + R"(, "lineWeights": []})",
     "lineWeights: expected from 1 to 255 widths"},
    {"underlay of a 3D view",
     "{" + kUnits + R"(, "views": [{"id": 5, "name": "3D", "kind": "3d", "underlayLevel": 1}]})",
     "views[0].underlayLevel: only floor and ceiling plans have an underlay level"},
    {"sketch plane that is a wall",
     withElement(R"({"id": 10, "class": "wall"}, {"id": 11, "class": "modelCurve", "sketchPlane": 10,
       "curve": {"start": [0, 0, 0], "end": [1, 0, 0]}})"),
     "elements[1].sketchPlane: not a sketch plane"},
    {"unknown text alignment",
     withElement(
         R"({"id": 10, "class": "textNote", "text": "T", "width": 1, "height": 1, "verticalAlign": "up"})"),
     "elements[0].verticalAlign: unknown value \"up\" (top, middle, bottom)"},
    {"numbered alignment out of range",
     withElement(R"({"id": 10, "class": "textNote", "text": "T", "width": 1, "height": 1, "align": 3})"),
     "elements[0].align: must be from 0 to 2"},
    {"filled region without a boundary",
     withElement(R"({"id": 10, "class": "filledRegion", "boundary": []})"),
     "elements[0].boundary: a filled region needs a boundary loop"},
    {"filled region loop that does not close",
     withElement(R"({"id": 10, "class": "filledRegion", "boundary": [[{"start": [0, 0, 0], "end": [1, 0, 0]},
       {"start": [1, 0, 0], "end": [1, 1, 0]}]]})"),
     "elements[0].boundary[0]: the curves do not join into a closed loop"},
    {"filled region loop outside the first loop's plane",
     withElement(R"({"id": 10, "class": "filledRegion", "boundary": [
       [{"start": [0, 0, 0], "end": [4, 0, 0]}, {"start": [4, 0, 0], "end": [4, 4, 0]}, {"start": [4, 4, 0], "end": [0, 0, 0]}],
       [{"start": [1, 1, 1], "end": [2, 1, 1]}, {"start": [2, 1, 1], "end": [2, 2, 1]}, {"start": [2, 2, 1], "end": [1, 1, 1]}]]})"),
     "elements[0].boundary[1]: the loop leaves the plane of the first loop"},
    {"not an array", "{" + kUnits + R"(, "levels": {"id": 1}})",
     "levels: expected an array, found an object"},
    {"not JSON", "{\"version\": 1,", "line 1, column 15: the file ends before the document does"},

    // Sections of the wrong kind are refused, not skipped with what they hold.
    {"project given a number", "{" + kUnits + R"(, "project": 5})",
     "project: expected an object, found an integer"},
    {"project given a list", "{" + kUnits + R"(, "project": []})",
     "project: expected an object, found an array"},
    {"location given a list", "{" + kUnits + R"(, "project": {"location": [47.5, 7.6]}})",
     "project.location: expected an object, found an array"},
    {"base point given a number", "{" + kUnits + R"(, "project": {"basePoint": 0}})",
     "project.basePoint: expected an object, found an integer"},
    {"survey point given a list", "{" + kUnits + R"(, "project": {"surveyPoint": [0, 0, 260]}})",
     "project.surveyPoint: expected an object, found an array"},
    {"geometry item given a list", withElement(R"({"id": 10, "class": "wall", "geometry": [[0, 0]]})"),
     "elements[0].geometry[0]: expected an object, found an array"},

    // Links that come round to where they start.
    {"a group holding itself", withElement(R"({"id": 10, "class": "group", "members": [10]})"),
     "elements[0].members[0]: groups and assemblies would hold themselves (10 -> 10)"},
    {"two groups holding each other",
     withElement(
         R"({"id": 10, "class": "group", "members": [12, 11]}, {"id": 11, "class": "group", "members": [10]},
                 {"id": 12, "class": "wall"})"),
     "elements[0].members[1]: groups and assemblies would hold themselves (10 -> 11 -> 10)"},
    {"an assembly and a group holding each other",
     withElement(
         R"({"id": 10, "class": "assembly", "members": [11]}, {"id": 11, "class": "group", "members": [10]})"),
     "elements[0].members[0]: groups and assemblies would hold themselves (10 -> 11 -> 10)"},
    {"an opening hosting itself", withElement(R"({"id": 10, "class": "opening", "host": 10})"),
     "elements[0].host: the element would host itself (10 -> 10)"},
    {"a family instance hosting itself",
     withElement(R"({"id": 10, "class": "familyInstance", "type": 6, "host": 10})",
                 R"(, "families": [{"id": 5, "name": "F", "types": [{"id": 6, "name": "T"}]}])"),
     "elements[0].host: the element would host itself (10 -> 10)"},
    {"instances hosting each other through a third",
     withElement(R"({"id": 10, "class": "familyInstance", "type": 6, "host": 11},
                 {"id": 11, "class": "familyInstance", "type": 6, "host": 12},
                 {"id": 12, "class": "familyInstance", "type": 6, "host": 10})",
                 R"(, "families": [{"id": 5, "name": "F", "types": [{"id": 6, "name": "T"}]}])"),
     "elements[0].host: the element would host itself (10 -> 11 -> 12 -> 10)"},
    {"a super-instance chain that comes back",
     withElement(R"({"id": 10, "class": "familyInstance", "type": 6, "superInstance": 11},
                 {"id": 11, "class": "familyInstance", "type": 6, "superInstance": 10})",
                 R"(, "families": [{"id": 5, "name": "F", "types": [{"id": 6, "name": "T"}]}])"),
     "elements[0].superInstance: the instance would be nested in itself (10 -> 11 -> 10)"},

    // Lengths and coordinates out of range, refused where they are given.
    {"elevation beyond range", "{" + kUnits + R"(, "levels": [{"id": 1, "name": "L0", "elevation": 1e307}]})",
     "levels[0].elevation: 1e+307 m lies beyond 10000 km"},
    {"depth beyond range", withElement(R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion",
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1e307}]})"),
     "elements[0].geometry[0].depth: 1e+307 m lies beyond 10000 km"},
    {"depth below the shortest length",
     withElement(R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion",
       "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 5e-324}]})"),
     "elements[0].geometry[0].depth: 4.94066e-324 m is shorter than 0.001 mm"},
    {"profile point beyond range", withLoop("[[0, 0], [1, 0], [1, -2e7], [0, 0]]"),
     "elements[0].geometry[0].loops[0][2][1]: -2e+07 m lies beyond 10000 km"},
    {"millimetres beyond range", R"({"version": 1, "units": {"length": "mm"},
       "levels": [{"id": 1, "name": "L0", "elevation": 2e10}]})",
     "levels[0].elevation: 2e+10 mm lies beyond 10000 km"},
    {"site offset beyond range", "{" + kUnits + R"(, "project": {"location": {"eastOffset": 4e7}}})",
     "project.location.eastOffset: 4e+07 m lies beyond 10000 km"},
    {"length parameter beyond range",
     withElement(R"({"id": 10, "class": "wall", "parameters": {"FAMILY_HEIGHT_PARAM": -1.5e7}})"),
     "elements[0].parameters.FAMILY_HEIGHT_PARAM: -1.5e+07 m lies beyond 10000 km"},
};

// Each row must fail for its own reason, so apart from the fault under test its text should be
// acceptable. A text with two faults would tie the row to the order in which the reader makes its
// checks. To add a case, add a row to kRefusals; nothing here depends on the number or order of
// rows.
TEST(HvModelRefusals, EachNamesThePathAndTheReason) {
  for (const Refusal& r : kRefusals) {
    // The result tests false when the reader accepted the text, and otherwise gives access to the
    // error. It must be checked before use, because the lines below dereference it.
    const auto e = hvtest::refusalOf(r.file);
    if (!e) {
      // ADD_FAILURE records the failure without leaving the test, and continue skips the checks
      // that need an error. The remaining rows still run, so one pass shows every row that broke.
      // A fatal assertion would hide those after the first.
      ADD_FAILURE() << r.what << ": the file was read";
      continue;
    }
    // Converted once to UTF-8, so that it can be searched with std::string and printed by the
    // checks below.
    const std::string message = e->description().toUtf8();
    // Faults in the content carry this code, while a file that cannot be opened or is a folder
    // carries eFileOpenError, as the tests further down require. Callers can thus tell a bad model
    // from a bad path without reading the text.
    EXPECT_EQ(e->code(), eInvalidInput) << r.what;
    // Searching backwards from position 0 can match only at position 0, so this asks whether the
    // message begins with the file name. A name further along gives npos and fails.
    EXPECT_EQ(message.rfind("test.json: ", 0), 0u) << r.what << ": " << message;
    // Path and reason are matched as one string, so a right reason at the wrong place fails. This
    // matters for links that form a ring: group 10 has members [12, 11], where 12 is a wall and 11
    // holds 10 again. The message must therefore name members[1], not members[0], and spell out
    // the chain 10 -> 11 -> 10.
    EXPECT_NE(message.find(r.message), std::string::npos) << r.what << ": " << message;
  }
}

// Covers the step before any JSON is read: the error must carry the file code rather than
// eInvalidInput, and must still name the path.
TEST(HvModelRefusals, AFileThatCannotBeOpenedIsAFileError) {
  try {
    vkhvReadModelFile(L"/nonexistent/model.json");
    // Reached only if the call above returned normally. FAIL records a fatal failure and returns
    // from the test function; by default it does not throw, so the handler below does not swallow
    // it. An exception of another type passes the handler and is reported by the test framework as
    // a failure.
    FAIL() << "read a file that does not exist";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eFileOpenError);
    // Only the presence of the path is required. The wording around it is left open, unlike in the
    // folder test below.
    EXPECT_NE(e.description().toUtf8().find("/nonexistent/model.json"), std::string::npos);
  }
}

// A folder differs from a missing file because the path exists, and on Linux it can even be opened
// for reading, with the error coming only from the read. The test asks for the same code as a
// missing file, but with words that tell the user what the path really is.
TEST(HvModelRefusals, AFolderIsAFileErrorNamingIt) {
  // The temporary directory serves as the folder because it exists wherever the tests can write
  // files, so nothing has to be created or removed.
  const std::string folder = ::testing::TempDir();
  try {
    vkhvReadModelFile(VkString::fromUtf8(folder));
    FAIL() << "read a folder";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eFileOpenError);
    // The path must come back exactly as it was passed in, including a trailing separator if
    // TempDir returned one, directly followed by the reason. The message is printed on failure
    // because the comparison with npos alone would show only a position.
    EXPECT_NE(e.description().toUtf8().find(folder + ": it is a folder"), std::string::npos)
        << e.description().toUtf8();
  }
}

// Goes through a real file on disk and compares the whole message, where the table checks only its
// start and a substring. This shows that the full path given by the caller stands in front, and
// that nothing follows the reason.
TEST(HvModelRefusals, FileMessagesStartWithThePath) {
  // TempDir may already end in a separator, so the path can contain two in a row. That does no
  // harm to opening the file, and the comparison below uses this same string, so the reader must
  // not tidy the path in its message.
  const std::string path = ::testing::TempDir() + "/bad-model.json";
  // The stream is a temporary destroyed at the end of this statement, which flushes and closes the
  // file before it is read. Giving it a name would keep it open during the read, possibly with the
  // text still in its buffer. Opening truncates, so a file left by an earlier run is replaced.
  std::ofstream(path) << withElement(R"({"id": 10, "class": "wall", "type": 99})");
  try {
    vkhvReadModelFile(VkString::fromUtf8(path));
    FAIL() << "read a bad file";
  } catch (const VkError& e) {
    // Type 99 is declared nowhere, since the text has no families section, so the reference at
    // elements[0].type cannot be resolved. The table has a row with the same element; only the
    // name in front differs, the path here and test.json there.
    EXPECT_EQ(e.description().toUtf8(), path + ": elements[0].type: no type has id 99");
  }
}

}  // namespace
