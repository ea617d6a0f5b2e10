#pragma once
// Where the element exporters hand MEP connectors to the connector phase:
// the connectors of an element, and the registration of an exported element
// with its IFC instance, which queues its connectors as ports to be.

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_connector.h"
#include "kernel/vk_array.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class PortRegistry;

// The connectors of a family instance (exactly that class) or an MEP run
// (ducts, pipes, cable trays, conduits, wires), in their manager's order;
// empty for any other element. A failure of the database while they are
// collected gives what was collected until then.
VkArray<VkHvConnectorPtr> getElementConnectors(const VkHvElement& element);
// Records the element with the product made for it and queues its
// connectors; an element recorded before keeps its first product and
// queues nothing again. An element without connectors is still recorded:
// it can host ports and be found as a member of a system.
void registerElementConnectors(PortRegistry& registry, const VkHvElement& element,
                               const VkDAIObjectId& product);
// The element's connector of that index; null when it has none.
VkHvConnectorPtr findElementConnector(const VkHvElement& element, int index);

}  // namespace WQ_IFCEXPORT
