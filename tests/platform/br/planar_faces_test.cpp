/*
 * Builds solids from a list of shared points and faces given as loops of point indices, then
 * checks their counts, measures, adjacency and the wording of refusals. The unit cube is the base
 * case, and the open box and some of the bad inputs are altered copies of it. Faces are looked up
 * by their place in the input list, so the order of that list is part of what the tests rely on.
 */
#include <gtest/gtest.h>

#include "br_test_support.h"

namespace {

using Loop = VkArray<std::int32_t>;
using Face = VkArray<Loop>;

// Points 0 to 3 go round the bottom and point i + 4 lies straight above point i.
const VkArray<VkGePoint3d> kCubePoints{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

// The six faces of the unit cube, each counter-clockwise seen from outside.
VkArray<Face> cubeFaces() {
  // The order is bottom, top, front (y = 0), right (x = 1), back, left; tests below pick faces by
  // these numbers. Neighbours run their common edge in opposite directions: the bottom goes 1 to
  // 0, the front 0 to 1.
  return {Face{Loop{0, 3, 2, 1}}, Face{Loop{4, 5, 6, 7}}, Face{Loop{0, 1, 5, 4}},
          Face{Loop{1, 2, 6, 5}}, Face{Loop{2, 3, 7, 6}}, Face{Loop{3, 0, 4, 7}}};
}

TEST(vkBrMakeFromPlanarFaces, CubeSharesItsEdgesAndEnclosesItsVolume) {
  const VkBrBrep cube = vkBrMakeFromPlanarFaces(kCubePoints, cubeFaces());
  EXPECT_TRUE(cube.isClosed());
  EXPECT_EQ(cube.numFaces(), 6);
  EXPECT_EQ(cube.numEdges(), 12);
  EXPECT_EQ(cube.numVertices(), 8);
  double volume = 0.0, area = 0.0;
  ASSERT_EQ(cube.getVolume(volume), eOk);
  EXPECT_NEAR(volume, 1.0, 1e-12);
  ASSERT_EQ(cube.getSurfaceArea(area), eOk);
  EXPECT_NEAR(area, 6.0, 1e-12);
  const VkArray<VkGePoint3d> bottom = cube.face(0).outerLoop().getVertexPoints();
  ASSERT_EQ(bottom.size(), 4u);
  EXPECT_TRUE(bottom[1].isEqualTo({0, 1, 0}));
  EXPECT_TRUE(cube.face(0).normalAt({0, 0}).isEqualTo({0, 0, -1}));
  // The edge between bottom and front knows both faces and its side on each.
  const VkBrEdge shared = cube.face(0).outerLoop().edgeAt(3).edge();  // from point 1 back to point 0
  EXPECT_EQ(shared.numUses(), 2);
  // The sides are 0 and 1, so a sum of 1 means the two faces hold different ones. The top does not
  // touch this edge and gets -1.
  EXPECT_EQ(shared.sideOf(cube.face(0)) + shared.sideOf(cube.face(2)), 1);
  EXPECT_EQ(shared.sideOf(cube.face(1)), -1);
  expectSoundBrep(cube);
}

TEST(vkBrMakeFromPlanarFaces, TiltedTetrahedronVolume) {
  const VkArray<VkGePoint3d> points{{1, 2, 3}, {4, 2.5, 3}, {2, 5, 3.5}, {2, 3, 7}};
  // Outward sense: the base (0, 1, 2) turns counter-clockwise about +Z, so seen from below it runs 0, 2, 1.
  const VkBrBrep tetra = vkBrMakeFromPlanarFaces(
      points, {Face{Loop{0, 2, 1}}, Face{Loop{0, 1, 3}}, Face{Loop{1, 2, 3}}, Face{Loop{2, 0, 3}}});
  const VkGeVector3d a = points[1] - points[0], b = points[2] - points[0], c = points[3] - points[0];
  double volume = 0.0;
  ASSERT_EQ(tetra.getVolume(volume), eOk);
  // A tetrahedron is a sixth of the box spanned by three edges from one corner, here 32.75 / 6.
  EXPECT_NEAR(volume, a.cross(b).dot(c) / 6.0, 1e-12);
  expectSoundBrep(tetra);
}

TEST(vkBrMakeFromPlanarFaces, OpenShellHasBordersAndNoVolume) {
  VkArray<Face> faces = cubeFaces();
  faces.removeAt(1);  // no lid
  const VkBrBrep box = vkBrMakeFromPlanarFaces(kCubePoints, faces);
  EXPECT_FALSE(box.isClosed());
  double volume = 0.0;
  EXPECT_EQ(box.getVolume(volume), eNotApplicable);
  int borders = 0;
  for (int e = 0; e < box.numEdges(); ++e) {
    // Each of the lid's four edges keeps one use, which must sit on side 0 and leave side 1
    // without a face.
    if (box.edge(e).numUses() == 1) {
      ++borders;
      EXPECT_TRUE(box.edge(e).use(0).partner().isNull());
      EXPECT_TRUE(box.edge(e).face(1).isNull());
    }
  }
  EXPECT_EQ(borders, 4);
  expectSoundBrep(box);
}

TEST(vkBrMakeFromPlanarFaces, HoleRunsOppositeToItsOuterLoopWhicheverWayItIsGiven) {
  const VkArray<VkGePoint3d> points{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0},
                                    {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
  // The first order turns the same way as the outer loop, the second against it; both must give 4
  // x 3 - 1 = 11.
  for (const Loop& hole : {Loop{4, 5, 6, 7}, Loop{7, 6, 5, 4}}) {
    const VkBrBrep plate = vkBrMakeFromPlanarFaces(points, {Face{Loop{0, 1, 2, 3}, hole}});
    double area = 0.0;
    ASSERT_EQ(plate.face(0).getArea(area), eOk);
    EXPECT_NEAR(area, 11.0, 1e-12);
    expectSoundBrep(plate);
  }
}

TEST(vkBrMakeFromPlanarFaces, BadFacesAreRefusedWithWhereAndWhy) {
  VkArray<Face> flipped = cubeFaces();
  // The right face in reverse, so it runs its edges in the same direction as its neighbours do.
  flipped[3] = Face{Loop{5, 6, 2, 1}};
  VkArray<VkGePoint3d> bent = kCubePoints;
  // Raising point 6 leaves the right face in x = 1 and the back in y = 1, so only the top, face 1,
  // stops being planar.
  bent[6] = {1, 1, 1.2};
  const struct {
    const char* name;
    VkArray<VkGePoint3d> points;
    VkArray<Face> faces;
    const char* message;
  } cases[] = {
      {"index out of range",
       kCubePoints,
       {Face{Loop{0, 1, 9}}},
       "face 0, loop 0: point index 9 does not exist"},
      {"two points",
       kCubePoints,
       {Face{Loop{0, 1, 2}}, Face{Loop{0, 1}}},
       "face 1, loop 0: fewer than 3 points"},
      {"not planar", bent, cubeFaces(), "face 1, loop 0: the points are not in one plane"},
      {"face the wrong way round", kCubePoints, flipped, "face 3, loop 0: the edge from point"},
      {"repeated point", kCubePoints, {Face{Loop{0, 1, 1, 2}}}, "point 1 repeats the point before it"},
      {"no area", kCubePoints, {Face{Loop{0, 1, 0}}}, "face 0"},
      {"no faces", kCubePoints, {}, "at least one face"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = errorOf([&] { vkBrMakeFromPlanarFaces(c.points, c.faces); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace
