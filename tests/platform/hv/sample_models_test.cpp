// The samples that ship with the project load, and their summaries are what
// the files say.

#include <gtest/gtest.h>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_hosted_sweeps.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_model_summary.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_stairs.h"
#include "hv/vk_hv_system_classification.h"
#include "hv_test_support.h"

namespace {

TEST(HvSamples, EmptyProjectHoldsOnlyItsProjectInformationUnitsAndLineWeights) {
  const auto db = hvtest::readSample("empty-project.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  // The whole map is compared, so one more class in the database fails the test as surely as a
  // missing one.
  EXPECT_EQ(s.countsByClass,
            (std::map<VkString, int>{
                {L"VkHvProjectInfo", 1}, {L"VkHvUnitsElem", 1}, {L"VkHvPenWidthTableElem", 1}}));
  EXPECT_TRUE(s.levels.empty());
  EXPECT_FALSE(s.extents.isValidExtents());
}

TEST(HvSamples, OneWall) {
  const auto db = hvtest::readSample("one-wall.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  EXPECT_EQ(s.countsByClass.at(L"VkHvVWall"), 1);
  EXPECT_EQ(s.countsByClass.at(L"VkHvWallType"), 1);
  ASSERT_EQ(s.levels.size(), 1u);
  // The wall is 10 by 0.3 by 3 metres and centred on y = 0. Dividing by kFoot, the metres in a
  // foot, turns its corners into the feet of the summary, such as 10 / 0.3048 = 32.81.
  EXPECT_TRUE(s.extents.isEqualTo(
      VkGeExtents3d(VkGePoint3d(0, -0.15 / hvtest::kFoot, 0),
                    VkGePoint3d(10 / hvtest::kFoot, 0.15 / hvtest::kFoot, 3 / hvtest::kFoot))));
}

TEST(HvSamples, OneRoom) {
  const auto db = hvtest::readSample("one-room.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  EXPECT_EQ(s.countsByClass.at(L"VkHvRoomElem"), 1);
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_FALSE(s.levels[1].isBuildingStorey);
  const auto room = hvtest::first<VkHvRoomElem>(*db);
  VkString number, name;
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomNumber, number), eOk);
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomName, name), eOk);
  EXPECT_EQ(number, VkString(L"001"));
  EXPECT_EQ(name, VkString(L"Office"));
  double area = 0;
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomArea, area), eOk);
  // The parameter is in square feet, so kFoot is applied twice to reach 20 square metres.
  EXPECT_NEAR(area * hvtest::kFoot * hvtest::kFoot, 20.0, 1e-9);
}

}  // namespace

namespace {

// The solids of an element's geometry, symbols' solids under instances included.
void collectSolids(const VkHvGGroup& group, std::vector<VkHvGeometryPtr>& out) {
  // Nodes that are neither solids nor instances are passed over. An instance is followed into its
  // symbol's geometry and the call recurses, so nested instances add their solids to the same
  // list; one without geometry adds nothing.
  for (auto it = group.newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    if (auto solid = VkHvGeometry::cast(node.get())) out.push_back(solid);
    if (auto instance = VkHvGInstance::cast(node.get())) {
      if (auto symbol = instance->getGeometry(VkHvGeometryOptions())) collectSolids(*symbol, out);
    }
  }
}

// The house is read once and shared by the tests of the suite, which saves reading it for each.
// They must leave the database as they found it, because a change would carry over into the next
// test. It is released after the last test rather than when the program's statics are destroyed.
class HvHouse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db = hvtest::readSample("house.json"); }
  static void TearDownTestSuite() { db = nullptr; }
  static VkHvDatabasePtr db;
};
VkHvDatabasePtr HvHouse::db;

