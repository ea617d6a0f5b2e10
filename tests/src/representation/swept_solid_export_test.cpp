// Sweeps written by schema: a straight path as an extruded area solid, a
// circular one as the faces of the swept body, a surface-curve swept solid
// or tessellated items.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dai/vk_ifc_file.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/swept_solid_analyzer.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_stream_buf.h"
#include "representation/swept_solid_exporter.h"
#include "run/export_state.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
constexpr double kPi = std::numbers::pi;
const VkGeVector3d X = VkGeVector3d::kXAxis;

class SweptSolidExport : public ::testing::Test {
 protected:
  SweptSolidExporterPtr exportLine(const VkGePoint3d& start, const VkGePoint3d& end) {
    const VkHvGeometryPtr solid = squareColumnSolid(3);
    const auto sweep = std::make_shared<SimpleSweptSolidAnalyzer>(
        solid->getFaces()[0], VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(start, end)), X,
        VkArray<VkHvFacePtr>());
    return exportSweptSolid(m_run.model(), nullptr, sweep, PlacedNode{VkHvGNodePtr(solid.get()), {}});
  }

  GeometryRun m_run{8};
};

TEST_F(SweptSolidExport, AStraightPathIsAnExtrusionAsLongAsThePath) {
  m_run.setLengthScale(0.5);
  const SweptSolidExporterPtr upright = exportLine({0, 0, 0}, {0, 0, 3});
  ASSERT_TRUE(upright);
  EXPECT_TRUE(upright->isResultKind(SweptSolidExporter::kExtrusion));
  ASSERT_EQ(m_run.entity(upright->getResultId()), "IfcExtrudedAreaSolid");
  EXPECT_DOUBLE_EQ(m_run.ifc().real(upright->getResultId(), kDepth), 1.5);
  EXPECT_TRUE(upright->getItems().isEmpty());

  // Slanted at 45 degrees: still as long as the path, not longer.
  const SweptSolidExporterPtr slanted = exportLine({0, 0, 0}, {2, 0, 2});
  ASSERT_TRUE(slanted);
  EXPECT_NEAR(m_run.ifc().real(slanted->getResultId(), kDepth), std::sqrt(8.0) * 0.5, 1e-12);
}

TEST_F(SweptSolidExport, NoAnalyzerOrAStraightPathInTheProfilePlaneGivesNothing) {
  EXPECT_FALSE(exportSweptSolid(m_run.model(), nullptr, nullptr, PlacedNode{}));
  EXPECT_FALSE(exportLine({0, 0, 0}, {1, 0, 0}));
}

// The end cap's points, seen along the path, run the opposite way round
// from the start cap's: both caps face out of the body.
VkGeVector3d polyLoopNormal(GeometryRun& run, const VkDAIObjectId& face) {
  const VkDAIObjectId loop = run.ifc().ref(run.ifc().refs(face, kBounds)[0], kBound);
  VkArray<VkGePoint3d> points;
  for (const VkDAIObjectId& point : run.ifc().refs(loop, kPolygon)) {
    const VkArray<double> c = run.coordinates(point);
    points.append(VkGePoint3d(c[0], c[1], c[2]));
  }
  VkGeVector3d normal;
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    const VkGePoint3d& a = points[i];
    const VkGePoint3d& b = points[(i + 1) % points.size()];
    normal += VkGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return normal.normal();
}

