#include "ifc/parameter_cache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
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

// Captions compared as views, so that a lookup by a name without spaces
// needs no copy of it, and a made key is not hashed again.
struct CaptionHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view caption) const noexcept { return captionHash(caption); }
  std::size_t operator()(const ParameterKey& key) const noexcept { return key.hash(); }
};
struct CaptionEqual {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return a == b; }
  bool operator()(const ParameterKey& a, std::wstring_view b) const noexcept { return a.text() == b; }
  bool operator()(std::wstring_view a, const ParameterKey& b) const noexcept { return a == b.text(); }
};

// The index of one element: the parameter that wins each caption key, so a
// lookup is one hash whatever the number of groups.
using ElementParameterIndex = std::unordered_map<VkString, VkHvParamElemPtr, CaptionHash, CaptionEqual>;

struct ParameterCaches {
  std::unordered_map<VkHvObjectId, ElementParameterIndex> byElement;
  // The two elements looked up last: the property sets of one element ask
  // for many names in a row, of the element and of its type in turn.
  // Entries of an unordered_map stay where they are when it grows, so only
  // dropping an index forgets one of these.
  struct Recent {
    VkHvObjectId elementId;
    const ElementParameterIndex* index = nullptr;
  };
  std::array<Recent, 2> recent;

  const ElementParameterIndex* findRecent(const VkHvObjectId& elementId) {
    if (recent[0].index && recent[0].elementId == elementId) return recent[0].index;
    if (!recent[1].index || recent[1].elementId != elementId) return nullptr;
    std::swap(recent[0], recent[1]);
    return recent[0].index;
  }
  void noteRecent(const VkHvObjectId& elementId, const ElementParameterIndex& index) {
    recent[1] = recent[0];
    recent[0] = Recent{elementId, &index};
  }
  void forget(const VkHvObjectId& elementId) {
    if (!byElement.erase(elementId)) return;
    for (Recent& entry : recent) {
      if (entry.elementId == elementId) entry.index = nullptr;
    }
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

struct Candidate {
  VkString key;
  VkHvParamElemPtr parameter;
};
using CandidatesByHandle = std::map<std::uint64_t, Candidate>;

void addCandidate(CandidatesByHandle& candidates, VkHvParamElemPtr parameter) {
  if (!parameter) return;
  const VkHvParamDef* def = parameter->getParamDef();
  if (!def || !def->getIsUserVisible()) return;
  VkString key = def->getCaption();
  removeSpaces(key);
  if (key.isEmpty()) return;
  const auto handle = static_cast<std::uint64_t>(parameter->objectId().getHandle());
  candidates.emplace(handle, Candidate{std::move(key), std::move(parameter)});
}

CandidatesByHandle collectCandidates(const VkHvElement& element) {
  CandidatesByHandle candidates;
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

// Every group's candidates in the order they win a key: the IFC group first,
// then the others by ascending group type id, each in ascending handle order.
std::vector<const Candidate*> inWinningOrder(const CandidatesByHandle& candidates) {
  std::vector<const Candidate*> ordered;
  ordered.reserve(candidates.size());
  for (const auto& entry : candidates) ordered.push_back(&entry.second);
  const auto groupOf = [](const Candidate* c) -> const VkHvTypeId& {
    return c->parameter->getParamDef()->getGroupTypeId();
  };
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Candidate* a, const Candidate* b) {
    const bool aIfc = groupOf(a) == VkHvGroupTypeId::kIfc;
    const bool bIfc = groupOf(b) == VkHvGroupTypeId::kIfc;
    if (aIfc != bIfc) return aIfc;
    return !aIfc && groupOf(a) < groupOf(b);
  });
  return ordered;
}

void fillIndex(ElementParameterIndex& index, const CandidatesByHandle& candidates) {
  for (const Candidate* candidate : inWinningOrder(candidates)) {
    index.emplace(candidate->key, candidate->parameter);  // the first of a key stays
  }
}

// The element's index, made on first use; null for a null id.
const ElementParameterIndex* indexOf(const VkHvObjectId& elementId, bool build) {
  ParameterCaches& caches = parameterCaches();
  if (const ElementParameterIndex* known = caches.findRecent(elementId)) return known;
  auto entry = caches.byElement.find(elementId);
  if (entry == caches.byElement.end()) {
    if (!build) return nullptr;
    entry = caches.byElement.try_emplace(elementId).first;
    if (const auto element = elementId.openAs<VkHvElement>())
      fillIndex(entry->second, collectCandidates(*element));
  }
  caches.noteRecent(elementId, entry->second);
  return &entry->second;
}

template <class Key>
VkHvParamElemPtr findByKey(const ElementParameterIndex& index, const Key& key) {
  const auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

VkHvParamElemPtr findByName(const ElementParameterIndex& index, const VkString& name) {
  if (name.view().find(L' ') == std::wstring_view::npos) return findByKey(index, name.view());
  VkString withoutSpaces = name;
  return findByKey(index, removeSpaces(withoutSpaces).view());
}

}  // namespace

VkString& removeSpaces(VkString& text) {
  text.remove(L' ');
  return text;
}

ParameterKey::ParameterKey(VkString name)
    : m_text(std::move(removeSpaces(name))), m_hash(captionHash(m_text)) {}

void buildParameterIndex(const VkHvObjectId& elementId) {
  if (!elementId.isNull()) indexOf(elementId, true);
}

VkHvParamElemPtr findParameterInAnyGroup(const VkHvObjectId& elementId, const VkString& name) {
  const ElementParameterIndex* index = indexOf(elementId, false);
  return index ? findByName(*index, name) : nullptr;
}

VkHvParamElemPtr lookupParameter(const VkHvObjectId& elementId, const VkString& name) {
  if (elementId.isNull()) return nullptr;
  return findByName(*indexOf(elementId, true), name);
}

VkHvParamElemPtr findParameter(const VkHvElement* element, const VkString& name) {
  return element ? lookupParameter(element->objectId(), name) : nullptr;
}

VkHvParamElemPtr findParameter(const VkHvElement* element, const ParameterKey& key) {
  if (!element || element->objectId().isNull()) return nullptr;
  return findByKey(*indexOf(element->objectId(), true), key);
}

void dropElementParameterCache(const VkHvElement* element) {
  if (element) parameterCaches().forget(element->objectId());
}

void clearParameterCaches() {
  parameterCaches() = ParameterCaches();
}

}  // namespace WQ_IFCEXPORT