TEST_F(HvHouse, SummaryIsWhatTheFileSays) {
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  // The entries of samples/house.json: its "elements" of each "class" (familyInstance 42, grid 12,
  // mepSystem 2, textNote 2, filledRegion 2, modelCurve 1, pipe 2, cableTray 1, gutter 1, ...), its
  // "levels" and its "materials" (16).
  const std::pair<const wchar_t*, int> counts[] = {
      {L"VkHvVWall", 14},          {L"VkHvFloor", 2},         {L"VkHvRoof", 2},
      {L"VkHvFamilyInstance", 42}, {L"VkHvRoomElem", 5},      {L"VkHvGrid", 12},
      {L"VkHvStairsElement", 2},   {L"VkHvStairsRun", 3},     {L"VkHvBaseRailing", 3},
      {L"VkHvStairsLanding", 1},   {L"VkHvStairsSupport", 2}, {L"VkHvContinuousRail", 1},
      {L"VkHvStairs", 2},          {L"VkHvRbsDuctCurve", 2},  {L"VkHvRbsSystem", 2},
      {L"VkHvSiteSurface", 1},     {L"VkHvOpeningBase", 2},   {L"VkHvLevel", 3},
      {L"VkHvWallType", 3},        {L"VkHvMaterialElem", 16}, {L"VkHvTextNote", 2},
      {L"VkHvFilledRegion", 2},    {L"VkHvCurveElem", 1},     {L"VkHvRbsPipeCurve", 2},
      {L"VkHvCableTray", 1},       {L"VkHvGutter", 1}};
  // Only the listed classes are compared, so others may be present. at() throws for a class that
  // is absent, which fails the test instead of counting it as zero.
  for (const auto& [cls, count] : counts) EXPECT_EQ(s.countsByClass.at(cls), count) << VkString(cls).toUtf8();
  ASSERT_EQ(s.levels.size(), 3u);
  const double elevations[] = {0.0, 3.0, 6.0};
  // Levels are expected from the lowest up: the summary's feet times kFoot give 0, 3 and 6 metres.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.levels[i].elevation * hvtest::kFoot, elevations[i], 1e-12);
  EXPECT_TRUE(s.levels[1].isBuildingStorey);
  EXPECT_FALSE(s.levels[2].isBuildingStorey);
  // The terrain spans (-6, -6) to (18, 14); the slab's underside is at -0.25, the ridge at 8.5 (metres).
  const VkGeExtents3d expected(VkGePoint3d(-6, -6, -0.25), VkGePoint3d(18, 14, 8.5));
  // Corners are scaled to metres before comparing, so the tolerance of 1e-9 is in metres too.
  const VkGeExtents3d metres(
      VkGePoint3d(s.extents.minPoint().x * hvtest::kFoot, s.extents.minPoint().y * hvtest::kFoot,
                  s.extents.minPoint().z * hvtest::kFoot),
      VkGePoint3d(s.extents.maxPoint().x * hvtest::kFoot, s.extents.maxPoint().y * hvtest::kFoot,
                  s.extents.maxPoint().z * hvtest::kFoot));
  EXPECT_TRUE(metres.isEqualTo(expected, VkGeTol(1e-9, 1e-9)));
}

TEST_F(HvHouse, EverySolidIsClosedWithAPositiveVolume) {
  for (const auto& element : VkHvFilteredElementCollector(db.get()).collect()) {
    const auto geometry = element->getGeometry(VkHvGeometryOptions());
    // Elements without geometry of their own have no solid to check.
    if (!geometry) continue;
    std::vector<VkHvGeometryPtr> solids;
    collectSolids(*geometry, solids);
    for (const auto& solid : solids) {
      // Closedness is asked of the B-rep and volume of the solid itself. A shell turned inside out
      // would still be closed, so the sign of the volume is checked as well.
      VkBrBrep brep;
      solid->brep(brep);
      double volume = 0.0;
      EXPECT_TRUE(brep.isClosed()) << element->getElementName().toUtf8();
      EXPECT_EQ(solid->computeVolume(volume), eOk) << element->getElementName().toUtf8();
      EXPECT_GT(volume, 0.0) << element->getElementName().toUtf8();
    }
  }
}

