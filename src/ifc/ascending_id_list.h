#pragma once
// Instance ids in ascending order without repeats, as a set keeps them, in
// one flat block. Instances are mostly added in the order they were made,
// which is their id order, so nearly every addition is an append; a storey
// of tens of thousands of products then needs no tree node per product, and
// its list is read back in a single pass.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "dai/vk_dai_object_id.h"

namespace WQ_IFCEXPORT {

class AscendingIdList {
 public:
  using const_iterator = std::vector<VkDAIObjectId>::const_iterator;
  using value_type = VkDAIObjectId;

  AscendingIdList() = default;
  AscendingIdList(std::initializer_list<VkDAIObjectId> ids) {
    for (const VkDAIObjectId& id : ids) insert(id);
  }
  template <class Iterator>
  AscendingIdList(Iterator first, Iterator last) {
    for (; first != last; ++first) insert(*first);
  }

  // The end is tried first; an id out of order is placed by a search, and
  // one already held is not added again.
  void insert(const VkDAIObjectId& id) {
    if (m_ids.empty() || m_ids.back() < id) {
      m_ids.push_back(id);
      return;
    }
    const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    if (*at != id) m_ids.insert(at, id);
  }
  bool contains(const VkDAIObjectId& id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

  const_iterator begin() const { return m_ids.begin(); }
  const_iterator end() const { return m_ids.end(); }
  bool empty() const { return m_ids.empty(); }
  std::size_t size() const { return m_ids.size(); }
  // The lowest id; the list must not be empty.
  const VkDAIObjectId& front() const { return m_ids.front(); }

  friend bool operator==(const AscendingIdList& a, const AscendingIdList& b) { return a.m_ids == b.m_ids; }

 private:
  std::vector<VkDAIObjectId> m_ids;
};

}  // namespace WQ_IFCEXPORT
