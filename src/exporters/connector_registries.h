#pragma once
// The connector bookkeeping of a run: the exported duct, pipe, cable tray and
// conduit segments whose connectors become ports, the connections between
// connectors, the electrical systems to write with the final relations, and
// the parts of stairs, ramps and railings.

#include <set>

#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

class PortRegistry {
 public:
  // Element ids of exported duct and pipe segments.
  std::set<VkHvObjectId>& ductAndPipeSegments() { return m_ductAndPipe; }
  // Element ids of exported cable trays and conduits.
  std::set<VkHvObjectId>& cableTraysAndConduits() { return m_cableTrayAndConduit; }
  void clear() noexcept;

 private:
  std::set<VkHvObjectId> m_ductAndPipe;
  std::set<VkHvObjectId> m_cableTrayAndConduit;
};

class ConnectionRegistry {
 public:
  void clear() noexcept;
};

// Records the electrical system for the final relations.
void registerElectricalSystem(ConnectionRegistry& registry, const VkHvObjectId& systemId);

class StairRampPartRegistry {
 public:
  void clear() noexcept;
};

}  // namespace WQ_IFCEXPORT
