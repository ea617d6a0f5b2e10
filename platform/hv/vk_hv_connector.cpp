/*
 * Answers a connector's optional questions by result code: where a value was not set and cannot be
 * derived, the caller's variable stays as it was. Owner and system are held as ids and opened on
 * each call, so answers follow their current state.
 */
#include "hv/vk_hv_connector.h"

#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_mep.h"

VK_RX_DEFINE_MEMBERS(VkHvConnector, VkHvObject)

VkResult VkHvConnector::getDirection(int& direction) const {
  if (!m_hasDirection) return eNotApplicable;
  direction = m_direction;
  return eOk;
}

VkResult VkHvConnector::getCoordinateSystem(VkGeMatrix3d& frame) const {
  if (!m_hasFrame) return eNotApplicable;
  frame = m_frame;
  // The instance's transform goes on the left, taking the frame from instance to model
  // coordinates; other owners' frames are returned as given.
  if (const auto instance = VkHvInstance::cast(getOwner().get())) frame.preMultBy(instance->getTransform());
  return eOk;
}

VkResult VkHvConnector::getMEPSystem(VkHvObjectId& system) const {
  if (m_system.isNull()) return eKeyNotFound;
  system = m_system;
  return eOk;
}

VkResult VkHvConnector::getSystemType(int& classification) const {
  if (m_hasClassification) {
    classification = m_classification;
    return eOk;
  }
  const VkRxObjectPtr system = m_system.openObject();
  if (const auto electrical = VkHvRbsElectricalSystem::cast(system.get())) {
    classification = electrical->getSystemType();
    return eOk;
  }
  const auto rbs = VkHvRbsSystem::cast(system.get());
  const auto type = rbs ? VkHvRbsSystemType::cast(rbs->getTypeId().openObject().get()) : nullptr;
  if (!type) return eNotApplicable;
  classification = type->getBasicSystemType();
  return eOk;
}

void VkHvConnector::joinTo(const VkHvConnectorId& other) {
  for (const VkHvConnectorId& ref : m_refs) {
    // Equality leaves out the connector type. Only this side is recorded: the other connector
    // needs its own joinTo.
    if (ref == other) return;
  }
  m_refs.append(other);
}