// The volume the faces enclose, negative when they face into the body.
}  // namespace
double signedVolume(GeometryRun& run, const VkArray<VkDAIObjectId>& faces) {
  double volume = 0.0;
  for (const VkDAIObjectId& face : faces) {
    for (const VkDAIObjectId& bound : run.ifc().refs(face, kBounds)) {
      VkArray<VkGeVector3d> points;
      for (const VkDAIObjectId& point : run.ifc().refs(run.ifc().ref(bound, kBound), kPolygon)) {
        const VkArray<double> c = run.coordinates(point);
        points.append(VkGeVector3d(c[0], c[1], c[2]));
      }
      for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
        volume += points[0].dot(points[i].cross(points[i + 1])) / 6.0;
    }
  }
  return volume;
}
namespace {

TEST(SweptSolidExportBeforeIfc4, AnArcPathGivesTheFacesOfTheSweptBody) {
  GeometryRun run(3);
  const VkHvGeometryPtr ring = quarterRingSolid();
  const SweptSolidAnalyzerPtr sweep = tryAnalyzeSweptSolid(nullptr, ring, nullptr, nullptr);
  ASSERT_TRUE(sweep);
  const SweptSolidExporterPtr exporter =
      exportSweptSolid(run.model(), nullptr, sweep, PlacedNode{VkHvGNodePtr(ring.get()), {}});
  ASSERT_TRUE(exporter);
  EXPECT_TRUE(exporter->isResultKind(SweptSolidExporter::kFaces));
  EXPECT_TRUE(exporter->getResultId().isNull());
  // 13 sections: 12 bands of four side faces, then the two caps.
  const VkArray<VkDAIObjectId> faces = exporter->getItems();
  ASSERT_EQ(faces.size(), 12u * 4u + 2u);
  for (const VkDAIObjectId& face : faces) ASSERT_EQ(run.entity(face), "IfcFace");
  const VkGeCurve3d& path = *sweep->getPathCurve();
  VkGePoint3d start, end;
  ASSERT_TRUE(path.hasStartPoint(start) && path.hasEndPoint(end));
  VkArray<VkGeVector3d> atStart, atEnd;
  path.evalPoint(path.paramOf(start), 1, atStart);
  path.evalPoint(path.paramOf(end), 1, atEnd);
  const double startSide = polyLoopNormal(run, faces[48]).dot(atStart[0].normal());
  const double endSide = polyLoopNormal(run, faces[49]).dot(atEnd[0].normal());
  EXPECT_NEAR(std::fabs(startSide), 1.0, 1e-9);
  EXPECT_NEAR(startSide, -endSide, 1e-9);
  // The faces face out of the body: a quarter of the ring between radii 5
  // and 7, 1 high, less what the chords of 12 bands cut off.
  const double quarterRing = 0.25 * kPi * (7.0 * 7.0 - 5.0 * 5.0);
  EXPECT_GT(signedVolume(run, faces), 0.98 * quarterRing);
  EXPECT_LT(signedVolume(run, faces), quarterRing);
}

// A hollow profile whose face lists the hole before the outline: each cap's
// outer bound is still the outline, its inner bound the hole.
TEST(SweptSolidExportBeforeIfc4, TheCapsOuterBoundIsTheOutlineWhereverTheProfileListsIt) {
  GeometryRun run(3);
  const CurveLoopArray loops = {
      curveLoop(polygonLoop({{5.5, 0, 0.25}, {5.5, 0, 0.75}, {6.5, 0, 0.75}, {6.5, 0, 0.25}})),
      curveLoop(polygonLoop({{5, 0, 0}, {7, 0, 0}, {7, 0, 1}, {5, 0, 1}}))};
  const VkGeCircArc3d path(VkGePoint3d(0, 0, 0.5), VkGeVector3d::kZAxis, X, 6, 0, kPi / 2);
  const VkArray<VkDAIObjectId> faces = buildSweptFaces(run.model(), loops, &path);
  ASSERT_GE(faces.size(), 2u);
  for (const VkDAIObjectId& cap : {faces[faces.size() - 2], faces.last()}) {
    const VkArray<VkDAIObjectId> bounds = run.ifc().refs(cap, kBounds);
    ASSERT_EQ(bounds.size(), 2u);
    for (std::size_t b = 0; b < bounds.size(); ++b) {
      const bool outer = run.entity(bounds[b]) == "IfcFaceOuterBound";
      // The outline reaches radius 7, the hole no further than 6.5.
      double reach = 0.0;
      for (const VkDAIObjectId& point : run.ifc().refs(run.ifc().ref(bounds[b], kBound), kPolygon)) {
        const VkArray<double> c = run.coordinates(point);
        reach = std::max(reach, std::hypot(c[0], c[1]));
      }
      EXPECT_EQ(outer, reach > 6.9) << "bound " << b << " reaching " << reach;
    }
  }
  EXPECT_GT(signedVolume(run, faces), 0.0);
}

// The line of the model's STEP text that writes the entity.
std::string stepLine(GeometryRun& run, const std::string& entity) {
  auto file = VkIfcFile::createObject(VkDAI::ModelPtr(run.model()));
  auto stream = VkMemoryStreamBuf::createObject();
  EXPECT_EQ(file->writeFile(VkStreamBufPtr(stream.get())), eOk);
  const std::string text = stream->data();
  const std::size_t at = text.find("=" + entity + "(");
  if (at == std::string::npos) return {};
  return text.substr(at, text.find('\n', at) - at);
}

class SweptSolidExportFromIfc4 : public ::testing::TestWithParam<int> {};

TEST_P(SweptSolidExportFromIfc4, AnArcPathGivesASurfaceCurveSweptSolidTurningThroughTheArcsAngle) {
  GeometryRun run(GetParam());
  getUnitRegistry().addUnit(VkHvSpecTypeId::kAngle, {}, 180 / kPi, 0.0);
  const VkHvGeometryPtr ring = quarterRingSolid();
  const SweptSolidAnalyzerPtr sweep = tryAnalyzeSweptSolid(nullptr, ring, nullptr, nullptr);
  ASSERT_TRUE(sweep);
  const SweptSolidExporterPtr exporter =
      exportSweptSolid(run.model(), nullptr, sweep, PlacedNode{VkHvGNodePtr(ring.get()), {}});
  ASSERT_TRUE(exporter);
  EXPECT_TRUE(exporter->isResultKind(SweptSolidExporter::kAdvancedSweptSolid));
  const VkDAIObjectId solid = exporter->getResultId();
  ASSERT_EQ(run.entity(solid), "IfcSurfaceCurveSweptAreaSolid");
  // The directrix is written where the path is: the solid is not moved again.
  const VkDAIObjectId position = run.ifc().ref(solid, kPosition);
  EXPECT_EQ(run.coordinates(run.ifc().ref(position, kLocation)), VkArray<double>({0, 0, 0}));
  EXPECT_FALSE(run.ifc().isSet(position, kAxis));
  // The swept area's X axis is the reference surface's normal, across the
  // arc: the profile's two-unit side lies along it.
  const VkDAIObjectId profile = run.ifc().ref(solid, kSweptArea);
  ASSERT_EQ(run.entity(profile), "IfcRectangleProfileDef");
  VkArray<double> reference;
  run.ifc()
      .attr(run.ifc().ref(run.ifc().ref(profile, kPosition), kRefDirection), kDirectionRatios)
      .getValue(reference);
  ASSERT_EQ(reference.size(), 2u);
  const bool alongX = std::fabs(std::fabs(reference[0]) - 1.0) < 1e-9;
  EXPECT_DOUBLE_EQ(run.ifc().real(profile, alongX ? kXDim : kYDim), 2.0);
  EXPECT_EQ(run.entity(run.ifc().ref(solid, kReferenceSurface)), "IfcSurfaceOfLinearExtrusion");
  EXPECT_EQ(run.entity(run.ifc().ref(solid, kDirectrix)), "IfcTrimmedCurve");
  EXPECT_DOUBLE_EQ(run.ifc().real(solid, kStartParam), 0.0);
  EXPECT_NEAR(run.ifc().real(solid, kEndParam), 90.0, 1e-9);
  // Where the parameters may also be lengths along the directrix, they say they are none.
  const std::string line = stepLine(run, "IFCSURFACECURVESWEPTAREASOLID");
  EXPECT_EQ(line.find("LENGTHMEASURE"), std::string::npos) << line;
  if (GetParam() == 11) {
    EXPECT_NE(line.find("IFCPARAMETERVALUE(90.)"), std::string::npos) << line;
  }
}

TEST(SweptSolidExportInTheReferenceView, AnArcPathGivesTheTessellatedItemsOfTheNode) {
  for (int fileVersion : {8, 9}) {
    GeometryRun run(fileVersion);
    const VkHvGeometryPtr ring = quarterRingSolid();
    const SweptSolidAnalyzerPtr sweep = tryAnalyzeSweptSolid(nullptr, ring, nullptr, nullptr);
    ASSERT_TRUE(sweep);
    const SweptSolidExporterPtr exporter =
        exportSweptSolid(run.model(), nullptr, sweep, PlacedNode{VkHvGNodePtr(ring.get()), {}});
    ASSERT_TRUE(exporter);
    EXPECT_TRUE(exporter->isResultKind(SweptSolidExporter::kTessellation)) << fileVersion;
    EXPECT_TRUE(isInstanceKindOf(exporter->getResultId(), kIfcTessellatedFaceSet)) << fileVersion;
  }
}

INSTANTIATE_TEST_SUITE_P(DesignTransferViewAndIfc4x3, SweptSolidExportFromIfc4, ::testing::Values(10, 11));

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
