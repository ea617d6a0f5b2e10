// Pending: subsystem 6's mesh processing (triangles merged into polygons) comes
// with the triangle-mesh Parts; until then every triangle is a polygon of its own.

#include "representation/tessellation_mesh.h"

namespace WQ_IFCEXPORT {

bool processTriangleMesh(TessellationMesh& mesh, bool) {
  for (const GeMesh::VkGeTr& triangle : mesh.triangles())
    mesh.addPolygon({VertexLoop{triangle.tr[0], triangle.tr[1], triangle.tr[2]}, {}});
  return true;
}

}  // namespace WQ_IFCEXPORT
