/*
 * Looks up and fills the run's connector records, which both accessors at the end take from the
 * export state. Look-ups report a miss by a null result and insert nothing. The two member lists
 * differ in strictness: one creates a system's entry on first use, the other accepts only systems
 * registered beforehand.
 */
#include "run/connector_registries.h"

#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId PortRegistry::findInstanceIdForBimId(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

const VkString* PortRegistry::findConnectorDescription(const VkHvConnector& connector) const {
  const auto found = m_descriptions.find(&connector);
  return found == m_descriptions.end() ? nullptr : &found->second.text;
}

void PortRegistry::setConnectorDescription(const VkHvConnectorPtr& connector, const VkString& text) {
  // A second call for the same connector replaces the text in place, so a pointer handed out
  // earlier then reads the new text.
  m_descriptions.insert_or_assign(connector.get(), Description{connector, text});
}

void ConnectionRegistry::addSystemMember(const VkHvObjectId& system, const VkDAIObjectId& instance) {
  // Tested before the instance, so a null system throws even when the instance is null too.
  if (system.isNull()) throw VkError(eNotInRegistry, L"A system member of no system");
  if (instance.isNull()) return;
  m_systemMembers[system].append(instance);
}

void ConnectionRegistry::addElectricalSystemMember(const VkHvObjectId& system,
                                                   const VkDAIObjectId& instance) {
  const auto found = m_electricalSystems.find(system);
  if (found == m_electricalSystems.end()) {
    throw VkError(eDuplicateKey, VkString::formatted(L"Electrical system %lld was not registered",
                                                     static_cast<long long>(system.getHandle())));
  }
  found->second.append(instance);
}

PortRegistry& getPortRegistry() {
  return exportStateItem<PortRegistry>();
}
ConnectionRegistry& getConnectionRegistry() {
  return exportStateItem<ConnectionRegistry>();
}

}  // namespace WQ_IFCEXPORT
