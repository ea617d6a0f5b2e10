// The member axis of framing driven by an analytical curve: its coordinate
// system by the kind of curve, and its "Axis"/"Curve3D" representation in
// the product's placement, a mirrored one taken unmirrored.

#include <gtest/gtest.h>

#include <cmath>

#include "exporters/member_axis.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_family_instance.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

// Model texts give lengths in metres, while geometry built directly in these tests is in the
// database's feet; the file holds millimetres for both.
constexpr double kMm = 1000.0;
constexpr double kFootMm = 304.8;

// The shared pointer takes over the curve, so each call needs a freshly allocated one that nobody
// else deletes. Null leaves the instance without a curve driver.
VkSmartPtr<VkHvFamilyInstance> drivenBy(VkGeCurve3d* curve) {
  auto instance = VkRxObjectImpl<VkHvFamilyInstance>::createObject();
  if (curve) instance->setCurveDriver(VkHvCurveDriver::create(VkSharedPtr<VkGeCurve3d>(curve)));
  return VkSmartPtr<VkHvFamilyInstance>(instance.get());
}

// A tolerance is needed because the expected axes are normalised directions, which need not match
// to the last bit.
bool same(const VkGeVector3d& a, const VkGeVector3d& b) {
  return a.isEqualTo(b, VkGeTol(1e-12, 1e-12));
}

TEST(MemberAxisInfo, TheCoordinateSystemFollowsTheKindOfCurve) {
  // For the sloping-in-plan line the direction (4, 3, 0) has length 5, giving X = (0.8, 0.6, 0),
  // and Y = Z x X = (-0.6, 0.8, 0). For the upright one Y = (1, 0, 0) x (0, 0, 1) = (0, -1, 0),
  // and Z = X x Y = (1, 0, 0).
  const struct {
    const char* what;
    VkGeCurve3d* curve;
    VkGePoint3d origin;
    VkGeVector3d x, y, z;
  } cases[] = {
      // A horizontal beam: Y lies horizontal, Z points up.
      {"a horizontal line",
       new VkGeLineSeg3d({0, 0, 3}, {4, 3, 3}),
       {0, 0, 3},
       {0.8, 0.6, 0},
       {-0.6, 0.8, 0},
       {0, 0, 1}},
      // An upright column takes the X axis as reference: Y = X axis x its direction.
      {"an upright line",
       new VkGeLineSeg3d({1, 1, 0}, {1, 1, 3}),
       {1, 1, 0},
       {0, 0, 1},
       {0, -1, 0},
       {1, 0, 0}},
      {"an arc",
       new VkGeCircArc3d({2, 2, 1}, {0, 0, 1}, {1, 0, 0}, 3.0, 0.0, 1.0),
       {2, 2, 1},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The instance is a temporary that is released after this statement, so the checks below work
    // on the axis alone.
    const auto axis = createMemberAxisInfo(*drivenBy(c.curve));
    ASSERT_TRUE(axis);
    const VkGeMatrix3d system = axis->getCoordinateSystem();
    EXPECT_TRUE(system.getCsOrigin().isEqualTo(c.origin));
    EXPECT_TRUE(same(axis->getXAxis(), c.x));
    EXPECT_TRUE(same(system.getCsYAxis(), c.y));
    EXPECT_TRUE(same(axis->getZAxis(), c.z));
    // The curve starts at the system's origin (a line) or is centred there (an arc).
    VkGePoint3d start;
    axis->getCurve()->hasStartPoint(start);
    // The axis keeps its curve in its own coordinates, not the model's: the line from (0, 0, 3)
    // starts at zero here.
    if (axis->getCurve()->type() == VkGe::kLineSeg3d) {
      EXPECT_TRUE(start.isEqualTo({0, 0, 0}));
    } else {
      // The cast relies on the table holding nothing but line segments and circular arcs.
      EXPECT_TRUE(static_cast<const VkGeCircArc3d&>(*axis->getCurve()).center().isEqualTo({0, 0, 0}));
    }
  }
  EXPECT_FALSE(createMemberAxisInfo(*drivenBy(nullptr))) << "no driver";
  // A driver alone is not enough: a curve that is neither a line nor a circular arc yields no axis
  // either.
  EXPECT_FALSE(createMemberAxisInfo(*drivenBy(new VkGeEllipArc3d()))) << "an ellipse";
}

TEST(MemberAxisRepresentation, IsTheCurveInThePlacementAndAMirrorIsTakenUnmirrored) {
  HostExporterRun run("", 10);
  // No export is run here. The test writes representations into run.model() itself, so a model
  // without elements is enough.
  run.setUp();
  const auto beam = drivenBy(new VkGeLineSeg3d({1, 2, 3}, {5, 2, 3}));
  const auto axis = createMemberAxisInfo(*beam);
  ASSERT_TRUE(axis);
  // Each call adds another representation to the same model and returns the first trim point at
  // either end as written, in millimetres.
  const auto endsOf = [&](const VkGeMatrix3d* placement) {
    const VkDAIObjectId representation =
        createMemberAxisRepresentation(run.model(), *beam, VkHvObjectId(), axis.get(), placement);
    EXPECT_EQ(run.text(representation, "RepresentationIdentifier"), "Axis");
    EXPECT_EQ(run.text(representation, "RepresentationType"), "Curve3D");
    const VkDAIObjectId curve = run.refs(representation, "Items")[0];
    EXPECT_EQ(run.entityName(curve), "IfcTrimmedCurve");
    return std::pair{run.coordinates(run.refs(curve, "Trim1")[0]),
                     run.coordinates(run.refs(curve, "Trim2")[0])};
  };
  // Without a placement: model coordinates (the database's feet, written in millimetres).
  const auto [from, to] = endsOf(nullptr);
  // The beam runs from x = 1 to 5 feet, so 304.8 and 1524 are expected.
  EXPECT_NEAR(from[0], 1 * kFootMm, 1e-6);
  EXPECT_NEAR(to[0], 5 * kFootMm, 1e-6);
  // In the axis's own system: from the origin along X.
  const VkGeMatrix3d own = axis->getCoordinateSystem();
  const auto [ownFrom, ownTo] = endsOf(&own);
  EXPECT_NEAR(ownFrom[0], 0.0, 1e-6);
  // Only the length remains: 5 - 1 = 4 feet, or 1219.2 mm along X.
  EXPECT_NEAR(ownTo[0], 4 * kFootMm, 1e-6);
  // A placement mirrored in Y places the curve as its unmirrored twin does.
  VkGeMatrix3d mirrored;
  // Left-handed: X x Y is (0, 0, -1), against the Z given. An IFC axis placement derives Y from
  // the other two and cannot express this.
  mirrored.setCoordSystem({1, 2, 3}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1});
  VkGeMatrix3d twin;
  twin.setCoordSystem({1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  const auto mirroredEnds = endsOf(&mirrored);
  const auto twinEnds = endsOf(&twin);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(mirroredEnds.second[k], twinEnds.second[k], 1e-6);
  // Without axis information there is nothing to write, and the result is a null id.
  EXPECT_TRUE(createMemberAxisRepresentation(run.model(), *beam, VkHvObjectId(), nullptr, nullptr).isNull());
}

// Its material 1 is the concrete that hostModel defines, so the family works only inside that
// model.
const std::string kFraming =
    R"({"id": 130, "name": "Steel Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 131, "name": "100 x 200", "material": 1}]})";

