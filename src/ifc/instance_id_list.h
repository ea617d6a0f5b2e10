#pragma once
// A set of instance ids as the list the creators take: in ascending id
// order, which is the order the instances were made in, so that relations
// list their members the same way in every run.

#include <set>
#include <vector>

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// Any ordered set of ids: a std::set, or one whose nodes come from a pool.
template <class IdSet>
VkArray<VkDAIObjectId> toIdList(const IdSet& ids) {
  return VkArray<VkDAIObjectId>(std::vector<VkDAIObjectId>(ids.begin(), ids.end()));
}

}  // namespace WQ_IFCEXPORT
