// Geometry built from authored items: extrusions become closed solids with
// the right volume and face areas, arcs give cylindrical faces, faces with
// holes mesh to their area, instances place their symbol's geometry.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "ge/vk_ge_circ_arc3d.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_host_obj.h"
#include "hv_test_support.h"

namespace {

// The solids of an element's geometry (direct children of its root).
VkArray<VkHvGeometryPtr> solidsOf(const VkHvElement& element) {
  VkArray<VkHvGeometryPtr> solids;
  const auto root = element.getGeometry(VkHvGeometryOptions());
  // An element without geometry gives an empty array, so callers assert the size before they index
  // into it.
  if (!root) return solids;
  for (auto it = root->newGNodeIterator(); !it->done(); it->step()) {
    // The cast keeps solids only. An instance node is passed over and not descended into, so a
    // family instance's solids would not be found this way.
    if (auto solid = VkHvGeometry::cast(it->current().get())) solids.append(solid);
  }
  return solids;
}

// The result is in cubic feet; callers multiply by kFoot cubed before comparing with metres. A
// failed computation is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a
// function that returns a value, and the test goes on.
double volumeOf(const VkHvGeometry& solid) {
  double volume = 0.0;
  EXPECT_EQ(solid.computeVolume(volume), eOk);
  return volume;
}

std::vector<double> faceAreas(const VkHvGeometry& solid) {
  std::vector<double> areas;
  for (const auto& face : solid.getFaces()) {
    double area = 0.0;
    EXPECT_EQ(solid.computeAreaOfFace(face.get(), area), eOk);
    areas.push_back(area);
  }
  // Ascending order lets a test compare areas with a fixed list without depending on the order of
  // the solid's faces.
  std::sort(areas.begin(), areas.end());
  return areas;
}

// The text stops inside the outermost object, after a comma: what a test appends must supply at
// least one more member and the closing brace. Authored lengths are in metres while the database
// answers in feet, hence the kFoot factors throughout the checks.
const std::string kHeader = R"({"version": 1, "units": {"length": "m"},)";

TEST(HvGeometry, WallExtrusionIsAClosedBoxOfTheRightVolumeAndFaces) {
  const auto db = hvtest::readSample("one-wall.json");
  const auto wall = hvtest::first<VkHvVWall>(*db);
  ASSERT_TRUE(wall);
  const auto solids = solidsOf(*wall);
  ASSERT_EQ(solids.size(), 1u);
  VkBrBrep brep;
  solids[0]->brep(brep);
  EXPECT_TRUE(brep.isClosed());
  // Areas scale with the square of kFoot and volumes with its cube, so the volume check below
  // multiplies by kFoot once more.
  const double ft2 = hvtest::kFoot * hvtest::kFoot;
  EXPECT_NEAR(volumeOf(*solids[0]) * ft2 * hvtest::kFoot, 10 * 0.3 * 3, 1e-9);
  const std::vector<double> areas = faceAreas(*solids[0]);
  ASSERT_EQ(areas.size(), 6u);
  // For a wall 10 m long, 0.3 m thick and 3 m high: 0.3 x 3 = 0.9, 10 x 0.3 = 3 and 10 x 3 = 30.
  // The list must stay ascending to match faceAreas.
  const double expected[] = {0.9, 0.9, 3.0, 3.0, 30.0, 30.0};  // ends, top and bottom, sides (m2)
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(areas[i] * ft2, expected[i], 1e-9) << i;
  const VkGeExtents3d box = wall->getBBox();
  // The wall's thickness lies evenly about y = 0, so half of 0.3 m falls on the negative side.
  EXPECT_NEAR(box.minPoint().y * hvtest::kFoot, -0.15, 1e-12);
  EXPECT_NEAR(box.maxPoint().x * hvtest::kFoot, 10.0, 1e-12);
  EXPECT_NEAR(box.maxPoint().z * hvtest::kFoot, 3.0, 1e-12);
}

TEST(HvGeometry, SlabWithHoleHasTheNetVolumeAndAMeshedTopOfTheNetArea) {
  // The outer loop runs counterclockwise and the hole clockwise. The hole is 1 m by 2 m, which
  // leaves 48 - 2 = 46 m2 of the 8 m by 6 m slab.
  const auto db = hvtest::readText(kHeader + R"(
    "elements": [{"id": 1, "class": "floor", "geometry": [{"kind": "extrusion", "origin": [0, 0, -0.2],
      "loops": [[[0, 0], [8, 0], [8, 6], [0, 6], [0, 0]], [[2, 2], [2, 4], [3, 4], [3, 2], [2, 2]]],
      "depth": 0.2}]}]})");
  const auto slab = hvtest::first<VkHvFloor>(*db);
  const auto solids = solidsOf(*slab);
  ASSERT_EQ(solids.size(), 1u);
  const double m3 = std::pow(hvtest::kFoot, 3), m2 = hvtest::kFoot * hvtest::kFoot;
  EXPECT_NEAR(volumeOf(*solids[0]) * m3, (48.0 - 2.0) * 0.2, 1e-9);
  const auto faces = solids[0]->getFaces();
  ASSERT_EQ(faces.size(), 10u);  // bottom, top, 4 outer sides, 4 hole sides
  GeMesh::VkGeTrMesh mesh;
  // The top is flat with straight edges, so its triangles cover it exactly and the area can be
  // held to 1e-9. A mesh that ignored the hole would give 48.
  ASSERT_EQ(solids[0]->getFaceMesh(faces[1].get(), 0.01, mesh), eOk);
  EXPECT_NEAR(mesh.area() * m2, 46.0, 1e-9);
  // The top face has the hole as its second loop.
  auto loop = faces[1]->getFirstLoop();
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->getNextLoop());
  EXPECT_FALSE(loop->getNextLoop()->getNextLoop());
}

