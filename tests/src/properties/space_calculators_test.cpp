// The floor area of an area of a gross-building scheme, from its extrusion
// or a parameter, and the storey the sets of a room are related to.

#include <gtest/gtest.h>

#include <optional>

#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "properties/property_calculators.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Areas 60 (gross scheme) and 61 (rentable scheme), a room 62 of no scheme
// and a room 63 with a floor-area parameter; level 21 is no storey, and so
// belongs to the storey of level 20.
const std::string kAreas = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [{"id": 1, "name": "GrossFloorArea", "storage": "double", "spec": "area"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}, {"id": 21, "name": "Mezzanine", "elevation": 1.5, "buildingStorey": false}],
  "elements": [
    {"id": 50, "class": "areaScheme", "name": "Gross Building", "areaSpaceType": "grossBuilding"},
    {"id": 51, "class": "areaScheme", "name": "Rentable", "areaSpaceType": "rentable"},
    {"id": 60, "class": "room", "name": "A", "number": "1", "level": 20, "areaScheme": 50},
    {"id": 61, "class": "room", "name": "B", "number": "2", "level": 20, "areaScheme": 51},
    {"id": 62, "class": "room", "name": "C", "number": "3", "level": 21},
    {"id": 63, "class": "room", "name": "D", "number": "4", "level": 21, "parameters": {"GrossFloorArea": 12}}])";

TEST(SpaceCalculators, FloorAreaOfAGrossAreaAndTheStoreyOfARoom) {
  PropertyExport run(kAreas, [](IfcProperties& o) { o.m_FileVersion = 4; });
  IFCExtrusionCreationData extrusion;
  extrusion.setScaledArea(20.0);
  struct Case {
    long long id;
    const char* what;
    std::optional<double> area;
    bool storey;
  };
  const Case cases[] = {
      {60, "an area of a gross-building scheme: its extrusion's area", 20.0, true},
      {61, "an area of a rentable scheme", std::nullopt, true},
      {62, "a room of no scheme, on a level within a storey", std::nullopt, true},
      {63, "a floor-area parameter", 12.0, true},
      {50, "an area scheme is no room", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const VkHvElementPtr element = run.run().database().getObjectId(c.id, false).openAs<VkHvElement>();
    ASSERT_TRUE(element) << c.what;
    const ParameterName name(L"GrossFloorArea"), override(L"Qto_Test.GrossFloorArea");
    CalculationRequest request(name, override);
    request.file = &run.model();
    request.element = element.get();
    request.extrusion = &extrusion;
    const std::optional<CalculatedValue> value = SpaceLevelAreaCalculator::getInstance()->calculate(request);
    ASSERT_EQ(value.has_value(), c.area.has_value()) << c.what;
    if (c.area) {
      EXPECT_NEAR(value->getDoubleValue(), *c.area, 1e-9) << c.what;
    }
    const VkDAIObjectId storey =
        SpaceLevelDescriptionCalculator::getInstance()->findRelatedObject(run.model(), *element);
    EXPECT_EQ(!storey.isNull(), c.storey) << c.what;
    if (c.storey) {
      EXPECT_EQ(run.run().entityName(storey), "IfcBuildingStorey") << c.what;
    }
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
