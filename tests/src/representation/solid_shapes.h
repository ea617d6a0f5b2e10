#pragma once
// The closed shapes the body, face-set and mesh tests build from, and the
// instances of an entity in the model they wrote.

#include <cstdint>

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_point3d.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT::testing {

// The tetrahedron (0,0,0) (1,0,0) (0,1,0) (0,0,1), no prism: four triangles,
// each counter-clockwise seen from outside.
VkArray<VkGePoint3d> tetrahedronPoints();
VkArray<VkArray<std::int32_t>> tetrahedronFacets();
// The unit cube, its eight corners bottom then top, and its six
// quadrilaterals, each counter-clockwise seen from outside.
VkArray<VkGePoint3d> cubePoints();
VkArray<VkArray<std::int32_t>> cubeQuadFacets();

// Every instance of the entity (subtypes included) in the model.
VkArray<VkDAIObjectId> instancesOf(const VkDAI::Model& model, const char* entity);

}  // namespace WQ_IFCEXPORT::testing