// The profile is a half ring: an arc of radius 5 from (5, 0) over (0, 5) to (-5, 0), a short
// straight end, an arc of radius 5.3 back, and the other end. Each arc must give one cylindrical
// face; the two ends, top and bottom stay flat.
TEST(HvGeometry, CurvedWallHasCylindricalFaces) {
  const auto db = hvtest::readText(kHeader + R"(
    "elements": [{"id": 1, "class": "wall", "geometry": [{"kind": "extrusion",
      "loops": [[[5, 0], {"arcThrough": [0, 5], "to": [-5, 0]}, [-5.3, 0],
                 {"arcThrough": [0, 5.3], "to": [5.3, 0]}, [5, 0]]], "depth": 3}]}]})");
  const auto solids = solidsOf(*hvtest::first<VkHvVWall>(*db));
  ASSERT_EQ(solids.size(), 1u);
  int cylinders = 0;
  for (const auto& face : solids[0]->getFaces()) {
    if (face->getSurface()->getGeSurface()->type() == VkGe::kCylinder) ++cylinders;
    // Checked on each face, so that the planar flag can neither miss a flat face nor claim a
    // curved one.
    EXPECT_EQ(face->isPlanar(), face->getSurface()->getGeSurface()->type() == VkGe::kPlane);
  }
  EXPECT_EQ(cylinders, 2);
  const double m3 = std::pow(hvtest::kFoot, 3);
  // Half the area between the circles times the height: pi / 2 x (28.09 - 25) x 3, about 14.56 m3.
  EXPECT_NEAR(volumeOf(*solids[0]) * m3, std::numbers::pi / 2 * (5.3 * 5.3 - 25.0) * 3, 1e-6);
}

