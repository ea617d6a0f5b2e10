/*
 * Builds JSON models of stairs for the exporter tests and reads the result of the export back. The
 * element builders return bare JSON objects, which callers join with commas; stairModel sets them
 * into a model whose levels, materials and types they refer to by fixed ids. A StairRun takes
 * either such elements or a whole model text. Once run() has written the export, its query methods
 * follow the aggregation, containment and placement references of the written instances.
 */
#include "src/exporters/stair_model.h"

#include "ifc/element_instance_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {

namespace {

// std::to_string writes six decimals, enough for the figures used here: 0.1875 becomes 0.187500.
// Anything finer than a millionth of a metre would be lost.
std::string number(double value) {
  return std::to_string(value);
}

// The origin is the corner with the smallest coordinates. The loop repeats its first point to
// close, and dz becomes the depth of the extrusion.
std::string box(double x, double y, double z, double dx, double dy, double dz) {
  return R"({"kind": "extrusion", "origin": [)" + number(x) + ", " + number(y) + ", " + number(z) +
         R"(], "loops": [[[0, 0], [)" + number(dx) + ", 0], [" + number(dx) + ", " + number(dy) + "], [0, " +
         number(dy) + R"(], [0, 0]]], "depth": )" + number(dz) + "}";
}

// Eight steps of 0.1875 by 0.25 m rising along the plane's u axis, 1 m deep.
std::string flight(const std::string& origin, const std::string& uAxis) {
  std::string loop = "[[0, 0]";
  // Each step adds the top of its riser and the end of its tread: i = 1 gives (0, 0.1875) and
  // (0.25, 0.1875), and i = 8 ends at (2, 1.5).
  for (int i = 1; i <= 8; ++i) {
    loop += ", [" + number((i - 1) * 0.25) + ", " + number(i * 0.1875) + "], [" + number(i * 0.25) + ", " +
            number(i * 0.1875) + "]";
  }
  // Closes the outline along the underside: down 0.2 m at the upper end, sloping back to (0.3, 0),
  // then along the floor to the start.
  loop += ", [2, 1.3], [0.3, 0], [0, 0]]";
  return R"({"kind": "extrusion", "origin": )" + origin + R"(, "xAxis": )" + uAxis +
         R"(, "yAxis": [0, 0, 1], "loops": [)" + loop + R"(], "depth": 1})";
}

// The figures fit the outline made by flight(): 8 risers of 0.1875 m reach the top at 1.5. The run
// always belongs to stair 3000, so it is of use only next to that element. An empty geometry text
// gives an empty list, a run without body.
std::string run(int id, const std::string& baseLine, const std::string& geometry) {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "stairsRun", "name": "Run", "stairs": 3000,
      "level": 3800, "bottom": 0, "top": 1.5, "width": 1, "topRiser": 8, "runKind": "straight",
      "baseLines": [)" +
         baseLine + R"(], "parameters": {"STAIRS_RUN_ACTUAL_NUMBER_OF_RISERS": 8,
      "STAIRS_RUN_ACTUAL_NUMBER_OF_TREADS": 7}, "geometry": [)" +
         geometry + "]}";
}

}  // namespace

