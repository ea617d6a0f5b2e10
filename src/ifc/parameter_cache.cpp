#include "ifc/parameter_cache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hv/vk_hv_database.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

std::size_t captionHash(std::wstring_view caption) {
  return std::hash<std::wstring_view>()(caption);
}

}  // namespace

// The caption keys of an index in its order (by hash), shared by the
// indexes of all the elements that have the same keys.
class ParameterKeySet {
 public:
  struct Key {
    std::size_t hash;
    VkString text;
  };
  ParameterKeySet(unsigned number, std::vector<Key> keys) : m_number(number), m_keys(std::move(keys)) {}
  // Dense among the sets of one run, for the lists that keep an answer per set.
  unsigned number() const { return m_number; }
  template <class Entries>
  bool holdsExactly(const Entries& entries) const {
    return std::equal(m_keys.begin(), m_keys.end(), entries.begin(), entries.end(),
                      [](const Key& key, const auto& entry) {
                        return key.hash == entry.hash && key.text.view() == entry.key.view();
                      });
  }

 private:
  unsigned m_number;
  std::vector<Key> m_keys;
};

// The sets of caption keys met so far, one object per set.
class ParameterKeySets {
 public:
  // The set of the entries' keys (in that order), made on first meeting.
  template <class Entries>
  std::shared_ptr<const ParameterKeySet> of(const Entries& entries) {
    std::size_t digest = entries.size();
    for (const auto& entry : entries) digest = digest * 1099511628211u ^ entry.hash;
    const auto [first, last] = m_sets.equal_range(digest);
    for (auto at = first; at != last; ++at) {
      if (at->second->holdsExactly(entries)) return at->second;
    }
    std::vector<ParameterKeySet::Key> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.push_back({entry.hash, entry.key});
    auto made = std::make_shared<const ParameterKeySet>(m_next++, std::move(keys));
    m_sets.emplace(digest, made);
    return made;
  }
  void clear() {
    m_sets.clear();
    m_next = 0;
  }

 private:
  std::unordered_multimap<std::size_t, std::shared_ptr<const ParameterKeySet>> m_sets;
  unsigned m_next = 0;
};

// The index of one element: the parameter that wins each caption key, kept
// in one block sorted by the key's hash. It is made by one sort of the
// element's parameters, which also puts them in the order they win their
// keys: an element is indexed once and dropped soon after, so a tree of its
// parameters by handle and a second sort for the winners cost more than
// everything else its index does. A look-up is a binary search of the
// hashes, the keys compared only where the hash matches; a key made once
// hashes nothing, and no key is hashed again on the way. Most names asked
// are not the element's: a filter of the keys' hashes answers most of those
// without the search.
class ElementParameterIndex {
 public:
  // A parameter that may win its caption key, with what decides whether it
  // does: see the order in the header.
  struct Candidate {
    std::size_t hash;
    bool inIfcGroup;
    const VkHvTypeId* group;
    std::uint64_t handle;
    VkString key;
    VkHvParamElemPtr parameter;
  };
  // Takes the element's candidates, in any order.
  void fill(std::vector<Candidate>& candidates, ParameterKeySets& keySets);
  // Most names asked are not the element's, and the filter answers most of
  // those: answered here, they cost no call into the search, whose set-up
  // and return cost more than the filter.
  VkHvParamElemPtr find(std::wstring_view key, std::size_t hash) const {
    return m_filter.mayHold(hash) ? search(key, hash) : nullptr;
  }
  // Null for the index of an id that opens to nothing.
  const std::shared_ptr<const ParameterKeySet>& keySet() const { return m_keySet; }
  // Set when the cache forgets the index: a handle that still holds it
  // asks the cache afresh.
  bool isDropped() const { return m_dropped; }
  void drop() { m_dropped = true; }

 private:
  struct Entry {
    std::size_t hash;
    VkString key;
    VkHvParamElemPtr parameter;
  };
  // One bit per value of a hash's top byte: clear when no key's hash has it.
  class HashFilter {
   public:
    void add(std::size_t hash) { m_bits[slot(hash) / 64] |= bit(hash); }
    bool mayHold(std::size_t hash) const { return (m_bits[slot(hash) / 64] & bit(hash)) != 0; }

   private:
    static unsigned slot(std::size_t hash) { return static_cast<unsigned>(hash >> (8 * sizeof hash - 8)); }
    static std::uint64_t bit(std::size_t hash) { return std::uint64_t{1} << (slot(hash) % 64); }
    std::array<std::uint64_t, 4> m_bits{};
  };
  VkHvParamElemPtr search(std::wstring_view key, std::size_t hash) const;

  std::vector<Entry> m_entries;
  HashFilter m_filter;
  std::shared_ptr<const ParameterKeySet> m_keySet;
  bool m_dropped = false;
};