TEST(HvGeometry, EdgeRingsCloseOnTheirLoopAndEdgesBorderTwoFaces) {
  const auto db = hvtest::readSample("one-wall.json");
  const auto solid = solidsOf(*hvtest::first<VkHvVWall>(*db))[0];
  for (const auto& face : solid->getFaces()) {
    const auto loop = face->getFirstLoop();
    int edges = 0;
    // The ring has no null end: the last edge leads back to the loop node itself, which isLoop
    // recognises.
    for (VkHvGEdgeBasePtr e = loop->getNext(); !e->isLoop();) {
      const auto edge = VkHvGEdge::cast(e.get());
      // An edge is shared by two faces and has a next edge for each. The index of this face among
      // the two selects the ring to follow; the other index would lead off around the neighbouring
      // face.
      const int side = edge->getFaceIndex(face.get());
      ASSERT_NE(side, -1);
      EXPECT_TRUE(edge->getFacesItem(0) && edge->getFacesItem(1));
      e = edge->getNextInLoop(side);
      // A box face has four edges. The bound turns a ring that never returns to its loop into a
      // failure instead of an endless walk.
      ASSERT_LT(++edges, 10);
    }
    EXPECT_EQ(edges, 4);
  }
}

// The B-rep handles only borrow their solid: the face, loop and edge nodes
// must keep it alive once the solid node and the geometry are gone (the
// sanitizer run catches a node that reads freed storage).
TEST(HvGeometry, FaceLoopAndEdgeNodesOutliveTheirSolidNode) {
  const auto db = hvtest::readSample("one-wall.json");
  // The array from solidsOf, and the solid node it holds, is a temporary that ends with this
  // statement; only the face nodes are kept.
  VkArray<VkHvFacePtr> faces = solidsOf(*hvtest::first<VkHvVWall>(*db))[0]->getFaces();
  VkSmartPtr<VkHvGEdgeLoop> loop = faces[0]->getFirstLoop();
  // Each holder is dropped as soon as the next node has been taken from it: faces after the loop,
  // the loop after its first edge. In the end the edge alone is left to reach the solid.
  faces = VkArray<VkHvFacePtr>();
  VkHvGEdgeBasePtr first = loop->getNext();
  loop = nullptr;
  const auto edge = VkHvGEdge::cast(first.get());
  ASSERT_TRUE(edge);
  first = nullptr;
  const VkHvFacePtr face = edge->getFacesItem(0);
  ASSERT_TRUE(face);
  // The two calls are inverse: the face taken from item 0 must be found again at index 0.
  EXPECT_EQ(edge->getFaceIndex(face.get()), 0);
  EXPECT_TRUE(face->isPlanar());
  EXPECT_FALSE(edge->getFirstAndLastEdgeGePnt(false).isEqualTo(edge->getFirstAndLastEdgeGePnt(true)));
}

