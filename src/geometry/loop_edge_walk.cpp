#include "geometry/loop_edge_walk.h"

#include <algorithm>

namespace WQ_IFCEXPORT {

FaceEdgeUseFlags::FaceEdgeUseFlags(const VkBrFace& face) {
  bool any = false;
  std::int32_t last = 0;
  for (int i = 0; i < face.numLoops(); ++i) {
    const VkBrLoop loop = face.loop(i);
    if (loop.numEdges() == 0) continue;
    const std::int32_t begin = loop.firstEdge().index();
    const std::int32_t end = loop.edgeAt(loop.numEdges() - 1).index();
    m_first = any ? std::min(m_first, begin) : begin;
    last = any ? std::max(last, end) : end;
    any = true;
  }
  if (any) m_flags.assign(static_cast<std::size_t>(last - m_first + 1), false);
}

bool FaceEdgeUseFlags::flag(const VkBrLoopEdge& use) {
  const std::int32_t offset = use.index() - m_first;
  if (offset < 0 || static_cast<std::size_t>(offset) >= m_flags.size()) return true;
  if (m_flags[static_cast<std::size_t>(offset)]) return false;
  m_flags[static_cast<std::size_t>(offset)] = true;
  return true;
}

}  // namespace WQ_IFCEXPORT
