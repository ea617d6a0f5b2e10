/*
 * Exports one railing through a whole run and checks the product written for it in several
 * schemas, and that none is written when its class is excluded or it has no geometry. The model
 * texts are shared constants; each run gets one with a file version, and its options are changed
 * before run() is called.
 */
#include <gtest/gtest.h>

#include "src/exporters/host_exporter_run.h"

using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

constexpr int kIfc2x3 = 3;
constexpr int kIfc4DesignTransfer = 10;
constexpr int kIfc4x3 = 11;

// A handrail swept along a rising path, standing on a stair element that
// writes no part record of its own.
const char* const kStairRailing =
    R"({"id": 4000, "class": "stairs", "name": "Stair", "level": 30, "risers": 12,
    "riserHeight": 0.175, "treadDepth": 0.25},
    {"id": 4001, "class": "railing", "name": "Stair Railing", "stairs": 4000, "level": 30, "material": 1,
     "geometry": [{"kind": "sweep",
                   "profile": [[[-0.025, -0.025], [0.025, -0.025], [0.025, 0.025], [-0.025, 0.025],
                                [-0.025, -0.025]]],
                   "path": [[1.0, 1.0, 0.9], [1.0, 4.0, 3.0]]}]})";

// No geometry is given, so the missing body is what keeps this railing out.
const char* const kBareRailing = R"({"id": 4001, "class": "railing", "name": "Bare Railing", "level": 30})";

// The parameter is the file version handed to the run.
class RailingBySchema : public ::testing::TestWithParam<int> {};

TEST_P(RailingBySchema, IsOneRailingWithBodyMaterialAndContainment) {
  HostExporterRun run(kStairRailing, GetParam());
  run.run();
  const VkDAIObjectId railing = run.only("IfcRailing");
  // Asserted first, since the checks below all read from this instance.
  ASSERT_FALSE(railing.isNull()) << "FileVersion " << GetParam();
  EXPECT_EQ(run.text(railing, "Name"), "Stair Railing:4001");
  EXPECT_FALSE(run.representation(railing, "Body").isNull());
  EXPECT_TRUE(run.isContainedInStorey(railing)) << "a stair without a part record hosts nothing";
  // The railing's single material is attached directly, without a layer or constituent set.
  EXPECT_EQ(run.materialEntitiesOf(railing), VkArray<std::string>{"IfcMaterial"});
}

INSTANTIATE_TEST_SUITE_P(Schemas, RailingBySchema, ::testing::Values(kIfc2x3, kIfc4DesignTransfer, kIfc4x3));

TEST(Railing, IsNotWrittenWhenExcludedOrWithoutGeometry) {
  HostExporterRun excluded(kStairRailing, kIfc4DesignTransfer);
  // This railing has a body, so its absence can come just from the exclusion.
  excluded.options().m_ExcludeList = {L"IfcRailing"};
  excluded.run();
  EXPECT_EQ(excluded.count("IfcRailing"), 0u);

  HostExporterRun bare(kBareRailing, kIfc4DesignTransfer);
  bare.run();
  EXPECT_EQ(bare.count("IfcRailing"), 0u);
}

}  // namespace