// The symbol covers x 0 to 1 and y 0 to 2. A quarter turn sends (x, y) to (-y, x), giving x -2 to
// 0 and y 0 to 1, and the origin then moves x to 8 to 10.
TEST(HvGeometry, InstancePlacesItsSymbolAndTheBoxFollows) {
  const auto db = hvtest::readText(kHeader + R"(
    "families": [{"id": 5, "name": "Table", "category": "FURNITURE", "types": [{"id": 6, "name": "1m",
      "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 2], [0, 2], [0, 0]]], "depth": 0.75}]}]}],
    "elements": [{"id": 1, "class": "familyInstance", "type": 6, "origin": [10, 0, 0], "rotation": 90}]})");
  const auto table = hvtest::first<VkHvFamilyInstance>(*db);
  ASSERT_TRUE(table);
  // The element names no category of its own; it takes the one of its type's family.
  EXPECT_EQ(table->getHeaderCategoryId().getHandle(), -2000080);
  const auto root = table->getGeometry(VkHvGeometryOptions());
  // The root holds one instance node that refers to the symbol, not a copy of the symbol's solid.
  ASSERT_EQ(root->nodes().size(), 1u);
  const auto instance = VkHvGInstance::cast(root->nodes()[0].get());
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->getInstanceInfo()->getSymbolId(), table->getTypeID());
  const VkGeExtents3d box = table->getBBox();
  EXPECT_NEAR(box.minPoint().x * hvtest::kFoot, 8.0, 1e-9);
  EXPECT_NEAR(box.maxPoint().x * hvtest::kFoot, 10.0, 1e-9);
  EXPECT_NEAR(box.maxPoint().y * hvtest::kFoot, 1.0, 1e-9);
}

// Symbols that nest turned instances of each other: the box of an instance
// is that of every leaf placed along its path, as if the geometry were laid
// out in full, though each symbol is built once per turn only.
TEST(HvGeometry, NestedTurnedInstancesHaveTheBoxOfTheirLaidOutGeometry) {
  const auto db = hvtest::readText(kHeader + R"(
    "families": [{"id": 5, "name": "Nest", "category": "GENERIC_MODELS", "types": [
      {"id": 6, "name": "Leaf", "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1}]},
      {"id": 7, "name": "Pair", "geometry": [{"kind": "instance", "symbol": 6},
                                             {"kind": "instance", "symbol": 6, "origin": [3, 0, 0], "rotation": 45}]},
      {"id": 8, "name": "Top", "geometry": [{"kind": "instance", "symbol": 7},
                                            {"kind": "instance", "symbol": 7, "origin": [0, 10, 0], "rotation": 30},
                                            {"kind": "instance", "symbol": 6, "origin": [-4, 0, 2], "rotation": 30}]}]}],
    "elements": [{"id": 1, "class": "familyInstance", "type": 8, "origin": [5, 5, 0], "rotation": 20}]})");
  const auto turn = [](double degrees, double x, double y, double z) {
    VkGeMatrix3d m;
    m.setToRotation(degrees * std::numbers::pi / 180.0, VkGeVector3d::kZAxis);
    // Multiplying the translation in from the left makes it act after the rotation: the symbol
    // turns about its own origin and is then moved. The other order would swing the origin around
    // as well.
    m.preMultBy(VkGeMatrix3d().setToTranslation(VkGeVector3d(x, y, z) / hvtest::kFoot));
    return m;
  };
  // The placements here repeat those in the text above, so the two must be changed together.
  const VkGeMatrix3d element = turn(20, 5, 5, 0);
  const VkGeMatrix3d pair[] = {VkGeMatrix3d(), turn(45, 3, 0, 0)};
  std::vector<VkGeMatrix3d> leaves;
  for (const VkGeMatrix3d& top : {VkGeMatrix3d(), turn(30, 0, 10, 0)}) {
    // The rightmost matrix acts first: leaf within pair, pair within top, top within element. Two
    // pairs of two leaves make four, and the leaf placed directly in the top symbol is the fifth.
    for (const VkGeMatrix3d& p : pair) leaves.push_back(element * top * p);
  }
  leaves.push_back(element * turn(30, -4, 0, 2));
  VkGeExtents3d expected;
  for (const VkGeMatrix3d& leaf : leaves) {
    // The three bits of the counter choose x, y and z of the unit cube: corner 5, binary 101, is
    // (1, 0, 1). Corners are transformed all the way, since boxing at each level would grow the
    // box: a unit square turned by 45 degrees has a box 1.41 wide, and that box turned again by 45
    // degrees one of 2.
    for (int corner = 0; corner < 8; ++corner) {
      VkGePoint3d p((corner & 1) / hvtest::kFoot, ((corner >> 1) & 1) / hvtest::kFoot,
                    ((corner >> 2) & 1) / hvtest::kFoot);
      expected.addPoint(p.transformBy(leaf));
    }
  }
  const VkGeExtents3d box = db->getObjectId(1, false).openAs<VkHvElement>()->getBBox();
  EXPECT_TRUE(box.isEqualTo(expected, VkGeTol(1e-9, 1e-9)))
      << box.minPoint().x << " " << box.minPoint().y << " " << box.maxPoint().x << " " << box.maxPoint().y
      << " expected " << expected.minPoint().x << " " << expected.minPoint().y << " " << expected.maxPoint().x
      << " " << expected.maxPoint().y;
}

// getBBox measures extrusions without building their solids; the box must
// stay the one the built geometry gives, to the bit (the sign of a zero
// included), for every kind of element and item the samples hold: instances
// of symbols, stairs with their parts, void and plan-only items left out.
TEST(HvGeometry, BoxOfEveryElementOfTheSamplesIsTheBoxOfItsBuiltGeometry) {
  // Comparing doubles with == would take -0.0 and 0.0 for equal; comparing their bit patterns
  // tells them apart.
  const auto bits = [](const VkGeExtents3d& box) {
    std::vector<std::uint64_t> b;
    for (const VkGePoint3d& p : {box.minPoint(), box.maxPoint()}) {
      for (double v : {p.x, p.y, p.z}) b.push_back(std::bit_cast<std::uint64_t>(v));
    }
    return b;
  };
  for (const char* sample :
       {"house.json", "bodies.json", "elements.json", "stairs.json", "mep.json", "rooms.json",
        "wall-parts.json", "grids-annotations.json", "property-sets.json"}) {
    SCOPED_TRACE(sample);
    const auto db = hvtest::readSample(sample);
    int measured = 0;
    for (auto it = db->newElemTableIterator(false); !it->done(); it->step()) {
      const VkHvElementPtr element = it->current();
      const auto geometry = element->getGeometry(VkHvGeometryOptions());
      // An element without geometry must report the same box as a default-constructed one, which
      // holds no points.
      const VkGeExtents3d built = geometry ? geometry->getGeomBBox() : VkGeExtents3d();
      EXPECT_EQ(bits(element->getBBox()), bits(built)) << element->objectId().getHandle();
      measured += built.isValidExtents() ? 1 : 0;
    }
    // Without one valid box the comparisons above would pass on empty boxes alone and prove
    // nothing about the sample.
    EXPECT_GT(measured, 0);
  }
}

// Both items describe the same tetrahedron with the facets wound outwards, once as a mesh and once
// as a solid. A face of the brep item is a list of loops, hence its extra pair of brackets. The
// nodes come in the order of the items.
TEST(HvGeometry, MeshAndPlanarBrepItems) {
  const auto db = hvtest::readText(kHeader + R"(
    "elements": [{"id": 1, "class": "directShape", "geometry": [
      {"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
       "facets": [[0, 2, 1], [0, 1, 3], [1, 2, 3], [0, 3, 2]]},
      {"kind": "brep", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
       "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]]}]}]})");
  const auto root = hvtest::first<VkHvDirectShape>(*db)->getGeometry(VkHvGeometryOptions());
  ASSERT_EQ(root->nodes().size(), 2u);
  const auto mesh = VkHvGPolyMesh::cast(root->nodes()[0].get());
  ASSERT_TRUE(mesh);
  const auto* topology = VkHvFacetedTopology5::cast(mesh->getFacetedTopology()).get();
  ASSERT_TRUE(topology);
  VkArray<VkArray<std::int32_t>> facets;
  topology->getFacets(facets);
  EXPECT_EQ(facets.size(), 4u);
  const auto solid = VkHvGeometry::cast(root->nodes()[1].get());
  ASSERT_TRUE(solid);
  // A third of the base area 1/2 times the height 1.
  EXPECT_NEAR(volumeOf(*solid) * std::pow(hvtest::kFoot, 3), 1.0 / 6.0, 1e-9);
}

// Face materials and areas read by index are those of the face nodes: a
// face past the list of face materials takes the solid's material.
TEST(HvGeometry, FacesByIndexAgreeWithTheirNodes) {
  // The list of face materials has a single entry, so face 0 gets material 2 and faces 1 to 3 fall
  // back to material 1.
  const auto db = hvtest::readText(kHeader + R"(
    "materials": [{"id": 1, "name": "Brick"}, {"id": 2, "name": "Plaster"}],
    "elements": [{"id": 10, "class": "directShape", "geometry": [
      {"kind": "brep", "points": [[0, 0, 0], [2, 0, 0], [0, 1, 0], [0, 0, 3]],
       "faces": [[[0, 2, 1]], [[0, 1, 3]], [[1, 2, 3]], [[0, 3, 2]]], "material": 1, "faceMaterials": [2]}]}]})");
  const VkArray<VkHvGeometryPtr> solids = solidsOf(*hvtest::first<VkHvDirectShape>(*db));
  ASSERT_EQ(solids.size(), 1u);
  const VkHvGeometry& solid = *solids[0];
  const VkArray<VkHvFacePtr> faces = solid.getFaces();
  ASSERT_EQ(solid.numFaces(), 4);
  ASSERT_EQ(faces.size(), 4u);
  for (int i = 0; i < solid.numFaces(); ++i) {
    const VkHvFace* face = faces[static_cast<unsigned>(i)].get();
    EXPECT_EQ(solid.getFaceMaterialId(i), db->getObjectId(i == 0 ? 2 : 1, false)) << i;
    EXPECT_EQ(solid.getFaceMaterialId(i), face->getRenderStyleId()) << i;
    double byIndex = 0.0, byNode = 0.0;
    EXPECT_EQ(solid.computeAreaOfFace(i, byIndex), eOk);
    EXPECT_EQ(solid.computeAreaOfFace(face, byNode), eOk);
    EXPECT_GT(byIndex, 0.0) << i;
    // Exact equality is intended: asking by index or by node must give the very same number, not
    // just a close one.
    EXPECT_EQ(byIndex, byNode) << i;
  }
  double area = 0.0;
  // Valid indices are 0 to 3. One past the end and a negative index must both throw instead of
  // returning an error status.
  EXPECT_THROW(static_cast<void>(solid.computeAreaOfFace(4, area)), VkError);
  EXPECT_THROW(static_cast<void>(solid.computeAreaOfFace(-1, area)), VkError);
}

}  // namespace

namespace {

// The wall is put in an authored category below WALLS that has a material; the floor names none
// and falls to the built-in category of its class, which has no material here.
TEST(HvGeometry, NodesNameTheGraphicsStyleOfTheirCategoryWithItsMaterial) {
  const auto db = hvtest::readText(kHeader + R"(
    "materials": [{"id": 1, "name": "Brick", "color": [170, 74, 68]}],
    "categories": [{"id": 2, "name": "Brick Walls", "parent": "WALLS", "material": 1}],
    "elements": [{"id": 10, "class": "wall", "category": 2, "geometry": [{"kind": "extrusion",
      "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]},
      {"id": 11, "class": "floor", "geometry": [{"kind": "extrusion",
      "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]}]})");
  const auto wallNode =
      db->getObjectId(10, false).openAs<VkHvElement>()->getGeometry(VkHvGeometryOptions())->nodes()[0];
  const auto style = wallNode->getGStyleId().openAs<VkHvGStyleElem>();
  ASSERT_TRUE(style);
  // The style belongs to the authored category itself, not to its parent WALLS.
  EXPECT_EQ(style->getGStyleCategoryId().getHandle(), 2);
  EXPECT_EQ(style->getGStyle()->getMaterialElemId().getHandle(), 1);
  // The category is given no colour of its own in the text; the expected value is that of its
  // material.
  EXPECT_EQ(style->getGStyleColor(), VkHvCmColor(170, 74, 68));
  const auto floorNode =
      db->getObjectId(11, false).openAs<VkHvElement>()->getGeometry(VkHvGeometryOptions())->nodes()[0];
  const auto floorStyle = floorNode->getGStyleId().openAs<VkHvGStyleElem>();
  ASSERT_TRUE(floorStyle);
  EXPECT_EQ(floorStyle->getGStyleCategoryId().getHandle(), VkHv::BuiltInCategory::kFloors);
  // With no material, the style still exists, but its material id is null and its colour reads as
  // none, not as black or another default.
  EXPECT_TRUE(floorStyle->getGStyle()->getMaterialElemId().isNull());
  EXPECT_TRUE(floorStyle->getGStyleColor().isNone());
}

}  // namespace