namespace {

// By hash, and among the candidates of one hash in the order they win their
// keys, so that the first of each key is its winner. A parameter met twice
// (the same handle) sorts next to itself and is dropped as a repeated key.
bool sortsBefore(const ElementParameterIndex::Candidate& a, const ElementParameterIndex::Candidate& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  if (a.inIfcGroup != b.inIfcGroup) return a.inIfcGroup;
  if (!a.inIfcGroup) {
    if (*a.group < *b.group) return true;
    if (*b.group < *a.group) return false;
  }
  return a.handle < b.handle;
}

}  // namespace

void ElementParameterIndex::fill(std::vector<Candidate>& candidates, ParameterKeySets& keySets) {
  std::sort(candidates.begin(), candidates.end(), sortsBefore);
  m_entries.reserve(candidates.size());
  std::size_t sameHash = 0;  // where the entries of the last entry's hash start
  for (Candidate& candidate : candidates) {
    if (m_entries.empty() || m_entries.back().hash != candidate.hash) sameHash = m_entries.size();
    const auto kept = std::find_if(m_entries.begin() + static_cast<std::ptrdiff_t>(sameHash), m_entries.end(),
                                   [&](const Entry& earlier) { return earlier.key == candidate.key; });
    if (kept == m_entries.end()) {
      m_filter.add(candidate.hash);
      m_entries.push_back({candidate.hash, std::move(candidate.key), std::move(candidate.parameter)});
    }
  }
  m_keySet = keySets.of(m_entries);
}

VkHvParamElemPtr ElementParameterIndex::search(std::wstring_view key, std::size_t hash) const {
  auto at = std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                             [](const Entry& entry, std::size_t wanted) { return entry.hash < wanted; });
  for (; at != m_entries.end() && at->hash == hash; ++at) {
    if (at->key.view() == key) return at->parameter;
  }
  return nullptr;
}

namespace {

using Candidate = ElementParameterIndex::Candidate;

// Shared with the handles that hold it (ElementParameters), which outlive
// neither the index's memory nor, once it is dropped, its use.
using IndexPtr = std::shared_ptr<ElementParameterIndex>;

struct ParameterCaches {
  ParameterCaches() = default;
  ParameterCaches(const ParameterCaches&) = delete;
  ParameterCaches& operator=(const ParameterCaches&) = delete;
  ~ParameterCaches() { forgetAll(); }

  std::unordered_map<VkHvObjectId, IndexPtr> byElement;
  // The two elements looked up last: the property sets of one element ask
  // for many names in a row, of the element and of its type in turn.
  // Entries of an unordered_map stay where they are when it grows, so only
  // dropping an index forgets one of these.
  struct Recent {
    VkHvObjectId elementId;
    const IndexPtr* index = nullptr;
  };
  std::array<Recent, 2> recent;
  ParameterKeySets keySets;

  const IndexPtr* findRecent(const VkHvObjectId& elementId) {
    if (recent[0].index && recent[0].elementId == elementId) return recent[0].index;
    if (!recent[1].index || recent[1].elementId != elementId) return nullptr;
    std::swap(recent[0], recent[1]);
    return recent[0].index;
  }
  void noteRecent(const VkHvObjectId& elementId, const IndexPtr& index) {
    recent[1] = recent[0];
    recent[0] = Recent{elementId, &index};
  }
  void forget(const VkHvObjectId& elementId) {
    const auto found = byElement.find(elementId);
    if (found == byElement.end()) return;
    found->second->drop();
    byElement.erase(found);
    for (Recent& entry : recent) {
      if (entry.elementId == elementId) entry.index = nullptr;
    }
  }
  void forgetAll() {
    for (auto& entry : byElement) entry.second->drop();
    byElement.clear();
    recent = {};
    keySets.clear();
  }
};

ParameterCaches& parameterCaches() {
  return exportStateItem<ParameterCaches>();
}

// Two built-in parameters that duplicate others under the same caption and
// are never meant to be found by name.
bool isExcludedBuiltInParameter(VkHv::BuiltInParameter::Enum id) {
  return id == -1140363 || id == -1001125;
}

void addCandidate(std::vector<Candidate>& candidates, VkHvParamElemPtr parameter) {
  if (!parameter) return;
  const VkHvParamDef* def = parameter->getParamDef();
  if (!def || !def->getIsUserVisible()) return;
  VkString key = def->getCaption();
  removeSpaces(key);
  if (key.isEmpty()) return;
  const auto handle = static_cast<std::uint64_t>(parameter->objectId().getHandle());
  const VkHvTypeId& group = def->getGroupTypeId();
  const std::size_t hash = captionHash(key);
  candidates.push_back(
      Candidate{hash, group == VkHvGroupTypeId::kIfc, &group, handle, std::move(key), std::move(parameter)});
}

std::vector<Candidate> collectCandidates(const VkHvElement& element) {
  std::vector<Candidate> candidates;
  VkHvParameterSet set;
  element.getParameterSet(set);
  const VkHvDatabase* db = element.getDatabase();
  for (const VkHv::BuiltInParameter::Enum id : set.getBuiltInParamsIterator()) {
    if (!db || isExcludedBuiltInParameter(id)) continue;
    addCandidate(candidates, db->getObjectId(static_cast<VkHvHandle>(id), false).openAs<VkHvParamElem>());
  }
  for (const VkHvObjectId& id : set.getUserParamsIterator()) {
    addCandidate(candidates, id.openAs<VkHvParamElem>());
  }
  return candidates;
}

// The element's index, made on first use; null when there is none and it
// is not to be built.
const IndexPtr* indexOf(const VkHvObjectId& elementId, bool build) {
  ParameterCaches& caches = parameterCaches();
  if (const IndexPtr* known = caches.findRecent(elementId)) return known;
  auto entry = caches.byElement.find(elementId);
  if (entry == caches.byElement.end()) {
    if (!build) return nullptr;
    entry = caches.byElement.try_emplace(elementId, std::make_shared<ElementParameterIndex>()).first;
    if (const auto element = elementId.openAs<VkHvElement>()) {
      std::vector<Candidate> candidates = collectCandidates(*element);
      entry->second->fill(candidates, caches.keySets);
    }
  }
  caches.noteRecent(elementId, entry->second);
  return &entry->second;
}

VkHvParamElemPtr findByKey(const ElementParameterIndex& index, const ParameterKey& key) {
  return index.find(key.text(), key.hash());
}

VkHvParamElemPtr findByName(const ElementParameterIndex& index, const VkString& name) {
  const std::wstring_view text = name.view();
  if (text.find(L' ') == std::wstring_view::npos) return index.find(text, captionHash(text));
  // The key is put together on the stack when it fits, as nearly every one
  // does: the names asked with spaces come once or more per element, and a
  // copy of each on the heap cost more than the search.
  std::array<wchar_t, 128> onStack;
  std::wstring onHeap;
  wchar_t* out = onStack.data();
  if (text.size() > onStack.size()) {
    onHeap.resize(text.size());
    out = onHeap.data();
  }
  const std::wstring_view key(
      out, static_cast<std::size_t>(std::remove_copy(text.begin(), text.end(), out, L' ') - out));
  return index.find(key, captionHash(key));
}

}  // namespace

