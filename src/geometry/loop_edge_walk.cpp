#include "geometry/loop_edge_walk.h"

#include <algorithm>

namespace WQ_IFCEXPORT {

bool WalkedEdgeUses::flag(const VkBrFace& face, const VkBrLoop& loop, const VkBrLoopEdge& arrivedBy,
                          const VkBrLoopEdge& use) {
  if (m_flags.empty()) {
    bool any = false;
    std::int32_t last = 0;
    for (int i = 0; i < face.numLoops(); ++i) {
      const VkBrLoop faceLoop = face.loop(i);
      if (faceLoop.numEdges() == 0) continue;
      const std::int32_t begin = faceLoop.firstEdge().index();
      const std::int32_t end = faceLoop.edgeAt(faceLoop.numEdges() - 1).index();
      m_first = any ? std::min(m_first, begin) : begin;
      last = any ? std::max(last, end) : end;
      any = true;
    }
    m_flags.assign(static_cast<std::size_t>(last - m_first + 1), false);
    // The uses the steps before took: the loop's from its first up to the
    // one the walk came by, which this step leaves for another.
    for (std::int32_t walked = loop.firstEdge().index(); walked < arrivedBy.index(); ++walked)
      m_flags[static_cast<std::size_t>(walked - m_first)] = true;
  }
  const std::int32_t offset = use.index() - m_first;
  if (offset < 0 || static_cast<std::size_t>(offset) >= m_flags.size()) return true;
  if (m_flags[static_cast<std::size_t>(offset)]) return false;
  m_flags[static_cast<std::size_t>(offset)] = true;
  return true;
}

}  // namespace WQ_IFCEXPORT
