// Coverings and zones: ceilings, elements mapped to IfcCovering, insulation
// and linings become IfcCovering with the predefined type handed in, else
// the one of their category, else NOTDEFINED; zones group the spaces of
// their rooms and are left out when none of them became a space.

#include <gtest/gtest.h>

#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

// The covering cases run under both versions, so each expectation in their table has to hold for
// IFC2X3 and IFC4 alike.
constexpr int kIfc2x3 = 3;
constexpr int kIfc4DesignTransfer = 10;

// The origin carries only z0; x and y go into the loop as absolute values, and the loop repeats
// its first point to close. box(0, 0, 2.6, 4, 3, 2.62) gives an origin at z 2.6, a loop from (0,
// 0) to (4, 3) and a depth of 0.02.
std::string box(double x0, double y0, double z0, double x1, double y1, double z1) {
  // snprintf cuts off what does not fit and the JSON would then end in the middle, so a longer
  // format needs a larger buffer.
  char text[256];
  // %g prints six significant digits, which drops the rounding noise of z1 - z0: 2.62 - 2.6 is
  // written as 0.02.
  std::snprintf(
      text, sizeof text,
      R"({"kind": "extrusion", "origin": [0, 0, %g], "loops": [[[%g, %g], [%g, %g], [%g, %g], [%g, %g], [%g, %g]]], "depth": %g})",
      z0, x0, y0, x1, y0, x1, y1, x0, y1, x0, y0, z1 - z0);
  return text;
}

// Types 121, 123 and 125 bring their own geometry, so their instances need none, while the ceiling
// and duct types have none and their elements carry it. The three differ in category, which is
// what decides the predefined type when the mapping names only the class.
const std::string kFamilies =
    R"({"id": 110, "name": "Compound Ceiling", "kind": "system", "category": "CEILINGS", "types": [
        {"id": 111, "name": "Board 20", "layers": [{"function": "finish1", "width": 0.02, "material": 1}]}]},
      {"id": 120, "name": "Board", "category": "GENERIC_MODELS", "types": [
        {"id": 121, "name": "Larch", "material": 1, "geometry": [)" +
    box(0, 0, 0, 2, 0.02, 1) + R"(]}]},
      {"id": 122, "name": "Tile", "category": "FLOORS", "types": [
        {"id": 123, "name": "Tile 10", "material": 1, "geometry": [)" +
    box(0, 0, 0, 2, 1, 0.01) + R"(]}]},
      {"id": 124, "name": "Shingle", "category": "ROOFS", "types": [
        {"id": 125, "name": "Shingle 20", "material": 1, "geometry": [)" +
    box(0, 0, 0, 2, 1, 0.02) + R"(]}]},
      {"id": 126, "name": "Duct", "kind": "system", "category": "DUCT_CURVES", "types": [{"id": 127, "name": "Round"}]})";

// The mapping is a class name, optionally followed by a dot and a predefined type, as in
// IfcCovering.CLADDING. The instance has no geometry of its own: its body has to come from the
// type.
std::string mappedInstance(int id, int type, const char* mapping) {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "familyInstance", "type": )" +
         std::to_string(type) + R"(, "level": 30, "parameters": {"IFC_EXPORT_ELEMENT_AS": ")" + mapping +
         R"("}})";
}

// The covering of the element (by its GlobalId's source: one covering per case).
TEST(CoveringExport, ThePredefinedTypeIsTheMappedOneElseTheCategorysElseNotDefined) {
  // The larch board appears twice to separate the two sources: with CLADDING in the mapping it
  // takes that, with the bare class it ends at NOTDEFINED, because GENERIC_MODELS stands for no
  // kind of covering, unlike FLOORS and ROOFS.
  const struct {
    const char* what;
    std::string element;
    const char* predefinedType;
  } cases[] = {
      {"a ceiling",
       R"({"id": 1000, "class": "ceiling", "type": 111, "level": 30, "geometry": [)" +
           box(0, 0, 2.6, 4, 3, 2.62) + "]}",
       "CEILING"},
      {"a generic board mapped to a cladding", mappedInstance(1000, 121, "IfcCovering.CLADDING"), "CLADDING"},
      {"a floor finish mapped to a covering", mappedInstance(1000, 123, "IfcCovering"), "FLOORING"},
      {"a roofing mapped to a covering", mappedInstance(1000, 125, "IfcCovering"), "ROOFING"},
      {"a generic board mapped to a covering", mappedInstance(1000, 121, "IfcCovering"), "NOTDEFINED"},
  };
  for (const auto& c : cases) {
    for (const int fileVersion : {kIfc2x3, kIfc4DesignTransfer}) {
      SCOPED_TRACE(std::string(c.what) + ", FileVersion " + std::to_string(fileVersion));
      HostExporterRun run(c.element, fileVersion, kFamilies);
      run.run();
      const VkDAIObjectId covering = run.only("IfcCovering");
      // The queries below need a real object. A failed ASSERT leaves the whole test, so the
      // remaining cases and versions are then not run.
      ASSERT_FALSE(covering.isNull());
      EXPECT_EQ(run.kind(covering, "PredefinedType"), c.predefinedType);
      EXPECT_FALSE(run.representation(covering, "Body").isNull());
      EXPECT_TRUE(run.isContainedInStorey(covering));
      const VkArray<VkDAIObjectId> types = run.typesOf(covering);
      ASSERT_EQ(types.size(), 1u);
      EXPECT_EQ(run.entityName(types[0]), "IfcCoveringType");
      // The type object has to agree with its covering, so both are held against the same
      // expectation.
      EXPECT_EQ(run.text(types[0], "PredefinedType"), c.predefinedType);
    }
  }
}

// The wrappings are exported together with their host duct, because they refer to it by id 1000.
TEST(CoveringExport, InsulationAndLiningsHaveNoTypeAndAnExcludedCoveringNothing) {
  const std::string duct = R"({"id": 1000, "class": "duct", "type": 127, "level": 30, "geometry": [)" +
                           box(0, 0, 2, 4, 0.3, 2.3) + "]}";
  // The box is the duct's grown by the thickness on every side: 0 to 4 becomes -0.05 to 4.05, and
  // 2 to 2.3 becomes 1.95 to 2.35.
  const auto wrapping = [](const char* cls, int id) {
    return std::string(R"({"id": )") + std::to_string(id) + R"(, "class": ")" + cls +
           R"(", "host": 1000, "thickness": 0.05, "level": 30, "geometry": [)" +
           box(-0.05, -0.05, 1.95, 4.05, 0.35, 2.35) + "]}";
  };
  for (const auto& [cls, predefinedType] :
       {std::pair{"ductInsulation", "INSULATION"}, std::pair{"ductLining", "WRAPPING"}}) {
    SCOPED_TRACE(cls);
    HostExporterRun run(duct + ", " + wrapping(cls, 1001), kIfc4DesignTransfer, kFamilies);
    run.run();
    const VkDAIObjectId covering = run.only("IfcCovering");
    ASSERT_FALSE(covering.isNull());
    EXPECT_EQ(run.text(covering, "PredefinedType"), predefinedType);
    EXPECT_TRUE(run.typesOf(covering).isEmpty());
    // An empty typesOf() only shows that the covering is not linked to a type; the count also
    // rules out a type object written without a link.
    EXPECT_EQ(run.count("IfcCoveringType"), 0u);
  }
  HostExporterRun excluded(R"({"id": 1000, "class": "ceiling", "type": 111, "level": 30, "geometry": [)" +
                               box(0, 0, 2.6, 4, 3, 2.62) + "]}",
                           kIfc4DesignTransfer, kFamilies);
  // The list has to be filled before run(). The ceiling is the one that yields a covering and a
  // type in the test above, so the two zeros come from the exclusion.
  excluded.options().m_ExcludeList = {L"IfcCovering"};
  excluded.run();
  EXPECT_EQ(excluded.count("IfcCovering"), 0u);
  EXPECT_EQ(excluded.count("IfcCoveringType"), 0u);
}

// A square of 3 by 3 starting at x, its four segments running end to start back to the first
// corner. The upper level is the room's own level, so the offset of 2.5 is the whole height. Rooms
// at 0, 4 and 8 leave a gap of 1 between them.
std::string room(int id, double x) {
  char text[768];
  std::snprintf(text, sizeof text,
                R"({"id": %d, "class": "room", "name": "Room %d", "level": 30,
      "parameters": {"ROOM_UPPER_LEVEL": 30, "ROOM_UPPER_OFFSET": 2.5},
      "boundary": [[{"start": [%g, 0, 0], "end": [%g, 0, 0]}, {"start": [%g, 0, 0], "end": [%g, 3, 0]},
                    {"start": [%g, 3, 0], "end": [%g, 3, 0]}, {"start": [%g, 3, 0], "end": [%g, 0, 0]}]]})",
                id, id, x, x + 3, x + 3, x + 3, x + 3, x, x, x);
  return text;
}

