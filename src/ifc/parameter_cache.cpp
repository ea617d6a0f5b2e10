#include "ifc/parameter_cache.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "hv/vk_hv_database.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

using ParameterCaptionMap = std::unordered_map<VkString, VkHvParamElemPtr>;

// The index of one element: its IFC-group parameters, and the parameters of
// every other group by group type id (ascending). Holding both in one record
// keeps the two caches in step: an element is in both or in neither.
struct ElementParameterIndex {
  ParameterCaptionMap ifcGroup;
  std::map<VkHvTypeId, ParameterCaptionMap> otherGroups;
};

struct ParameterCaches {
  std::unordered_map<VkHvObjectId, ElementParameterIndex> byElement;
};

std::unordered_map<VkHvObjectId, ElementParameterIndex>& parameterCaches() {
  return exportStateItem<ParameterCaches>().byElement;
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

void fillIndex(ElementParameterIndex& index, const CandidatesByHandle& candidates) {
  for (const auto& [handle, candidate] : candidates) {
    const VkHvTypeId& group = candidate.parameter->getParamDef()->getGroupTypeId();
    ParameterCaptionMap& target = group == VkHvGroupTypeId::kIfc ? index.ifcGroup : index.otherGroups[group];
    target.emplace(candidate.key, candidate.parameter);  // the first of a key stays
  }
}

}  // namespace

VkString& removeSpaces(VkString& text) {
  text.remove(L' ');
  return text;
}

void buildParameterIndex(const VkHvObjectId& elementId) {
  if (elementId.isNull()) return;
  auto& caches = parameterCaches();
  if (caches.contains(elementId)) return;
  ElementParameterIndex& index = caches[elementId];
  const auto element = elementId.openAs<VkHvElement>();
  if (!element) return;
  fillIndex(index, collectCandidates(*element));
}

VkHvParamElemPtr findParameterInAnyGroup(const VkHvObjectId& elementId, const VkString& name) {
  const auto& caches = parameterCaches();
  const auto entry = caches.find(elementId);
  if (entry == caches.end()) return nullptr;
  VkString key = name;
  removeSpaces(key);
  const ElementParameterIndex& index = entry->second;
  if (const auto found = index.ifcGroup.find(key); found != index.ifcGroup.end()) return found->second;
  for (const auto& [group, parameters] : index.otherGroups) {
    if (const auto found = parameters.find(key); found != parameters.end()) return found->second;
  }
  return nullptr;
}

VkHvParamElemPtr lookupParameter(const VkHvObjectId& elementId, const VkString& name) {
  if (elementId.isNull()) return nullptr;
  buildParameterIndex(elementId);
  return findParameterInAnyGroup(elementId, name);
}

VkHvParamElemPtr findParameter(const VkHvElement* element, const VkString& name) {
  return element ? lookupParameter(element->objectId(), name) : nullptr;
}

void dropElementParameterCache(const VkHvElement* element) {
  if (element) parameterCaches().erase(element->objectId());
}

void clearParameterCaches() {
  parameterCaches().clear();
}

}  // namespace WQ_IFCEXPORT
