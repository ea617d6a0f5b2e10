#pragma once
// The GlobalIds the run has written, so that no two instances of one file
// share a GlobalId even when two sources give the same one (an element
// exported twice, two relations named alike). The first instance keeps the
// GlobalId it asked for; a later one gets the name-based GlobalId of
// "<GlobalId>#<n>" for the first n not used yet, which is the same in every
// run that makes the instances in the same order. The run's own GlobalId
// sequence lives here too. The export-wide reset clears it.

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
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
  // Readies the claim of the GlobalId: a claim made a little later then
  // finds what it reads in cache.
  void prefetchClaim(const VkDAI::CompressedGUID& wanted) const {
    m_claimed.prefetch(globalIdKey(wanted.view()));
  }
  // The text whose digest is the next GlobalId of the run's sequence: the
  // scope, then the next number (1, 2, ...). The scope is made by scopeOf
  // once per database rather than per GlobalId (it names the database's
  // project information, which a run does not change). The text lasts
  // until the next call.
  template <class ScopeOf>
  std::string_view nextSequenceText(const void* database, ScopeOf scopeOf);
  void clear();

 private:
  GlobalIdSet m_claimed;
  // The number last given to each GlobalId asked for twice or more.
  std::unordered_map<GlobalIdKey, unsigned, GlobalIdKeyHash> m_lastSuffix;
  std::uint64_t m_sequence = 0;
  bool m_hasScope = false;
  const void* m_scopeDatabase = nullptr;
  std::size_t m_scopeLength = 0;
  // The scope, then the last number: one buffer for the whole run.
  std::string m_sequenceText;
};

template <class ScopeOf>
std::string_view GlobalIdRegistry::nextSequenceText(const void* database, ScopeOf scopeOf) {
  const std::uint64_t n = ++m_sequence;
  if (!m_hasScope || m_scopeDatabase != database) {
    m_sequenceText = scopeOf();
    m_scopeLength = m_sequenceText.size();
    m_scopeDatabase = database;
    m_hasScope = true;
  }
  std::array<char, 20> digits;  // the most an unsigned 64-bit number takes
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  m_sequenceText.resize(m_scopeLength);
  m_sequenceText.append(digits.data(), end);
  return m_sequenceText;
}

GlobalIdRegistry& getGlobalIdRegistry();

}  // namespace WQ_IFCEXPORT
