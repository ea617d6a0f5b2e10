// The opening of a door's cut profile: each opening's IfcRelVoidsElement is
// named after its host and itself, and a cut in a curved wall is lengthened
// by the sagitta of its width and of its depth; a delayed opening that
// fails spares the others.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "exporters/deferred_opening_registry.h"
#include "exporters/opening_elements.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"
#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

constexpr double kFootMm = 304.8;

// The vertical rectangle x0..x1, z 0..2 at y (feet), a door's cut.
VkSmartPtr<VkHvCurveLoop> cut(double x0, double x1, double y) {
  const VkGePoint3d corners[] = {{x0, y, 0}, {x1, y, 0}, {x1, y, 2}, {x0, y, 2}};
  VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  for (int i = 0; i < 4; ++i) loop->append(*VkHvGLine::create(corners[i], corners[(i + 1) % 4]));
  return loop;
}

class ProfileOpenings : public ::testing::Test {
 protected:
  // The wall 1000 and the cutting element 1001 of the model, the wall's
  // product placed at the origin.
  void start(const std::string& wall) {
    m_run = std::make_unique<HostExporterRun>(
        wall + R"(, {"id": 1001, "class": "familyInstance", "type": 141, "level": 30})", 10,
        R"({"id": 140, "name": "Door", "category": "DOORS", "types": [{"id": 141, "name": "D"}]})");
    m_run->setUp();
    m_wall = id(1000);
    const VkSmartPtr<VkHvElement> element = m_wall.openAs<VkHvElement>();
    m_host = createIfcWall(m_run->model(), element.get(), getElementGuid(element.get()), getOwnerHistory(),
                           createLocalPlacement(m_run->model(), VkDAIObjectId(), VkDAIObjectId()),
                           VkDAIObjectId(), VkString());
  }
  VkHvObjectId id(VkHvHandle handle) { return m_run->database().getObjectId(handle, true); }
  std::unique_ptr<OpeningResult> open(const VkSmartPtr<VkHvCurveLoop>& loop, const VkGeVector3d& direction,
                                      double depth, const char* guidSource) {
    return createProfileOpening(*m_run->model(), m_host, m_wall, id(1001), nameBasedGuid(guidSource), {loop},
                                direction, depth, true, false);
  }
  std::unique_ptr<HostExporterRun> m_run;
  VkHvObjectId m_wall;
  VkDAIObjectId m_host;
};

TEST_F(ProfileOpenings, EachOpeningVoidsItsHostWithARelationOfItsOwn) {
  start(R"({"id": 1000, "class": "wall", "type": 101, "level": 30,
             "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]}})");
  ASSERT_TRUE(open(cut(1, 3, 0), {0, 1, 0}, 1.0, "first"));
  ASSERT_TRUE(open(cut(5, 7, 0), {0, 1, 0}, 1.0, "second"));
  // Not a sub-part of the door, which both cuts would share: a name of the
  // host and the opening, the same in every run.
  const VkSmartPtr<VkHvElement> door = id(1001).openAs<VkHvElement>();
  const std::string doorPart(getElementIndexedGuid(door.get(), 20).view());
  std::set<std::string> ids;
  for (const VkDAIObjectId& relation : m_run->instances("IfcRelVoidsElement")) {
    EXPECT_EQ(m_run->ref(relation, "RelatingBuildingElement"), m_host);
    EXPECT_NE(m_run->text(relation, "GlobalId"), doorPart);
    ids.insert(m_run->text(relation, "GlobalId"));
  }
  EXPECT_EQ(ids.size(), 2u) << "two cuts of one door, two relations";
}

TEST_F(ProfileOpenings, ACutInACurvedWallIsLengthenedByTheSagittasOfItsWidthAndDepth) {
  // A wall on a circle of radius 10 ft about the origin (the model is in
  // metres); the cut is 2 ft wide at the top of the circle, 1 ft deep.
  start(R"({"id": 1000, "class": "wall", "type": 101, "level": 30,
             "locationLine": {"start": [3.048, 0, 0], "through": [0, 3.048, 0], "end": [-3.048, 0, 0]}})");
  ASSERT_TRUE(open(cut(-1, 1, 10), {0, 1, 0}, 1.0, "curved"));
  const double sagitta = [](double chord) {
    return 10.0 * (1.0 - std::sqrt(1.0 - std::pow(chord / 20.0, 2)));
  }(2.0);
  const double depthSagitta = 10.0 * (1.0 - std::sqrt(1.0 - std::pow(1.0 / 20.0, 2)));
  const VkArray<VkDAIObjectId> solids = m_run->instances("IfcExtrudedAreaSolid");
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_NEAR(m_run->real(solids[0], "Depth"), (1.0 + sagitta + depthSagitta) * kFootMm, 1e-6);
}

// One door's delayed opening that fails (its host recorded as no product)
// is reported by the door's id; the next door still gets its opening.
TEST_F(ProfileOpenings, AFailedDelayedOpeningIsReportedAndTheOthersAreWritten) {
  start(R"({"id": 1000, "class": "wall", "type": 101, "level": 30,
             "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]}},
           {"id": 1002, "class": "familyInstance", "type": 141, "level": 30})");
  const auto record = [&](VkHvHandle door, const VkDAIObjectId& host, double x) {
    DeferredOpening opening;
    opening.hasGeometry = true;
    opening.hostElementId = m_wall;
    opening.hostInstance = host;
    opening.cuttingElementId = id(door);
    ExtrusionProfileData profile;
    profile.addLoop(cut(x, x + 2, 0), true);
    profile.setDirection({0, 1, 0});
    profile.setDepth(getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, 1.0));
    opening.profiles.append(profile);
    return opening;
  };
  const VkDAIObjectId notAProduct = getObjectPlacement(m_host);
  addDeferredOpening(getDeferredOpenings(), record(1001, notAProduct, 1));
  addDeferredOpening(getDeferredOpenings(), record(1002, m_host, 5));
  // The final relations write the delayed openings, and collect what they print.
  m_run->createFinalRelations();
  EXPECT_NE(m_run->printed().find(L"Error exporting the opening of element ID 1001"), std::wstring::npos)
      << VkString(m_run->printed().c_str()).toUtf8();
  ASSERT_EQ(m_run->instances("IfcRelVoidsElement").size(), 1u);
  EXPECT_EQ(m_run->ref(m_run->instances("IfcRelVoidsElement")[0], "RelatingBuildingElement"), m_host);
}

}  // namespace
