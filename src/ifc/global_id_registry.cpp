#include "ifc/global_id_registry.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::CompressedGUID GlobalIdRegistry::claim(const VkDAI::CompressedGUID& wanted) {
  const HashedGlobalIdKey key = hashedKeyOf(wanted);
  if (m_claimed.insert(key)) return wanted;
  // Every number below the one last given for this GlobalId is taken, so
  // the search goes on from there: many instances asking for one GlobalId
  // (the types of instances of their own geometry) cost one step each.
  unsigned& last = m_lastSuffix[key.key];
  for (unsigned n = last + 1;; ++n) {
    const VkDAI::CompressedGUID derived = nameBasedGuid(VkAnsiString::formatted("%s#%u", wanted.c_str(), n));
    if (m_claimed.insert(globalIdKey(derived))) {
      last = n;
      return derived;
    }
  }
}

void GlobalIdRegistry::digestAhead(std::uint64_t first) {
  constexpr std::size_t kMostDigits = 20;  // an unsigned 64-bit number
  if (m_scope.size() + kMostDigits > kMd5ShortText) {
    // A scope too long for one block (none the run makes): one digest at a time.
    m_ahead[0] = VkDAI::CompressedGUID(VkGUID(Md5::of(m_scope + std::to_string(first))));
    m_aheadHashed[0] = hashedGlobalIdKey(globalIdKey(m_ahead[0]));
    m_aheadFirst = first;
    m_aheadCount = 1;
    return;
  }
  // The first number is written out, each next one counted up from the one
  // before in place: trailing nines roll over to zeros and the digit before
  // them goes up; a number that gains a digit (99 to 100) is written out.
  std::array<std::array<char, kMd5ShortText>, kMd5Lanes> buffers;
  std::array<std::string_view, kMd5Lanes> texts;
  for (std::size_t lane = 0; lane < kMd5Lanes; ++lane) {
    char* start = buffers[lane].data();
    char* const number = start + m_scope.size();
    char* end;
    if (lane == 0) {
      std::copy(m_scope.begin(), m_scope.end(), start);
      end = std::to_chars(number, start + kMd5ShortText, first).ptr;
    } else {
      end = std::copy(texts[lane - 1].begin(), texts[lane - 1].end(), start);
      char* digit = end - 1;
      for (; digit >= number && *digit == '9'; --digit) *digit = '0';
      if (digit >= number) {
        ++*digit;
      } else {
        end = std::to_chars(number, start + kMd5ShortText, first + lane).ptr;
      }
    }
    texts[lane] = std::string_view(start, static_cast<std::size_t>(end - start));
  }
  std::array<Md5Digest, kMd5Lanes> digests;
  md5OfShortTexts(texts, digests);
  for (std::size_t lane = 0; lane < kMd5Lanes; ++lane) {
    m_ahead[lane] = VkDAI::CompressedGUID(VkGUID(digests[lane]));
    m_aheadHashed[lane] = hashedGlobalIdKey(globalIdKey(m_ahead[lane]));
    // Claimed soon after: see nextSequenceGuid.
    m_claimed.prefetch(m_aheadHashed[lane]);
  }
  m_aheadFirst = first;
  m_aheadCount = kMd5Lanes;
}

void GlobalIdRegistry::clear() {
  m_claimed.clear();
  m_lastSuffix.clear();
  m_sequence = 0;
  m_hasScope = false;
  m_scopeDatabase = nullptr;
  std::string().swap(m_scope);
  m_aheadFirst = 0;
  m_aheadCount = 0;
}

GlobalIdRegistry& getGlobalIdRegistry() {
  return exportStateItem<GlobalIdRegistry>();
}

}  // namespace WQ_IFCEXPORT
