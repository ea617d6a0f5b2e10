// vkhost exports of the sample house and of the focused elements sample in
// every schema: zones grouping their spaces, ceilings and other coverings,
// framing with its axis, walls ending at their joins, stacked walls shown
// through their members, a shaft voiding both slabs with openings that no
// storey contains, and the vault written as an advanced B-rep face where
// the view allows it; the files pass the independent checkers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/sample_export.h"
#include "e2e/written_file.h"

namespace {

// Every opening voids an element and no storey contains it.
void expectOpeningsBelongToTheirHosts(const WrittenFile& file, const std::string& what) {
  const std::set<VkDAIObjectId> contained = file.contained();
  std::set<VkDAIObjectId> voiding;
  for (const VkDAIObjectId& relation : file.all("IfcRelVoidsElement"))
    voiding.insert(file.ref(relation, "RelatedOpeningElement"));
  for (const VkDAIObjectId& opening : file.all("IfcOpeningElement")) {
    EXPECT_FALSE(contained.count(opening)) << what << ": an opening in a storey";
    EXPECT_TRUE(voiding.count(opening)) << what << ": an opening that voids nothing";
  }
}

// The hosts the openings of the cutting element's solids void, by name.
std::set<std::string> voidedByCuts(const WrittenFile& file, const std::set<std::string>& hostNames) {
  std::set<std::string> hosts;
  for (const VkDAIObjectId& relation : file.all("IfcRelVoidsElement")) {
    const std::string name = file.text(file.ref(relation, "RelatingBuildingElement"), "Name");
    for (const std::string& host : hostNames)
      if (name.find(host) != std::string::npos) hosts.insert(host);
  }
  return hosts;
}

// The kind of the occurrence: its own PredefinedType, or its type's when it
// leaves the kind to its type.
std::string kindOf(const WrittenFile& file, const VkDAIObjectId& occurrence) {
  const std::string own = file.text(occurrence, "PredefinedType");
  if (!own.empty()) return own;
  for (const VkDAIObjectId& relation : file.all("IfcRelDefinesByType")) {
    for (const VkDAIObjectId& related : file.refs(relation, "RelatedObjects"))
      if (related == occurrence) return file.text(file.ref(relation, "RelatingType"), "PredefinedType");
  }
  return own;
}

TEST(ElementsE2e, TheHousesZonesCoveringsFramingWallsShaftAndVaultInEverySchema) {
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const WrittenFile file(houseExport(fileVersion).path);

    // Two zones of two and three spaces.
    std::multiset<std::size_t> zoneSizes;
    for (const VkDAIObjectId& assignment : file.all("IfcRelAssignsToGroup"))
      if (file.entity(file.ref(assignment, "RelatingGroup")) == "IfcZone")
        zoneSizes.insert(file.refs(assignment, "RelatedObjects").size());
    EXPECT_EQ(zoneSizes, (std::multiset<std::size_t>{2, 3})) << what;
    // A ceiling per room.
    const VkArray<VkDAIObjectId> coverings = file.all("IfcCovering");
    EXPECT_EQ(coverings.size(), 5u) << what;
    for (const VkDAIObjectId& covering : coverings) EXPECT_EQ(kindOf(file, covering), "CEILING") << what;
    // The column and the two beams, with their axis outside the Reference View.
    VkArray<VkDAIObjectId> framing = file.all("IfcColumn");
    framing.append(file.all("IfcBeam"));
    EXPECT_EQ(framing.size(), 3u) << what;
    if (std::string(fileVersion) != "9") {
      for (const VkDAIObjectId& member : framing)
        EXPECT_TRUE(file.representations(member).count("Axis/MappedRepresentation") ||
                    file.representations(member).count("Axis/Curve3D"))
            << what << " " << file.text(member, "Name");
    }
    // Thirteen walls: the stacked wall shows through its two members; the
    // south wall runs through both corners (12 m and twice 0.15 m).
    VkArray<VkDAIObjectId> walls = file.all("IfcWall");
    walls.append(file.all("IfcWallStandardCase"));
    EXPECT_EQ(walls.size(), 13u) << what;
    // The shaft voids both slabs; openings belong to their hosts only.
    EXPECT_EQ(voidedByCuts(file, {"Ground Floor Slab", "First Floor Slab"}),
              (std::set<std::string>{"Ground Floor Slab", "First Floor Slab"}))
        << what;
    expectOpeningsBelongToTheirHosts(file, what);
    // The canopy's vault: an advanced B-rep face in the Design Transfer View.
    const bool advanced = std::string(fileVersion) == "10";
    EXPECT_EQ(!file.all("IfcRationalBSplineSurfaceWithKnots").isEmpty(), advanced) << what;
    expectHouseCheckersFindNothing(fileVersion);
  }
}

TEST(ElementsE2e, TheFocusedSampleInEverySchema) {
  const E2eFolder folder;
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const std::string path = exportSample(folder, "elements", fileVersion);
    const WrittenFile file(path);
    // The zone of the unplaced store room has no space: only one zone.
    EXPECT_EQ(file.all("IfcZone").size(), 1u) << what;
    // The ceiling, the cladding and the floor finish.
    std::multiset<std::string> coverings;
    for (const VkDAIObjectId& covering : file.all("IfcCovering"))
      coverings.insert(kindOf(file, covering));
    EXPECT_EQ(coverings, (std::multiset<std::string>{"CEILING", "CLADDING", "FLOORING"})) << what;
    // Six walls: four joined, the two of the garden wall, the curved one.
    VkArray<VkDAIObjectId> walls = file.all("IfcWall");
    walls.append(file.all("IfcWallStandardCase"));
    EXPECT_EQ(walls.size(), 7u) << what;
    // The shaft voids both slabs; the niche recesses the east wall, which
    // is its layer extrusion in every schema.
    EXPECT_EQ(voidedByCuts(file, {"East Wall", "Ground Slab", "Loft Slab"}),
              (std::set<std::string>{"East Wall", "Ground Slab", "Loft Slab"}))
        << what;
    bool recess = false;
    for (const VkDAIObjectId& opening : file.all("IfcOpeningElement"))
      recess = recess || file.text(opening, "ObjectType") == "Recess";
    EXPECT_TRUE(recess) << what;
    expectOpeningsBelongToTheirHosts(file, what);
    expectCheckersFindNothing(path);
    expectGeometryFindsNothing(path);
  }
}

}  // namespace
