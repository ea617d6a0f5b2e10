// The material a host element's product carries in the written file: the
// layer set placed through a usage whose direction, sense and offset say how
// the layers lie on the product (across a wall, up a slab), or the layer set
// itself where the product is a roof or its parts.

#include <gtest/gtest.h>

#include <sstream>

#include "src/exporters/host_exporter_run.h"

using WQ_IFCEXPORT::testing::HostExporterRun;
using WQ_IFCEXPORT::testing::kFlatRoof;
using WQ_IFCEXPORT::testing::kFloor;
using WQ_IFCEXPORT::testing::kMeshRoof;

namespace {

constexpr int kIfc2x3 = 3;
constexpr int kIfc4DesignTransfer = 10;
constexpr int kIfc4x3 = 11;

// The wall of the one 0.3 m layer type along X, on its centre line.
std::string wall(bool flipped) {
  return std::string(R"({"id": 1000, "class": "wall", "name": "Wall", "type": 101, "level": 30,
      "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]}, "flipped": )") +
         (flipped ? "true" : "false") + R"(,
      "geometry": [{"kind": "extrusion", "loops": [[[0, -0.15], [10, -0.15], [10, 0.15], [0, 0.15],
                    [0, -0.15]]], "depth": 3}]})";
}

// The material associated with the product, as the file holds it: the
// entity, and for a usage its LayerSetDirection, DirectionSense and
// OffsetFromReferenceLine (in millimetres).
std::string writtenMaterial(const HostExporterRun& run, const VkDAIObjectId& product) {
  std::ostringstream found;
  for (const VkDAIObjectId& relation : run.instances("IfcRelAssociatesMaterial")) {
    for (const VkDAIObjectId& related : run.refs(relation, "RelatedObjects")) {
      if (related != product) continue;
      const VkDAIObjectId material = run.ref(relation, "RelatingMaterial");
      if (!found.str().empty()) found << "; ";
      found << run.entityName(material);
      if (run.entityName(material) == "IfcMaterialLayerSetUsage")
        found << " " << run.text(material, "LayerSetDirection") << " " << run.text(material, "DirectionSense")
              << " " << run.real(material, "OffsetFromReferenceLine");
    }
  }
  return found.str();
}

struct UsageCase {
  const char* what;
  std::string element;
  int fileVersion;
  const char* product;  // the entity whose material is read (its only instance)
  const char* expected;
};

TEST(HostLayerUsages, TheFileSaysHowTheLayersLieOnEachKindOfHost) {
  const UsageCase cases[] = {
      // Across the wall, from its exterior face half the width off the centre line.
      {"wall", wall(false), kIfc2x3, "IfcWallStandardCase", "IfcMaterialLayerSetUsage AXIS2 NEGATIVE 150"},
      {"wall", wall(false), kIfc4DesignTransfer, "IfcWall", "IfcMaterialLayerSetUsage AXIS2 NEGATIVE 150"},
      // IFC4X3 has no standard case: its plain wall carries the layer set itself.
      {"wall", wall(false), kIfc4x3, "IfcWall", "IfcMaterialLayerSet"},
      // A flipped wall starts its layers from the other face.
      {"flipped wall", wall(true), kIfc4DesignTransfer, "IfcWall",
       "IfcMaterialLayerSetUsage AXIS2 POSITIVE -150"},
      // Up through the slab from its underside.
      {"floor", kFloor, kIfc2x3, "IfcSlab", "IfcMaterialLayerSetUsage AXIS3 POSITIVE 0"},
      {"floor", kFloor, kIfc4DesignTransfer, "IfcSlab", "IfcMaterialLayerSetUsage AXIS3 POSITIVE 0"},
      // A roof's layers are its own or its slab's, with no usage to place.
      {"flat roof", kFlatRoof, kIfc4DesignTransfer, "IfcSlab", "IfcMaterialLayerSet"},
      {"mesh roof", kMeshRoof, kIfc4DesignTransfer, "IfcRoof", "IfcMaterialLayerSet"},
  };
  for (const UsageCase& c : cases) {
    HostExporterRun run(c.element, c.fileVersion);
    run.run();
    const VkDAIObjectId product = run.only(c.product);
    ASSERT_FALSE(product.isNull()) << c.what << " in FileVersion " << c.fileVersion;
    EXPECT_EQ(writtenMaterial(run, product), c.expected) << c.what << " in FileVersion " << c.fileVersion;
  }
}

}  // namespace
