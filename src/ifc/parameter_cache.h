#pragma once
// Finding an element's parameter by its caption. The first lookup on an
// element indexes all of its user-visible parameters by caption key (the
// caption with its spaces removed), keeping for each key the parameter that
// wins it; later lookups on the element are a binary search of the keys'
// hashes, kept in one block per element. The IFC group wins over the other
// groups, which win in ascending group type id order; within one group the
// parameter with the lowest unsigned handle wins (user parameters before
// built-in ones). Keys compare exactly: letter case and every character but
// the space count.
//
// The index of an element stays until dropElementParameterCache or
// clearParameterCaches; values are always read from the element, only the
// choice of the parameter element comes from the index. A caller that asks
// one element many names holds its ElementParameters: the look-ups then go
// straight to the index.

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hv/vk_hv_object_id.h"
#include "hv/vk_hv_param.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

using VkHvParamElemPtr = VkSmartPtr<VkHvParamElem>;

// Removes every U+0020 in place; returns the same text.
VkString& removeSpaces(VkString& text);

// The caption key of a name, made once for a name that is asked of many
// elements: a lookup by it hashes nothing and copies nothing.
class ParameterKey {
 public:
  ParameterKey() : ParameterKey(VkString()) {}
  explicit ParameterKey(VkString name);
  std::wstring_view text() const { return m_text.view(); }
  std::size_t hash() const { return m_hash; }

 private:
  VkString m_text;
  std::size_t m_hash;
};

class ElementParameterIndex;
class ParameterKeySet;
class ParameterKeyList;

// One element's index, reached once for all the names asked of the element
// (indexed on the first name asked). It is the index the free functions
// below use; once the element's index is dropped, the next name asked
// indexes the element afresh.
class ElementParameters {
 public:
  // Finds nothing.
  ElementParameters() = default;
  // Finds nothing for a null element.
  explicit ElementParameters(const VkHvElement* element) : m_element(element) {}
  VkHvParamElemPtr find(const ParameterKey& key) const;
  // By the caption key of the name (spaces ignored).
  VkHvParamElemPtr find(const VkString& name) const;

 private:
  friend class ParameterKeyList;
  const ElementParameterIndex* index() const;

  const VkHvElement* m_element = nullptr;
  mutable std::shared_ptr<const ElementParameterIndex> m_index;
};

// Names asked together of many elements, such as the properties of one
// set: which of them an element carries depends only on the caption keys it
// has, and the elements of one type have the same keys. So the answer is
// worked out once per set of keys met in the run and kept with the list,
// not looked up per element and name.
class ParameterKeyList {
 public:
  // Which keys of the list an element has: for each key, in the list's
  // order, whether the element has a parameter of it, and the positions of
  // those it has, ascending (for a caller that asks whether it has any of
  // a part of the list).
  struct Presence {
    std::vector<bool> present;
    std::vector<std::size_t> positions;
  };

  explicit ParameterKeyList(std::vector<ParameterKey> keys = {});
  // None for an element without index.
  const Presence& presenceOn(const ElementParameters& parameters) const;
  const std::vector<bool>& presentOn(const ElementParameters& parameters) const {
    return presenceOn(parameters).present;
  }

 private:
  struct Known {
    // Held so that a set of keys the caches forget cannot be mistaken for
    // a later one made at its address or given its number.
    std::shared_ptr<const ParameterKeySet> keySet;
    Presence presence;
  };
  std::vector<ParameterKey> m_keys;
  Presence m_none;
  mutable std::unordered_map<unsigned, Known> m_byKeySet;
};

// Indexes the element's parameters unless they are indexed already. An id
// that opens to nothing gets an empty index (every lookup on it fails until
// the index is dropped); an object that is not an element throws
// VkError_NotThatKindOfClass.
void buildParameterIndex(const VkHvObjectId& elementId);
// The indexed parameter of that key: IFC group first, then the others.
VkHvParamElemPtr findParameterInAnyGroup(const VkHvObjectId& elementId, const VkString& name);
// The parameter of that caption (spaces ignored); indexes the element first.
VkHvParamElemPtr lookupParameter(const VkHvObjectId& elementId, const VkString& name);
// lookupParameter on the element's id; null for a null element.
VkHvParamElemPtr findParameter(const VkHvElement* element, const VkString& name);
// The same by a key made already.
VkHvParamElemPtr findParameter(const VkHvElement* element, const ParameterKey& key);

// Forgets the index of one element (nothing for a null element).
void dropElementParameterCache(const VkHvElement* element);
// Forgets every index; the export-wide reset calls it first.
void clearParameterCaches();

}  // namespace WQ_IFCEXPORT
