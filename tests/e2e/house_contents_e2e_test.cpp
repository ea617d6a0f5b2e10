// The sample house as vkhost writes it in every schema: exactly the products
// of each class that the model file makes, and each door and window filling
// exactly one opening of its wall.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/house_exports.h"
#include "e2e/written_file.h"

namespace {

const char* const kFileVersions[] = {"4", "9", "10", "11"};

// How many instances of each class the house's file holds (subtypes apart),
// by FileVersion 4, 9, 10, 11, counted from samples/house.json. Update a row
// when the house gains elements of its class.
struct ClassCount {
  const char* entity;
  unsigned counts[4];
};
const ClassCount kHouseClassCounts[] = {
    // The spatial structure: the site, the building, the two building-storey
    // levels, the five rooms and the two zones grouping them.
    {"IfcSite", {1, 1, 1, 1}},
    {"IfcBuilding", {1, 1, 1, 1}},
    {"IfcBuildingStorey", {2, 2, 2, 2}},
    {"IfcSpace", {5, 5, 5, 5}},
    {"IfcZone", {2, 2, 2, 2}},
    // 14 walls: 13 plain ones (ten straight, the curved nook wall, the two
    // members of the stacked garden wall), before IFC4 all but the curved one
    // a standard case; the fourteenth is the curtain wall.
    {"IfcWallStandardCase", {12, 0, 0, 0}},
    {"IfcWall", {1, 13, 13, 13}},
    {"IfcCurtainWall", {1, 1, 1, 1}},
    // Its four panels; its six mullions and the four stringers (the main
    // stair's, the service stair's and its two storey copies).
    {"IfcPlate", {4, 4, 4, 4}},
    {"IfcMember", {10, 10, 10, 10}},
    // The two floors, the service stair's landing with its two copies, the
    // entrance ramp's landing.
    {"IfcSlab", {6, 6, 6, 6}},
    {"IfcRoof", {2, 2, 2, 2}},
    {"IfcCovering", {5, 5, 5, 5}},
    // The family instances of the doors and windows categories.
    {"IfcDoor", {4, 4, 4, 4}},
    {"IfcWindow", {10, 10, 10, 10}},
    // One per door and window, the shaft's through the two floors and the
    // stair opening (element 1013) drawn into the first floor slab.
    {"IfcOpeningElement", {17, 17, 17, 17}},
    // Furniture (five instances), generic models (planter, kitchen island),
    // the column and the two beams of the structural categories.
    {"IfcFurnishingElement", {5, 0, 0, 0}},
    {"IfcFurniture", {0, 5, 5, 5}},
    {"IfcBuildingElementProxy", {2, 2, 2, 2}},
    {"IfcColumn", {1, 1, 1, 1}},
    {"IfcBeam", {2, 2, 2, 2}},
    // The main stair, the sketched attic stair (before IFC4 with a body
    // stair under it) and the service stair with its copies on the two
    // further storeys it spans; their runs with the copies.
    {"IfcStair", {6, 5, 5, 5}},
    {"IfcStairFlight", {7, 7, 7, 7}},
    {"IfcRamp", {1, 1, 1, 1}},
    {"IfcRampFlight", {2, 2, 2, 2}},
    // The main stair's, the ramp's and the service stair's with its two copies.
    {"IfcRailing", {5, 5, 5, 5}},
    // The MEP (generic flow classes before IFC4): the two supply-air
    // diffusers and the wash basin; the duct tee and the copper elbow; the
    // two ducts, the two pipes, the cable tray and the gutter (a flow
    // segment in every schema); the air handling unit.
    {"IfcFlowTerminal", {3, 0, 0, 0}},
    {"IfcAirTerminal", {0, 2, 2, 2}},
    {"IfcSanitaryTerminal", {0, 1, 1, 1}},
    {"IfcFlowFitting", {2, 0, 0, 0}},
    {"IfcDuctFitting", {0, 1, 1, 1}},
    {"IfcPipeFitting", {0, 1, 1, 1}},
    {"IfcFlowSegment", {6, 1, 1, 1}},
    {"IfcDuctSegment", {0, 2, 2, 2}},
    {"IfcPipeSegment", {0, 2, 2, 2}},
    {"IfcCableCarrierSegment", {0, 1, 1, 1}},
    {"IfcEnergyConversionDevice", {1, 0, 0, 0}},
    {"IfcUnitaryEquipment", {0, 1, 1, 1}},
};

TEST(HouseContentsE2e, EachClassHasExactlyTheProductsOfTheModelFile) {
  for (std::size_t v = 0; v < std::size(kFileVersions); ++v) {
    const std::string what = std::string("FileVersion ") + kFileVersions[v];
    const WrittenFile file(houseExport(kFileVersions[v]).path);
    for (const ClassCount& row : kHouseClassCounts)
      EXPECT_EQ(file.all(row.entity).size(), row.counts[v]) << what << " " << row.entity;
  }
}

TEST(HouseContentsE2e, EachDoorAndWindowFillsExactlyOneOpeningOfItsWall) {
  for (const char* fileVersion : kFileVersions) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const WrittenFile file(houseExport(fileVersion).path);
    std::map<VkDAIObjectId, VkArray<VkDAIObjectId>> openingsFilledBy;
    for (const VkDAIObjectId& fill : file.all("IfcRelFillsElement"))
      openingsFilledBy[file.ref(fill, "RelatedBuildingElement")].append(
          file.ref(fill, "RelatingOpeningElement"));
    std::map<VkDAIObjectId, VkDAIObjectId> hostOf;
    for (const VkDAIObjectId& voids : file.all("IfcRelVoidsElement"))
      hostOf[file.ref(voids, "RelatedOpeningElement")] = file.ref(voids, "RelatingBuildingElement");

    VkArray<VkDAIObjectId> fillings = file.all("IfcDoor");
    fillings.append(file.all("IfcWindow"));
    ASSERT_FALSE(fillings.isEmpty()) << what;
    for (const VkDAIObjectId& filling : fillings) {
      const std::string name = file.entity(filling) + " " + file.text(filling, "Name");
      const VkArray<VkDAIObjectId>& openings = openingsFilledBy[filling];
      ASSERT_EQ(openings.size(), 1u) << what << ": " << name;
      EXPECT_EQ(file.entity(openings[0]), "IfcOpeningElement") << what << ": " << name;
      ASSERT_TRUE(hostOf.count(openings[0])) << what << ": the opening of " << name << " voids nothing";
      const std::string host = file.entity(hostOf[openings[0]]);
      EXPECT_TRUE(host == "IfcWall" || host == "IfcWallStandardCase")
          << what << ": " << name << " in " << host;
    }
    EXPECT_EQ(openingsFilledBy.size(), fillings.size()) << what << ": a fill of something else";
  }
}

}  // namespace