TEST_F(HvHouse, HostsOpeningsCurtainGridStairAndSystem) {
  int hostedInWalls = 0;
  for (const auto& e : VkHvFilteredElementCollector(db.get()).ofClass(VkHvFamilyInstance::desc()).collect()) {
    const auto instance = VkHvFamilyInstance::cast(e.get());
    const auto cat = e->getHeaderCategoryId().getHandle();
    // Instances of other categories need no wall, so only doors and windows are counted. The
    // result of openAs is tested for null, so a host that is not a wall fails.
    if (cat == VkHv::BuiltInCategory::kDoors || cat == VkHv::BuiltInCategory::kWindows) {
      EXPECT_TRUE(instance->getHostId().openAs<VkHvVWall>()) << e->getElementName().toUtf8();
      ++hostedInWalls;
    }
  }
  EXPECT_EQ(hostedInWalls, 14);  // 11 windows and doors outside, 3 doors inside
  const auto opening = hvtest::first<VkHvOpeningBase>(*db);
  EXPECT_TRUE(opening->getHostId().openAs<VkHvFloor>());
  int curtainWalls = 0;
  for (const auto& e : VkHvFilteredElementCollector(db.get()).ofClass(VkHvVWall::desc()).collect()) {
    const auto& drivers = VkHvHostObj::cast(e.get())->getHostObjMiscData()->getCGDrivers();
    // A wall without a curtain grid has no drivers, and is left out of the count.
    if (drivers.empty()) continue;
    ++curtainWalls;
    EXPECT_EQ(drivers[0].getCurtainGrid()->getPanelIds().size(), 4u);
    EXPECT_EQ(drivers[0].getMullionData()->getMullionsById().size(), 6u);
    const auto panel = drivers[0].getCurtainGrid()->getPanelIds()[0].openAs<VkHvElement>();
    EXPECT_EQ(panel->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kCurtainPanels);
  }
  EXPECT_EQ(curtainWalls, 1);
  const auto stairs = hvtest::first<VkHvStairsElement>(*db);
  ASSERT_EQ(stairs->getRunsAndLandings().size(), 1u);
  EXPECT_TRUE(stairs->getRunsAndLandings()[0].openAs<VkHvStairsRun>());
  EXPECT_NEAR(stairs->getStairsHeight() * hvtest::kFoot, 3.0, 1e-12);
  EXPECT_EQ(stairs->getSupports().size(), 1u);
  const auto railing = hvtest::first<VkHvBaseRailing>(*db);
  EXPECT_EQ(railing->getStairsId(), stairs->objectId());
  ASSERT_EQ(railing->getContinuousRailIdsMap().size(), 1u);
  // The map holds one rail, so its first entry is that rail; the ASSERT above keeps begin() from
  // being read on an empty map.
  EXPECT_EQ(
      railing->getContinuousRailIdsMap().begin()->second.openAs<VkHvContinuousRail>()->getSupportIds().size(),
      2u);
}