TEST(MemberAxisExport, ABeamOnALineGetsItsAxisAndIsExtrudedAlongIt) {
  for (const int fileVersion : {3, 10}) {
    SCOPED_TRACE(fileVersion);
    // The profile plane is spanned by y and z, so the 6 m extrusion follows x just as the location
    // curve does. The profile covers y 1.95 to 2.05 and z 2.6 to 2.8, which puts the curve at y =
    // 2, z = 2.7 through its centre.
    HostExporterRun run(
        R"({"id": 1000, "class": "familyInstance", "type": 131, "level": 30, "structuralType": "beam",
            "locationCurve": {"start": [0, 2, 2.7], "end": [6, 2, 2.7]},
            "geometry": [{"kind": "extrusion", "origin": [0, 2, 2.6], "xAxis": [0, 1, 0], "yAxis": [0, 0, 1],
                          "loops": [[[-0.05, 0], [0.05, 0], [0.05, 0.2], [-0.05, 0.2], [-0.05, 0]]], "depth": 6}]})",
        fileVersion, kFraming);
    run.run();
    ASSERT_EQ(run.count("IfcBeam"), 1u);
    unsigned axes = 0;
    // Counts across the whole file, so an axis written twice would be noticed as well as a missing
    // one.
    for (const VkDAIObjectId& representation : run.instances("IfcShapeRepresentation"))
      if (run.text(representation, "RepresentationType") == "Curve3D") ++axes;
    EXPECT_EQ(axes, 1u);
    unsigned extrusions = 0;
    for (const VkDAIObjectId& solid : run.instances("IfcExtrudedAreaSolid")) {
      ++extrusions;
      // The full 6 m must survive as one depth of 6000 mm, which shows the solid was extruded
      // along the beam and not across it.
      EXPECT_NEAR(run.real(solid, "Depth"), 6 * kMm, 1e-6);
    }
    EXPECT_EQ(extrusions, 1u);
  }
}

}  // namespace
