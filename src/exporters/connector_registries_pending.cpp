// Provided by the port and connection export (subsystem 9); until then only
// the segment sets that the dispatcher fills are kept.

#include "exporters/connector_registries.h"

namespace WQ_IFCEXPORT {

void PortRegistry::clear() noexcept {
  m_ductAndPipe.clear();
  m_cableTrayAndConduit.clear();
}

void ConnectionRegistry::clear() noexcept {}
void registerElectricalSystem(ConnectionRegistry&, const VkHvObjectId&) {}
void StairRampPartRegistry::clear() noexcept {}

}  // namespace WQ_IFCEXPORT
