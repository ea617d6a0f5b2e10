#pragma once
// The GlobalIds the run has written, so that no two instances of one file
// share a GlobalId even when two sources give the same one (an element
// exported twice, two relations named alike). The first instance keeps the
// GlobalId it asked for; a later one gets the name-based GlobalId of
// "<GlobalId>#<n>" for the first n not used yet, which is the same in every
// run that makes the instances in the same order. The run's own GlobalId
// sequence lives here too. The export-wide reset clears it.

#include <cstdint>
#include <unordered_map>

#include "dai/vk_dai_guid.h"
#include "ifc/global_id_set.h"

namespace WQ_IFCEXPORT {

class GlobalIdRegistry {
 public:
  // The GlobalId to write for an instance that asks for the one given.
  VkDAI::CompressedGUID claim(const VkDAI::CompressedGUID& wanted);
  bool isClaimed(const VkDAI::CompressedGUID& guid) const {
    return m_claimed.contains(globalIdKey(guid.view()));
  }
  // The next number of the run's GlobalId sequence (1, 2, ...).
  std::uint64_t nextSequenceNumber() { return ++m_sequence; }
  void clear();

 private:
  GlobalIdSet m_claimed;
  // The number last given to each GlobalId asked for twice or more.
  std::unordered_map<GlobalIdKey, unsigned, GlobalIdKeyHash> m_lastSuffix;
  std::uint64_t m_sequence = 0;
};

GlobalIdRegistry& getGlobalIdRegistry();

}  // namespace WQ_IFCEXPORT
