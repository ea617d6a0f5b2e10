#pragma once
// Small triangle meshes for the tests of the mesh records, the merging of
// triangles and the Euler check, all in the plane z = 0 unless said.

#include <cstdint>

#include "ge/vk_ge_mesh.h"
#include "representation/tessellation_mesh.h"
#include "src/representation/solid_shapes.h"

namespace WQ_IFCEXPORT::testing {

using Triangles = VkArray<VertexLoop>;

GeMesh::VkGeTrMesh triangleMesh(const VkArray<VkGePoint3d>& points, const Triangles& triangles);
TessellationMesh meshOf(const VkArray<VkGePoint3d>& points, const Triangles& triangles);

// The unit square 0 (0,0) 1 (1,0) 2 (1,1) 3 (0,1), split along 0-2.
TessellationMesh splitSquare();
// The square [0,3]^2 round the hole [1,2]^2: outer corners 0-3, inner 4-7,
// eight triangles counter-clockwise seen from +Z.
TessellationMesh squareAnnulus();
// The unit cube of cubePoints (solid_shapes.h) as twelve triangles facing outwards.
Triangles cubeTriangles();

// The vertex keys an output polygon's loops hold, all of them below the
// vertex table's size: the keys are positions in the point list.
bool loopsArePositions(const TessellationMesh& mesh);

}  // namespace WQ_IFCEXPORT::testing
