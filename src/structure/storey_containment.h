#pragma once
// The spatial containment of the storeys: each registered level's products
// in its storey (one IfcRelContainedInSpatialStructure per level), its
// spaces and the storeys themselves recorded for aggregation (written by the
// final relations from the containment registry), the storeys' property
// sets and the storey count.

#include <vector>

#include "dai/vk_dai_model.h"
#include "ifc/level_registry.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

void createStoreyContainment(const VkHvDatabase& database, VkDAI::Model* model);

// The instances that are no part of an assembly and not aggregated into
// anything (their Decomposes is not set), in the candidates' ascending order.
std::vector<VkDAIObjectId> collectUncontainedInstances(const StoreyMemberSet& candidates);

}  // namespace WQ_IFCEXPORT
