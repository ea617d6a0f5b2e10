#pragma once
// Links between the objects of a model file that must never lead back to
// where they start: a type showing itself through instance items, a group
// or assembly holding itself through its members, an element hosted by
// itself through its hosts, a family instance nested in itself through its
// super instances. Whatever walks such links later (geometry, exporters)
// would never end. The reader adds each link with the place in the file that
// gives it, and one walk over all of them finds a cycle, in time linear in
// the number of links.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "hv/vk_hv_object_id.h"

// Where the file gives a link, in the reader's own terms (an entry of a
// section, a list of it, an item of that list).
struct VkHvLinkPlace {
  std::uint32_t entry = 0;
  std::uint32_t list = 0;
  std::uint32_t item = 0;
};

class VkHvLinkGraph {
 public:
  void add(VkHvHandle from, VkHvHandle to, const VkHvLinkPlace& place);

  struct Cycle {
    // The link of the cycle that leaves the object of it added first.
    VkHvLinkPlace place;
    // From the link's start round to it again ("1003 -> 1005 -> 1003").
    std::string handles;
  };
  // A cycle, the first met walking the links in the order they were added;
  // none without one.
  std::optional<Cycle> findCycle() const;

 private:
  struct Link {
    std::uint32_t to;
    VkHvLinkPlace place;
  };
  std::uint32_t node(VkHvHandle handle);

  std::unordered_map<VkHvHandle, std::uint32_t> m_nodes;
  std::vector<VkHvHandle> m_handles;
  std::vector<std::vector<Link>> m_links;
};