// Day lists three rooms but can group only two, as room 2003 is unplaced; Store lists nothing but
// that room and so has no space at all. Room 2002 belongs to no zone and must not turn up among
// the members.
TEST(ZoneExport, AZoneGroupsTheSpacesOfItsRoomsAndAZoneWithoutSpacesIsLeftOut) {
  const std::string rooms =
      room(2000, 0) + ", " + room(2001, 4) + ", " + room(2002, 8) + ", " +
      R"({"id": 2003, "class": "room", "name": "Unplaced", "level": 30, "unplaced": true})";
  const std::string zones =
      R"({"id": 2100, "class": "zone", "name": "Day", "spaces": [2000, 2001, 2003]},
         {"id": 2101, "class": "zone", "name": "Store", "spaces": [2003]})";
  HostExporterRun run(rooms + ", " + zones, kIfc4DesignTransfer);
  run.run();
  const VkDAIObjectId zone = run.only("IfcZone");
  ASSERT_FALSE(zone.isNull()) << "the zone without spaces is not written";
  EXPECT_EQ(run.text(zone, "Name").find("Day") != std::string::npos, true) << run.text(zone, "Name");
  const VkDAIObjectId assignment = run.only("IfcRelAssignsToGroup");
  ASSERT_FALSE(assignment.isNull());
  EXPECT_EQ(run.ref(assignment, "RelatingGroup"), zone);
  const VkArray<VkDAIObjectId> members = run.refs(assignment, "RelatedObjects");
  ASSERT_EQ(members.size(), 2u);
  for (const VkDAIObjectId& member : members) EXPECT_EQ(run.entityName(member), "IfcSpace");

  // The same GlobalIds in a second run, and none for an excluded zone.
  HostExporterRun again(rooms + ", " + zones, kIfc4DesignTransfer);
  again.run();
  EXPECT_EQ(again.text(again.only("IfcRelAssignsToGroup"), "GlobalId"), run.text(assignment, "GlobalId"));
  HostExporterRun excluded(rooms + ", " + zones, kIfc4DesignTransfer);
  excluded.options().m_ExcludeList = {L"IfcZone"};
  excluded.run();
  EXPECT_EQ(excluded.count("IfcZone"), 0u);
  // The relationship has to go with the zone, since it would have no group left to refer to.
  EXPECT_EQ(excluded.count("IfcRelAssignsToGroup"), 0u);
}

}  // namespace
