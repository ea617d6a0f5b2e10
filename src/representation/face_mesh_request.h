#pragma once
// The triangles of one face of a solid at the fineness the run asks for: the
// custom triangulation parameters with LevelOfDetail 5, else the face-mesh
// deflection of the run's level of detail.

#include "ge/vk_ge_mesh.h"
#include "hv/vk_hv_gbrep.h"

namespace WQ_IFCEXPORT {

// The platform's result, eOk when the face was meshed.
[[nodiscard]] VkResult meshFaceAtRunDetail(const VkHvGeometry& solid, const VkHvFace* face,
                                           GeMesh::VkGeTrMesh& mesh);

}  // namespace WQ_IFCEXPORT
