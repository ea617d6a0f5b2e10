#pragma once
// The steps of the merging of a triangle mesh's coplanar triangles into
// polygons (processTriangleMesh, declared with the mesh): the grouping of
// triangles by normal, the growth of regions across shared edges, and the
// table of the triangles' edges that finds the neighbour across an edge.

#include <cstdint>
#include <utility>

#include "representation/tessellation_mesh.h"

namespace WQ_IFCEXPORT {

// Each directed edge of the registered triangles: its position in its
// triangle (0, 1, 2) and the triangle's key.
using GroupEdgeTable = DirectedEdgeMap<std::pair<std::int32_t, std::int32_t>>;

// The hash of a normal rounded to six decimals (halves upward, -0 as +0):
// normals that round alike hash alike.
std::uint64_t normalKeyHash(const VkGeVector3d& normal);

// Enters the edges of the triangle's record into the table; an edge already
// there keeps its entry. False, with nothing entered, when memory runs out.
bool registerTriangleEdges(const TessellationMesh& mesh, GroupEdgeTable& table, std::int32_t key);

// Grows regions from the group's triangles (two or more keys of one normal)
// across their shared edges; result receives the keys of the polygons to
// output for the group, in order. Merged triangles leave the polygon table;
// each grown region is entered under a new key.
void buildRegionPolygons(TessellationMesh& mesh, VkArray<std::int32_t> group, VkArray<std::int32_t>& result);

}  // namespace WQ_IFCEXPORT