// Takes a comma-separated list of objects. The text begins with a comma because it continues the
// object that modelText opens. The ramp tests insert their family right behind the opening of the
// families list, so its exact spelling must stay and the list must not become empty. The Roof at 9
// m is no building storey and serves as an upper limit for stairs over several storeys.
std::string stairModel(const std::string& elements) {
  return modelText(R"(,
    "materials": [{"id": 3900, "name": "Concrete"}, {"id": 3901, "name": "Steel"}],
    "levels": [{"id": 3800, "name": "Level 0", "elevation": 0}, {"id": 3801, "name": "Level 1", "elevation": 3},
               {"id": 3802, "name": "Level 2", "elevation": 6},
               {"id": 3803, "name": "Roof", "elevation": 9, "buildingStorey": false}],
    "families": [
      {"id": 3850, "name": "Stringer", "kind": "system", "category": "STAIRS_SUPPORTS",
       "types": [{"id": 3851, "name": "Closed Stringer"}]},
      {"id": 3852, "name": "Rail Post", "category": "RAILING_SUPPORTS",
       "types": [{"id": 3853, "name": "Post", "geometry": [)" +
                   box(-0.02, -0.02, 0, 0.04, 0.04, 0.9) + R"(]}]},
      {"id": 3854, "name": "Block", "category": "GENERIC_MODELS",
       "types": [{"id": 3855, "name": "Block", "geometry": [)" +
                   box(0, 0, 0, 1, 2, 1) + R"(]}]}],
    "elements": [)" +
                   elements + "]");
}

// A half-turn stair 3 m high: the first run climbs along +y to 1.5 m, the landing lies behind it
// with its top at 1.5 m, and the second run returns along -y to 3 m. The fields are appended after
// the parameters object, so they must start with a comma. With firstRunWithoutGeometry the first
// run stays in the model and loses only its body.
std::string componentStair(const std::string& fields, bool firstRunWithoutGeometry) {
  // A level base line along y. The order of y0 and y1 gives the direction of climb: 0 to 2 for the
  // first run, 2 to 0 for the second.
  const auto line = [](double y0, double y1, double x, double z) {
    return R"({"start": [)" + number(x) + ", " + number(y0) + ", " + number(z) + R"(], "end": [)" +
           number(x) + ", " + number(y1) + ", " + number(z) + "]}";
  };
  return R"({"id": 3000, "class": "stairs", "name": "S", "level": 3800, "risers": 16, "riserHeight": 0.1875,
      "treadDepth": 0.25, "parameters": {"STAIRS_BASE_LEVEL": 3800, "STAIRS_TOP_LEVEL": 3801})" +
         fields + "}, " +
         run(3001, line(0, 2, 0.5, 0), firstRunWithoutGeometry ? "" : flight("[0, 0, 0]", "[0, 1, 0]")) +
         R"(, {"id": 3002, "class": "stairsLanding", "name": "Landing", "stairs": 3000, "level": 3800,
      "bottom": 1.5, "top": 1.5, "geometry": [)" +
         box(0, 2, 1.3, 2.2, 1.2, 0.2) + "]}, " +
         run(3003, line(2, 0, 1.7, 1.5), flight("[2.2, 2, 1.5]", "[0, -1, 0]")) +
         R"(, {"id": 3004, "class": "stairsSupport", "name": "Stringer", "stairs": 3000, "level": 3800,
      "type": 3851, "geometry": [{"kind": "extrusion", "origin": [-0.05, 0, 0], "xAxis": [0, 1, 0],
      "yAxis": [0, 0, 1], "loops": [[[0, 0], [2, 1.5], [2, 1.8], [0, 0.3], [0, 0]]], "depth": 0.05}]})";
}

// Refers to stair 3000, so it has to be used together with componentStair. The top rail names the
// railing it belongs to and the two posts that support it; the paths rise 1.5 m over 2 m, as the
// first flight does.
std::string stairRailing() {
  return R"({"id": 3010, "class": "railing", "name": "S Railing", "stairs": 3000, "level": 3800,
      "material": 3901, "geometry": [{"kind": "sweep", "profile": [[[-0.02, -0.02], [0.02, -0.02], [0.02, 0.02],
      [-0.02, 0.02], [-0.02, -0.02]]], "path": [[0.05, 0, 0.9], [0.05, 2, 2.4]]}]},
    {"id": 3011, "class": "continuousRail", "name": "Top Rail", "railing": 3010, "level": 3800,
      "material": 3901, "supports": [3012, 3013], "geometry": [{"kind": "sweep", "profile": [[[-0.025, -0.025],
      [0.025, -0.025], [0.025, 0.025], [-0.025, 0.025], [-0.025, -0.025]]], "path": [[0.05, 0, 1.0], [0.05, 2, 2.5]]}]},
    {"id": 3012, "class": "familyInstance", "name": "Post", "type": 3853, "level": 3800, "origin": [0.05, 0.1, 0.2]},
    {"id": 3013, "class": "familyInstance", "name": "Post", "type": 3853, "level": 3800, "origin": [0.05, 1.9, 1.5]})";
}

// Unlike the fields of componentStair, these parameters go inside the parameters object and are
// passed without a leading comma, which is added here when there are any. The body is only 1.5 m
// high; the distance between copies comes from the two levels, 3 m apart.
std::string sketchedStair(const std::string& parameters) {
  return R"({"id": 3020, "class": "sketchedStairs", "name": "Escape Stair", "level": 3800, "material": 3900,
      "parameters": {"STAIRS_BASE_LEVEL": 3800, "STAIRS_TOP_LEVEL": 3801)" +
         (parameters.empty() ? "" : ", " + parameters) + R"(}, "geometry": [)" +
         flight("[5, 0, 0]", "[0, 1, 0]") + "]}";
}

// The element has no geometry of its own and takes the 1 by 2 by 1 m block of type 3855.
std::string stairMappedInstance(const std::string& exportAs) {
  return R"({"id": 3040, "class": "familyInstance", "name": "Block Stair", "type": 3855, "level": 3800,
      "origin": [10, 0, 0], "parameters": {"IFC_EXPORT_ELEMENT_AS": ")" +
         exportAs + R"("}})";
}

