#pragma once
// Drops the vertices no output polygon uses, so that the vertex table written
// in ascending key order is the face set's point list and the polygons' keys
// are positions in it.

#include "representation/tessellation_mesh.h"

namespace WQ_IFCEXPORT {

// Erases every vertex that no loop of an output polygon uses and lowers the
// vertex keys of every record of the polygon table (output or not) to match.
// Nothing happens while there is no output polygon.
void removeUnusedVertices(TessellationMesh& mesh);

}  // namespace WQ_IFCEXPORT
