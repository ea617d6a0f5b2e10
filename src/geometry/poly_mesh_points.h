#pragma once
// A poly mesh's points and facets in one form, whatever its storage variant.

#include <cstdint>

#include "hv/vk_hv_gpoly_mesh.h"

namespace WQ_IFCEXPORT {

using MeshFacets = VkArray<VkArray<std::int32_t>>;

// Double-precision points and 32-bit facet indices (16-bit ones widened
// without sign), in the topology's order, neither checked nor reordered.
// False, both outputs emptied, for a mesh without topology or of an unknown
// variant.
bool getPolyMeshPointsAndFacets(const VkHvGPolyMesh& mesh, VkArray<VkGePoint3d>& points, MeshFacets& facets);

}  // namespace WQ_IFCEXPORT
