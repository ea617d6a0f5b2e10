#pragma once
// The building services systems: one system per MEP system element with the
// products connected to it (in IFC4 and later a distribution system or
// circuit, the circuits grouped into the distribution systems their
// "IfcDistributionSystem" parameter names), and one per name in the
// "IfcSystem" parameter of cable carriers; each serves the facility.

#include <set>

#include "dai/vk_dai_model.h"
#include "run/connector_registries.h"

namespace WQ_IFCEXPORT {

// The systems of one map of the connection registry; withConnectedMembers
// adds the elements connected to each system (electrical systems).
void exportMepSystems(VkDAI::Model* model, const SystemMemberMap& systems, const VkDAIObjectId& facility,
                      bool withConnectedMembers);
// The systems named by the cable carriers' "IfcSystem" parameter.
void exportParameterSystems(VkDAI::Model* model, const std::set<VkHvObjectId>& cableCarriers,
                            const VkDAIObjectId& facility);

}  // namespace WQ_IFCEXPORT
