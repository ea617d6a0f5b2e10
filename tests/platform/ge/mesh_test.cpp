/*
 * Checks a triangle mesh that stores vertices once and lets triangles refer to them by index,
 * using two unit squares at different heights.
 */
#include <gtest/gtest.h>

#include "ge/vk_ge_mesh.h"

namespace {

// The two triangles share the diagonal from a to c and run counter-clockwise seen from above; the
// vertices get the indices 0 to 3 in the order added.
GeMesh::VkGeTrMesh unitSquare(double z) {
  GeMesh::VkGeTrMesh mesh;
  const std::int32_t a = mesh.addVertex({0, 0, z}), b = mesh.addVertex({1, 0, z}),
                     c = mesh.addVertex({1, 1, z}), d = mesh.addVertex({0, 1, z});
  mesh.addTriangle(a, b, c);
  mesh.addTriangle(a, c, d);
  return mesh;
}

TEST(VkGeTrMesh, AppendShiftsTheIndicesOfTheAddedTriangles) {
  GeMesh::VkGeTrMesh mesh = unitSquare(0.0);
  const GeMesh::VkGeTrMesh other = unitSquare(2.0);
  mesh.append(other);
  ASSERT_EQ(mesh.vertices().size(), 8u);
  ASSERT_EQ(mesh.triangles().size(), 4u);
  // The first mesh has four vertices, so the added triangle (0, 1, 2) becomes (4, 5, 6) and (0, 2,
  // 3) becomes (4, 6, 7), whose last corner is the upper (0, 1).
  EXPECT_EQ(mesh.triangles()[2], (GeMesh::VkGeTr{{4, 5, 6}}));
  EXPECT_TRUE(mesh.vertices()[mesh.triangles()[3].tr[2]].isEqualTo({0, 1, 2}));
  EXPECT_DOUBLE_EQ(mesh.area(), 2.0);
  EXPECT_TRUE(mesh.getExtents().isEqualTo(VkGeExtents3d({0, 0, 0}, {1, 1, 2})));
  EXPECT_EQ(other.triangles().size(), 2u);  // the appended mesh is unchanged
}

TEST(VkGeTrMesh, CopiesShareUntilChangedAndClearEmpties) {
  GeMesh::VkGeTrMesh mesh = unitSquare(0.0);
  GeMesh::VkGeTrMesh copy = mesh;
  // Copying shares the vertex buffer; clearing the copy must detach it and leave the original's
  // triangles alone.
  EXPECT_TRUE(copy.vertices().sharesBufferWith(mesh.vertices()));
  copy.clear();
  EXPECT_EQ(mesh.triangles().size(), 2u);
  EXPECT_TRUE(copy.vertices().isEmpty() && copy.triangles().isEmpty());
  EXPECT_FALSE(copy.getExtents().isValidExtents());
}

}  // namespace
