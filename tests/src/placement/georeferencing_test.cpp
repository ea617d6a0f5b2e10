/*
 * Runs the export's setup on small projects and checks how their shared coordinates are written:
 * as a map conversion to a projected system, or as the origin of the world coordinate system. A
 * test builds a GeoRun with a file version and an EPSG code, may set more options, and then calls
 * setUp; options have to be in place before that call, and the instances are looked up after it.
 * The usual project lies 1000 m east, 2000 m north and 260 m up, so the same figures return in
 * several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "ifc/category_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// A project whose survey and base points lie 1000 m east and 2000 m north
// (at 30 degrees to true north) and 260 m up in the shared coordinates.
std::string placedProject(const std::string& more = "") {
  // The argument more is pasted inside the location object, behind the angle, so it must begin
  // with a comma.
  return modelText(R"(, "project": {"displayUnits": {"length": "meters"},
        "location": {"placeName": "Basel", "eastOffset": 1000, "northOffset": 2000, "elevation": 260, "angle": 30)" +
                   more + R"(},
        "basePoint": {"position": [0, 0, 0]}, "surveyPoint": {"position": [0, 0, 0]}})");
}

class GeoRun : public StructureRun {
 public:
  // Stores the two options but leaves setUp to the test, which can therefore still change
  // m_ProjOrigin or the map unit first.
  GeoRun(int fileVersion, const wchar_t* epsg, const std::string& model = placedProject())
      : StructureRun(model) {
    options().m_FileVersion = fileVersion;
    options().m_GeoRefEPSGCode = epsg;
  }
  VkDAIObjectId crs() const { return only("IfcProjectedCRS"); }
  VkDAIObjectId conversion() const { return only("IfcMapConversion"); }
  // Follows the model context to its world coordinate system and on to the location point. This is
  // where the offsets appear when no map conversion carries them.
  VkArray<double> worldOrigin() const {
    return coordinates(ref(ref(findNamedInstance(VkString()), "WorldCoordinateSystem"), "Location"));
  }
};

TEST(Georeferencing, AnEpsgCodeTiesTheModelContextToItsProjectedSystem) {
  GeoRun run(10, L"31467");
  run.options().m_ProjOrigin = 2;
  run.setUp();
  ASSERT_FALSE(run.crs().isNull());
  EXPECT_EQ(run.text(run.crs(), "Name"), "EPSG:31467");
  const VkDAIObjectId unit = run.ref(run.crs(), "MapUnit");
  EXPECT_EQ(run.text(unit, "Name"), "METRE");
  // A unit without a prefix is the plain metre, so the offsets below are written as 1000, 2000 and
  // 260 without a factor.
  EXPECT_FALSE(run.isSet(unit, "Prefix"));
  EXPECT_EQ(run.ref(run.conversion(), "SourceCRS"), findNamedInstance(VkString()));
  EXPECT_EQ(run.ref(run.conversion(), "TargetCRS"), run.crs());
  EXPECT_NEAR(run.real(run.conversion(), "Eastings"), 1000.0, 1e-9);
  EXPECT_NEAR(run.real(run.conversion(), "Northings"), 2000.0, 1e-9);
  EXPECT_NEAR(run.real(run.conversion(), "OrthogonalHeight"), 260.0, 1e-9);
  // The project gives no scale, and the attribute is then left unset instead of being written as
  // 1.
  EXPECT_FALSE(run.isSet(run.conversion(), "Scale"));
  // The map conversion carries the origin, so the world coordinate system stays at the global origin.
  EXPECT_EQ(run.ref(run.ref(findNamedInstance(VkString()), "WorldCoordinateSystem"), "Location"),
            getGlobalOrigin());
}

// Apart from the file version the options are those of the test above. The schema has no entities
// for a map conversion, so the offsets move to the world origin and are not lost.
TEST(Georeferencing, IsNotWrittenBeforeIfc4) {
  GeoRun run(4, L"31467");
  run.options().m_ProjOrigin = 2;
  run.setUp();
  EXPECT_TRUE(run.instances("IfcProjectedCRS").isEmpty());
  EXPECT_TRUE(run.instances("IfcMapConversion").isEmpty());
  EXPECT_EQ(run.worldOrigin(), VkArray<double>({1000.0, 2000.0, 260.0}));
}

TEST(Georeferencing, WithoutACodeTheWorldCoordinateSystemCarriesTheOrigin) {
  GeoRun run(10, L"");
  run.options().m_ProjOrigin = 2;
  run.setUp();
  EXPECT_TRUE(run.instances("IfcMapConversion").isEmpty());
  EXPECT_EQ(run.worldOrigin(), VkArray<double>({1000.0, 2000.0, 260.0}));
}

struct NameCase {
  const wchar_t* option;
  const char* name;
};

class CrsNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CrsNameTest, DigitsBecomeAnEpsgNameAndOtherNamesStay) {
  GeoRun run(10, GetParam().option);
  run.setUp();
  EXPECT_EQ(run.text(run.crs(), "Name"), GetParam().name);
}

// The option is treated differently from the authority text of a site: epsg:31467 keeps its lower
// case here. Only a text of nothing but digits gets the prefix, and 0031467 loses its zeros on the
// way. The eleven digits of 12345678901 are too many for a code and stay as a plain name.
INSTANTIATE_TEST_SUITE_P(Names, CrsNameTest,
                         ::testing::Values(NameCase{L"epsg:31467", "epsg:31467"},
                                           NameCase{L"ETRS89 / UTM 32N", "ETRS89 / UTM 32N"},
                                           NameCase{L"0031467", "EPSG:31467"},
                                           NameCase{L"12345678901", "12345678901"}));

struct MapUnitCase {
  const wchar_t* unitText;
  const char* entity;
  const char* name;
  const char* prefix;
  double eastings;
};

class MapUnitTest : public ::testing::TestWithParam<MapUnitCase> {};

// The project is the same in each case, 1000 m east; only the unit in which that distance is
// written changes, so unit and figure must agree.
TEST_P(MapUnitTest, TheOffsetsAreGivenInTheMapUnit) {
  const MapUnitCase& c = GetParam();
  GeoRun run(10, L"25832");
  run.options().m_ProjOrigin = 2;
  run.options().m_GeoRefMapUnit = c.unitText;
  run.setUp();
  const VkDAIObjectId unit = run.ref(run.crs(), "MapUnit");
  EXPECT_EQ(run.entityName(unit), c.entity);
  EXPECT_EQ(run.text(unit, "Name"), c.name);
  // The expected prefix is empty for the plain metre and also for foot and inch, whose entity
  // IfcConversionBasedUnit has no such attribute. The helper must answer with an empty text in
  // both situations.
  EXPECT_EQ(run.text(unit, "Prefix"), c.prefix);
  EXPECT_NEAR(run.real(run.conversion(), "Eastings"), c.eastings, 1e-6);
}

// 1000 m are 1e6 mm, 1 km, about 3280.84 ft and about 39370.08 in. British and American spellings
// and the plural are accepted. US survey foot is not taken as a unit: the metre is written
// instead, and the offset stays at 1000, so the pair is still consistent.
INSTANTIATE_TEST_SUITE_P(
    Units, MapUnitTest,
    ::testing::Values(MapUnitCase{L"Millimetre", "IfcSIUnit", "METRE", "MILLI", 1e6},
                      MapUnitCase{L"METRE", "IfcSIUnit", "METRE", "", 1000.0},
                      MapUnitCase{L"Kilometers", "IfcSIUnit", "METRE", "KILO", 1.0},
                      MapUnitCase{L"Meters", "IfcSIUnit", "METRE", "", 1000.0},
                      MapUnitCase{L"foot", "IfcConversionBasedUnit", "foot", "", 1000.0 / 0.3048},
                      MapUnitCase{L"inch", "IfcConversionBasedUnit", "inch", "", 1000.0 / 0.0254},
                      MapUnitCase{L"US survey foot", "IfcSIUnit", "METRE", "", 1000.0}));

TEST(Georeferencing, TheProjectInformationGivesScaleZoneAndOrientation) {
  GeoRun withTexts(
      10, L"31467",
      modelText(R"(, "parameters": [{"id": 90, "name": "ProjectGlobalPositioning.Scale", "storage": "double"},
                                  {"id": 92, "name": "ProjectGlobalPositioning.CRSMapZone", "storage": "text"}],
      "project": {"location": {"eastOffset": 0, "angle": 30}, "basePoint": {"position": [0, 0, 0]},
                  "surveyPoint": {"position": [0, 0, 0]},
                  "parameters": {"ProjectGlobalPositioning.Scale": 0.9996,
                                 "ProjectGlobalPositioning.CRSMapZone": "3"}})"));
  withTexts.options().m_ProjOrigin = 3;
  withTexts.setUp();
  // The offsets are 0 here, so the test looks only at what the project parameters and the angle
  // add: the scale 0.9996 goes into the conversion and the zone into the projected system.
  EXPECT_DOUBLE_EQ(withTexts.real(withTexts.conversion(), "Scale"), 0.9996);
  EXPECT_EQ(withTexts.text(withTexts.crs(), "MapZone"), "3");
  // The base point's angle turns the model by -30 degrees: the map's x axis.
  EXPECT_NEAR(withTexts.real(withTexts.conversion(), "XAxisAbscissa"), std::cos(std::numbers::pi / 6), 1e-12);
  // The sine of 30 degrees is 0.5 and its cosine about 0.866, so both values together form a unit
  // vector that points 30 degrees to the left of the map's east.
  EXPECT_NEAR(withTexts.real(withTexts.conversion(), "XAxisOrdinate"), 0.5, 1e-12);
}

TEST(Georeferencing, WithoutTheOptionTheSiteDefinitionNamesTheSystem) {
  // In a raw string the backslash before a quote stays in the text. The JSON reader removes it, so
  // the XML gets a plain quote around Metre.
  const std::string definition =
      R"(, "coordinateSystem": "<Dictionary><ProjectedCoordinateSystem><Name>ETRS89 / UTM 32N</Name><Description>UTM 32</Description><Authority>EPSG:25832</Authority><Axis uom=\"Metre\"/></ProjectedCoordinateSystem></Dictionary>")";
  GeoRun run(10, L"", placedProject(definition));
  run.setUp();
  // The code from Authority becomes the name. The definition's own Name, ETRS89 / UTM 32N, does
  // not appear in this attribute.
  EXPECT_EQ(run.text(run.crs(), "Name"), "EPSG:25832");
  EXPECT_EQ(run.text(run.crs(), "Description"), "UTM 32");
  EXPECT_EQ(run.text(run.ref(run.crs(), "MapUnit"), "Name"), "METRE");

  // The authority is a good code, but the definition has no Name. That is enough for no projected
  // system to be written, so the code alone does not stand in for the name.
  const std::string unnamed =
      R"(, "coordinateSystem": "<D><ProjectedCoordinateSystem><Authority>EPSG:25832</Authority></ProjectedCoordinateSystem></D>")";
  GeoRun none(10, L"", placedProject(unnamed));
  none.setUp();
  EXPECT_TRUE(none.instances("IfcProjectedCRS").isEmpty());
}

}  // namespace
