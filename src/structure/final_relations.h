#pragma once
// Phase 7 of a run: the aggregation, covering, containment, grouping,
// material, type and classification relations, the systems, the delayed
// openings and the material property sets, from the export-wide registries.

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_matrix3d.h"

namespace WQ_IFCEXPORT {

// Writes them into the run's model, from the run's database.
void createFinalRelations();

// Puts the instance's placement under the container's placement. With a
// matrix (the inverse of the container's absolute placement) the relative
// placement is recomputed so that the instance does not move; without one
// only the parent changes. An instance without local placement gets a new
// one at the container's origin.
void relateToContainerPlacement(const VkDAIObjectId& instance, const VkDAIObjectId& containerPlacement,
                                const VkGeMatrix3d* matrix);

}  // namespace WQ_IFCEXPORT
