/*
 * Meshes one face of a solid, taking either the run's custom triangulation settings or its
 * standard level of detail.
 */
#include "representation/face_mesh_request.h"

#include "geometry/geometry_options.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr int kCustomLevelOfDetail = 5;

}  // namespace

VkResult meshFaceAtRunDetail(const VkHvGeometry& solid, const VkHvFace* face, GeMesh::VkGeTrMesh& mesh) {
  // Dereferenced unchecked, so an export context must exist before any face is meshed.
  const ExportContext& context = *exportContext();
  if (context.getLevelOfDetail() == kCustomLevelOfDetail)
    return solid.getFaceMesh(face, context.getCustomDetailSettings(), mesh);
  return solid.getFaceMesh(face, getFaceMeshLevelOfDetail(), mesh);
}

}  // namespace WQ_IFCEXPORT