// Wraps bare elements into the stair model; a caller with a complete text passes a WholeModel
// instead, as the ramp tests do after adding their family.
StairRun::StairRun(const std::string& elements, int fileVersion)
    : StairRun(WholeModel{stairModel(elements)}, fileVersion) {}

StairRun::StairRun(const WholeModel& model, int fileVersion) : HostExporterRun(model, fileVersion) {}

// Returns the parts of the first aggregation whose RelatingObject is the container, in their
// written order. Further aggregations of the same container would not be seen.
VkArray<VkDAIObjectId> StairRun::partsOf(const VkDAIObjectId& container) const {
  for (const VkDAIObjectId& relation : instances("IfcRelAggregates"))
    if (ref(relation, "RelatingObject") == container) return refs(relation, "RelatedObjects");
  return {};
}

// Finds only products that a containment relation lists directly. For a part of a stair it returns
// an empty text, which the tests use to show that parts are not contained a second time.
std::string StairRun::storeyOf(const VkDAIObjectId& product) const {
  for (const VkDAIObjectId& relation : instances("IfcRelContainedInSpatialStructure")) {
    for (const VkDAIObjectId& element : refs(relation, "RelatedElements"))
      if (element == product) return text(ref(relation, "RelatingStructure"), "Name");
  }
  return {};
}

// Adds up the z of the placement and of those it is relative to, until one has no parent.
// Rotations are ignored, so the sum is the true height only while no parent placement is tilted. A
// part at 0 in a container at 3000 gives 3000.
double StairRun::absoluteZ(const VkDAIObjectId& product) const {
  double z = 0.0;
  for (VkDAIObjectId placement = ref(product, "ObjectPlacement"); !placement.isNull();
       placement = ref(placement, "PlacementRelTo")) {
    const VkArray<double> origin = coordinates(ref(ref(placement, "RelativePlacement"), "Location"));
    // A location without a third coordinate adds nothing.
    if (origin.size() > 2) z += origin[2];
  }
  return z;
}

int StairRun::integer(const VkDAIObjectId& id, const char* attribute) const {
  // Stays -1 unless getValue sets it, a number that no riser or tread count can have.
  int value = -1;
  open(id)->getAttr(attribute).getValue(value);
  return value;
}

VkDAIObjectId StairRun::registeredInstanceOf(VkHvHandle element) const {
  // The registry is asked by the id of the source element, not of a written instance. The cast is
  // there because this method is const while the lookup calls database() on a non-const run.
  return getExportedElementRegistry().find(
      const_cast<StairRun*>(this)->database().getObjectId(element, false));
}

}  // namespace WQ_IFCEXPORT::testing
