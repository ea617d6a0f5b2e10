#pragma once
// The GlobalIds the run has written, so that no two instances of one file
// share a GlobalId even when two sources give the same one (an element
// exported twice, two relations named alike). The first instance keeps the
// GlobalId it asked for; a later one gets the name-based GlobalId of
// "<GlobalId>#<n>" for the first n not used yet, which is the same in every
// run that makes the instances in the same order. The run's own GlobalId
// sequence lives here too. The export-wide reset clears it.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "dai/vk_dai_guid.h"
#include "ifc/global_id_set.h"
#include "ifc/md5_lanes.h"

namespace WQ_IFCEXPORT {

// What the run's sequence needs of a database, once: the text its GlobalIds
// are named after, and about how many GlobalIds an export of it claims.
struct SequenceScope {
  std::string text;
  std::size_t expectedClaims = 0;
};

class GlobalIdRegistry {
 public:
  // The GlobalId to write for an instance that asks for the one given.
  VkDAI::CompressedGUID claim(const VkDAI::CompressedGUID& wanted);
  bool isClaimed(const VkDAI::CompressedGUID& guid) const { return m_claimed.contains(globalIdKey(guid)); }
  // Readies the claim of the GlobalId: a claim made a little later then
  // finds what it reads in cache.
  void prefetchClaim(const VkDAI::CompressedGUID& wanted) { m_claimed.prefetch(hashedKeyOf(wanted)); }
  // The next GlobalId of the run's sequence: the name-based GlobalId of the
  // scope followed by the next number (1, 2, ...). The scope is made by
  // scopeOf once per database rather than per GlobalId (it names the
  // database's project information, which a run does not change); the table
  // of claimed GlobalIds is then made for the claims expected, rather than
  // grown through a dozen sizes, each copied and its pages faulted in. The
  // GlobalIds are made for several numbers ahead at once (md5_lanes.h): the
  // run asks for one GlobalId of its sequence after the other, hundreds of
  // thousands of times. Their slots in the table of claimed GlobalIds are
  // loaded as they are made, several claims before their own: the table is
  // read at random, a cache miss per claim unless it was loaded early enough.
  template <class ScopeOf>
  VkDAI::CompressedGUID nextSequenceGuid(const void* database, ScopeOf scopeOf);
  void clear();

 private:
  // Fills m_ahead with the GlobalIds of the numbers from first on.
  void digestAhead(std::uint64_t first);
  // The GlobalId's key and hash. A GlobalId is hashed when it is made (one
  // of the sequence), when its claim is prefetched and when it is claimed,
  // one right after the other: the one hashed last is kept, and asked for
  // again it is not hashed again.
  const HashedGlobalIdKey& hashedKeyOf(const VkDAI::CompressedGUID& guid) {
    const GlobalIdKey key = globalIdKey(guid);
    if (key != m_lastHashed.key) m_lastHashed = hashedGlobalIdKey(key);
    return m_lastHashed;
  }

  GlobalIdSet m_claimed;
  // The number last given to each GlobalId asked for twice or more.
  std::unordered_map<GlobalIdKey, unsigned, GlobalIdKeyHash> m_lastSuffix;
  std::uint64_t m_sequence = 0;
  bool m_hasScope = false;
  const void* m_scopeDatabase = nullptr;
  std::string m_scope;
  // The GlobalIds of the numbers m_aheadFirst to m_aheadFirst + m_aheadCount - 1,
  // with their keys and hashes.
  std::array<VkDAI::CompressedGUID, kMd5Lanes> m_ahead;
  std::array<HashedGlobalIdKey, kMd5Lanes> m_aheadHashed;
  HashedGlobalIdKey m_lastHashed = hashedGlobalIdKey(GlobalIdKey{});
  std::uint64_t m_aheadFirst = 0;
  std::size_t m_aheadCount = 0;
};

template <class ScopeOf>
VkDAI::CompressedGUID GlobalIdRegistry::nextSequenceGuid(const void* database, ScopeOf scopeOf) {
  const std::uint64_t n = ++m_sequence;
  if (!m_hasScope || m_scopeDatabase != database) {
    SequenceScope scope = scopeOf();
    m_scope = std::move(scope.text);
    m_claimed.reserve(scope.expectedClaims);
    m_scopeDatabase = database;
    m_hasScope = true;
    m_aheadCount = 0;
  }
  if (n < m_aheadFirst || n - m_aheadFirst >= m_aheadCount) digestAhead(n);
  m_lastHashed = m_aheadHashed[n - m_aheadFirst];
  return m_ahead[n - m_aheadFirst];
}

GlobalIdRegistry& getGlobalIdRegistry();

}  // namespace WQ_IFCEXPORT