// The supply-air system: the unit feeds a duct, a tee, a second duct and two
// diffusers, each joint made both ways between coincident connectors that
// face one another; the cold-water run ends at the basin.
TEST_F(HvHouse, MepRunsAreJoinedWhereTheirConnectorsMeet) {
  const auto open = [&](VkHvHandle handle) { return db->getObjectId(handle, false).openAs<VkHvElement>(); };
  // Elements that cast to VkHvRbsCurve give their connector manager directly; everything else is
  // taken to be a family instance. For a handle of another kind the second cast would yield null,
  // so the runs may list only these two kinds.
  const auto connectorsOf = [](const VkHvElementPtr& element) {
    if (const auto curve = VkHvRbsCurve::cast(element.get())) return curve->getConnectorManager();
    return VkHvFamilyInstance::cast(element.get())->getBaseConnectorManager();
  };
  const std::vector<VkHvHandle> runs[] = {{4550, 1059, 1060, 1061, 1062, 4551}, {4552, 4553, 4554, 4555}};
  int joints = 0;
  for (const auto& run : runs) {
    for (VkHvHandle handle : run) {
      for (const VkHvConnectorPtr& connector : connectorsOf(open(handle))->getConnectors()) {
        VkGeMatrix3d frame, partnerFrame;
        ASSERT_EQ(connector->getCoordinateSystem(frame), eOk);
        // A reference names the partner by element id and connector index. Following it and
        // finding both frames at one origin with opposed Z axes shows that the link leads to the
        // right connector, not just to the right element.
        for (const VkHvConnectorId& ref : connector->getRefs()) {
          const VkHvConnectorPtr partner =
              connectorsOf(open(ref.getId().getHandle()))->lookupConnector(ref.getIndex());
          ASSERT_TRUE(partner) << handle;
          ASSERT_EQ(partner->getCoordinateSystem(partnerFrame), eOk);
          EXPECT_TRUE(frame.getCsOrigin().isEqualTo(partnerFrame.getCsOrigin())) << handle;
          EXPECT_TRUE(frame.getCsZAxis().isEqualTo(-partnerFrame.getCsZAxis())) << handle;
          // Counted per reference, so a joint made both ways is counted once from each side.
          ++joints;
        }
      }
    }
  }
  // Six elements joined without a ring have 5 joints and four have 3; seen from both sides that
  // makes 2 * 8 = 16. A reference made one way only would lower the sum.
  EXPECT_EQ(joints, 2 * (5 + 3));
  // Only the cold-water run's start is open.
  EXPECT_FALSE(connectorsOf(open(4552))->lookupConnector(0)->isConnected());
  const auto system = db->getObjectId(1063, false).openAs<VkHvRbsSystem>();
  EXPECT_EQ(system->getNumberOfElements(), 5);
  // The base connector is looked up in the system's own manager by the index its id carries, and
  // its first reference leads to 4550, the element the first run starts with.
  const auto base =
      system->getConnectorMgr()->lookupConnector(system->getBaseConnectorIdArray()[0].getIndex());
  EXPECT_EQ(base->getRefs()[0].getId().getHandle(), 4550);
  EXPECT_EQ(system->getTypeId().openAs<VkHvRbsSystemType>()->getBasicSystemType(),
            VkHv::MEPSystemClassification::kSupplyAir);
  EXPECT_EQ(hvtest::first<VkHvGutter>(*db)->getHeaderCategoryId().getHandle(),
            VkHv::BuiltInCategory::kGutters);
}

TEST_F(HvHouse, RoomsCommonParametersAndMaterials) {
  int perLevel[2] = {0, 0};
  for (const auto& e : VkHvFilteredElementCollector(db.get()).ofClass(VkHvRoomElem::desc()).collect()) {
    VkString number;
    EXPECT_EQ(e->getParam(VkHv::BuiltInParameter::kRoomNumber, number), eOk);
    // The first character of the room number picks the slot: "001" goes to slot 0, and a number
    // beginning with anything else to slot 1. This needs a number that is not empty.
    ++perLevel[number[0] == L'0' ? 0 : 1];
  }
  EXPECT_EQ(perLevel[0], 2);
  EXPECT_EQ(perLevel[1], 3);
  const auto wall = hvtest::first<VkHvVWall>(*db);
  const auto type = wall->getTypeID().openAs<VkHvWallType>();
  VkString fire;
  EXPECT_EQ(type->getParam(VkHv::BuiltInParameter::kFireRating, fire), eOk);
  EXPECT_EQ(fire, VkString(L"REI 90"));
  EXPECT_EQ(type->getCompoundStructure()->getNumLayers(), 4);
  EXPECT_NEAR(wall->getTotalLayersWidth() * hvtest::kFoot, 0.3, 1e-12);
  const auto glass = VkHvFilteredElementCollector(db.get()).ofClass(VkHvMaterialElem::desc()).collect();
  bool transparentGlass = false;
  for (const auto& m : glass) {
    const auto* material = VkHvMaterialElem::cast(m.get())->getMaterial();
    EXPECT_FALSE(material->getColor().isNone());
    // Name and transparency must match on the same material; once one has matched, the flag stays
    // true whatever follows.
    transparentGlass =
        transparentGlass || (material->getName() == VkString(L"Glass") && material->getTransparency() == 70);
  }
  EXPECT_TRUE(transparentGlass);
}

}  // namespace
