/*
 * Finds the connector manager of a family instance or MEP run and reads connectors through it,
 * either the whole list or one by index. Registration records the element with its product first
 * and fetches and queues connectors just for an element that was new to the registry.
 */
#include "exporters/element_connectors.h"

#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_mep.h"
#include "kernel/vk_error.h"
#include "run/connector_registries.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

VkHvConnectorManagerPtr connectorManagerOf(const VkHvElement& element) {
  // An exact class test: an instance of a class derived from VkHvFamilyInstance does not take this
  // branch.
  if (element.isA() == VkHvFamilyInstance::desc())
    return static_cast<const VkHvFamilyInstance&>(element).getBaseConnectorManager();
  // Wires are MEP runs too and give their run's connectors.
  if (const auto curve = VkHvRbsCurve::cast(&element)) return curve->getConnectorManager();
  return VkHvConnectorManagerPtr();
}

}  // namespace

VkArray<VkHvConnectorPtr> getElementConnectors(const VkHvElement& element) {
  VkArray<VkHvConnectorPtr> connectors;
  try {
    const VkHvConnectorManagerPtr manager = connectorManagerOf(element);
    if (manager) connectors = manager->getConnectors();
  } catch (const VkError& e) {
    passOnOutOfMemory(e);
    // The connectors collected until the failure.
  }
  return connectors;
}

void registerElementConnectors(PortRegistry& registry, const VkHvElement& element,
                               const VkDAIObjectId& product) {
  // Tested before the connectors are read, so a repeated element costs no database access.
  if (!registry.recordElement(element.objectId(), product)) return;
  const VkArray<VkHvConnectorPtr> connectors = getElementConnectors(element);
  if (!connectors.isEmpty()) registry.queueConnectors(connectors);
}

// Has no catch of its own, unlike getElementConnectors: a VkError from the manager reaches the
// caller.
VkHvConnectorPtr findElementConnector(const VkHvElement& element, int index) {
  const VkHvConnectorManagerPtr manager = connectorManagerOf(element);
  return manager ? manager->lookupConnector(index) : VkHvConnectorPtr();
}

}  // namespace WQ_IFCEXPORT