VkString& removeSpaces(VkString& text) {
  text.remove(L' ');
  return text;
}

ParameterKey::ParameterKey(VkString name)
    : m_text(std::move(removeSpaces(name))), m_hash(captionHash(m_text)) {}

const ElementParameterIndex* ElementParameters::index() const {
  if ((!m_index || m_index->isDropped()) && m_element && !m_element->objectId().isNull())
    m_index = *indexOf(m_element->objectId(), true);
  return m_index.get();
}

VkHvParamElemPtr ElementParameters::find(const ParameterKey& key) const {
  const ElementParameterIndex* on = index();
  return on ? findByKey(*on, key) : nullptr;
}

VkHvParamElemPtr ElementParameters::find(const VkString& name) const {
  const ElementParameterIndex* on = index();
  return on ? findByName(*on, name) : nullptr;
}

ParameterKeyList::ParameterKeyList(std::vector<ParameterKey> keys)
    : m_keys(std::move(keys)), m_none{std::vector<bool>(m_keys.size(), false), {}} {}

const ParameterKeyList::Presence& ParameterKeyList::presenceOn(const ElementParameters& parameters) const {
  const ElementParameterIndex* index = parameters.index();
  if (!index || !index->keySet()) return m_none;
  const std::shared_ptr<const ParameterKeySet>& keySet = index->keySet();
  Known& known = m_byKeySet[keySet->number()];
  if (known.keySet != keySet) {
    known.keySet = keySet;
    Presence& presence = known.presence;
    presence.present.assign(m_keys.size(), false);
    presence.positions.clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
      if (!index->find(m_keys[i].text(), m_keys[i].hash())) continue;
      presence.present[i] = true;
      presence.positions.push_back(i);
    }
  }
  return known.presence;
}

void buildParameterIndex(const VkHvObjectId& elementId) {
  if (!elementId.isNull()) indexOf(elementId, true);
}

VkHvParamElemPtr findParameterInAnyGroup(const VkHvObjectId& elementId, const VkString& name) {
  const IndexPtr* index = indexOf(elementId, false);
  return index ? findByName(**index, name) : nullptr;
}

VkHvParamElemPtr lookupParameter(const VkHvObjectId& elementId, const VkString& name) {
  if (elementId.isNull()) return nullptr;
  return findByName(**indexOf(elementId, true), name);
}

VkHvParamElemPtr findParameter(const VkHvElement* element, const VkString& name) {
  return element ? lookupParameter(element->objectId(), name) : nullptr;
}

VkHvParamElemPtr findParameter(const VkHvElement* element, const ParameterKey& key) {
  if (!element || element->objectId().isNull()) return nullptr;
  return findByKey(**indexOf(element->objectId(), true), key);
}

void dropElementParameterCache(const VkHvElement* element) {
  if (element) parameterCaches().forget(element->objectId());
}

void clearParameterCaches() {
  parameterCaches().forgetAll();
}

}  // namespace WQ_IFCEXPORT
