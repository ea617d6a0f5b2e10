/*
 * Gives each handle a small index and keeps its outgoing links under that index, so the search
 * works on plain vectors. The search walks depth first with its own stack, so a long chain of
 * links cannot exhaust the call stack. A link to an object on the current path closes a cycle,
 * while finished objects are not walked again.
 */
#include "hv/vk_hv_model_links.h"

std::uint32_t VkHvLinkGraph::node(VkHvHandle handle) {
  // The size before the insertion is the new index, so m_handles and m_links must grow together.
  const auto [it, added] = m_nodes.emplace(handle, static_cast<std::uint32_t>(m_handles.size()));
  if (added) {
    m_handles.push_back(handle);
    m_links.emplace_back();
  }
  return it->second;
}

void VkHvLinkGraph::add(VkHvHandle from, VkHvHandle to, const VkHvLinkPlace& place) {
  const std::uint32_t start = node(from);
  const std::uint32_t end = node(to);
  m_links[start].push_back({end, place});
}

std::optional<VkHvLinkGraph::Cycle> VkHvLinkGraph::findCycle() const {
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<std::uint8_t> state(m_handles.size(), kUnseen);
  struct Step {
    std::uint32_t node;
    std::size_t nextLink;
    VkHvLinkPlace entered;  // where the link to the node is given
  };
  std::vector<Step> path;
  for (std::uint32_t root = 0; root < m_handles.size(); ++root) {
    if (state[root] != kUnseen) continue;
    path.push_back({root, 0, {}});
    state[root] = kOnPath;
    while (!path.empty()) {
      Step& step = path.back();
      if (step.nextLink == m_links[step.node].size()) {
        state[step.node] = kDone;
        path.pop_back();
        continue;
      }
      const Link& link = m_links[step.node][step.nextLink++];
      if (state[link.to] == kUnseen) {
        state[link.to] = kOnPath;
        path.push_back({link.to, 0, link.place});
      } else if (state[link.to] == kOnPath) {
        // The path holds the cycle from link.to, the object of it reached
        // first, up to the link's start; the cycle is told from there.
        std::size_t first = path.size() - 1;
        while (path[first].node != link.to) --first;
        std::string text;
        for (std::size_t i = first; i < path.size(); ++i)
          text += std::to_string(m_handles[path[i].node]) + " -> ";
        text += std::to_string(m_handles[link.to]);
        // An object linked to itself, as in 1003 -> 1003, is the only step of its cycle, so the
        // closing link gives the place.
        return Cycle{first + 1 < path.size() ? path[first + 1].entered : link.place, text};
      }
    }
  }
  return std::nullopt;
}
