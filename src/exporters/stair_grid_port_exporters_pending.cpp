// The exporters of ports still to be written: the port phase writes nothing
// and no connector is registered.

#include "exporters/stair_grid_port_exporters.h"

namespace WQ_IFCEXPORT {

void exportConnectorPorts(VkDAI::Model&) {}
void registerElementConnectors(PortRegistry&, const VkHvElement&, const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
