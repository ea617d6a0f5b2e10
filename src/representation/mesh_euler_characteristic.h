#pragma once
// The Euler characteristic V - E + F - H of a mesh (vertices, distinct
// undirected edges, faces, holes). Joining triangles along shared edges into
// polygons, holes counted, keeps it; a merge that changes it went wrong.

#include <cstdint>

#include "representation/tessellation_mesh.h"

namespace WQ_IFCEXPORT {

// Before any polygon is output it counts the source triangles (or the first
// three keys of each facet) over the source points; after, the output
// polygons over the vertex table.
std::int32_t computeEulerCharacteristic(const TessellationMesh& mesh);

}  // namespace WQ_IFCEXPORT
