/*
 * Turns the collected parts into one finished solid whose faces, loops and edges refer to each
 * other by index. Vertices, edges and faces enter the solid as they are added, while loops wait in
 * m_loops and m_uses until finish() lays them out face by face. build() and buildTrusted() both go
 * through finish(); they differ in whether the topology is checked and whether a ready box is
 * stored. finish() moves the collected parts out of the builder before it checks them, so the
 * builder is empty again even after a throw.
 */
#include "br/vk_br_builder.h"

#include <algorithm>
#include <cmath>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

[[noreturn]] void refuse(const VkString& text) {
  throw VkError(eInvalidInput, text);
}

// Curve ends may miss their vertices by this much relative to the solid's size.
constexpr double kRelativeVertexTolerance = 1e-6;

}  // namespace

VkBrBrepBuilder::VkBrBrepBuilder() = default;

void VkBrBrepBuilder::makeSolid() {
  m_solid = VkRxObjectImpl<VkBrSolid>::createObject();
}

// edgeUses sizes two vectors, because finish() copies every pending use into exactly one loopEdges
// entry. The solid's own loops are reserved later, in finish(), when their number is known.
void VkBrBrepBuilder::reserve(std::size_t vertices, std::size_t edges, std::size_t faces, std::size_t loops,
                              std::size_t edgeUses) {
  solid().vertices.reserve(vertices);
  solid().edges.reserve(edges);
  solid().faces.reserve(faces);
  solid().loopEdges.reserve(edgeUses);
  m_loops.reserve(loops);
  m_uses.reserve(edgeUses);
}

VkBrBrep VkBrBrepBuilder::build() {
  return VkBrBrep(finish(true));
}

VkBrBrep VkBrBrepBuilder::buildTrusted(const std::optional<VkGeExtents3d>& box) {
  const VkSmartPtr<VkBrSolid> solid = finish(false);
  // The box is set before a VkBrBrep shares the solid, since the storage must not change after
  // that.
  solid->extents = box;
  return VkBrBrep(solid);
}

void VkBrBrepBuilder::refuseInfiniteVertices(const VkBrSolid& solid) {
  for (const VkBrVertexRec& v : solid.vertices) {
    if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y) || !std::isfinite(v.point.z)) {
      refuse(L"a vertex has a coordinate that is not a finite number");
    }
  }
}

// Runs before the loops are linked, so finish() can compare edge ends knowing that the vertex
// indices are in range.
void VkBrBrepBuilder::checkParts(const VkBrSolid& solid) {
  const auto numVertices = static_cast<std::int32_t>(solid.vertices.size());
  const auto numEdges = static_cast<std::int32_t>(solid.edges.size());
  const auto numFaces = static_cast<std::int32_t>(solid.faces.size());
  VkGeExtents3d box;
  for (const VkBrVertexRec& v : solid.vertices) box.addPoint(v.point);
  // The tolerance follows the diagonal of the vertices' box: a diagonal of 100 allows 1e-4, and
  // below a diagonal of 1e-4 the floor of 1e-10 takes over. Without vertices the box is invalid
  // and the floor is used.
  const double tol =
      box.isValidExtents()
          ? std::max(1e-10, kRelativeVertexTolerance * box.minPoint().distanceTo(box.maxPoint()))
          : 1e-10;

  for (std::int32_t e = 0; e < numEdges; ++e) {
    const VkBrEdgeRec& edge = solid.edges[e];
    // This test must come first, because the distance test below indexes the vertices with these
    // numbers.
    if (edge.start < 0 || edge.start >= numVertices || edge.end < 0 || edge.end >= numVertices) {
      refuse(VkString().format(L"edge %d names a vertex that does not exist", e));
    }
    // Only a straight edge needs two different vertices; a closed curve such as a full circle may
    // start and end at one.
    if (!edge.curve) {
      if (edge.start == edge.end)
        refuse(VkString().format(L"straight edge %d starts and ends at one vertex", e));
      continue;
    }
    VkGePoint3d start, end;
    if (!edge.curve->hasStartPoint(start) || !edge.curve->hasEndPoint(end)) {
      refuse(VkString().format(L"the curve of edge %d is not bounded", e));
    }
    // Start is compared with start and end with end, so a curve that runs the other way is refused
    // even if it joins the same two vertices.
    if (start.distanceTo(solid.vertices[edge.start].point) > tol ||
        end.distanceTo(solid.vertices[edge.end].point) > tol) {
      refuse(
          VkString().format(L"the curve of edge %d does not run from its start vertex to its end vertex", e));
    }
  }
  for (std::int32_t f = 0; f < numFaces; ++f) {
    if (!solid.faces[f].surface) refuse(VkString().format(L"face %d has no surface", f));
  }
}

VkSmartPtr<VkBrSolid> VkBrBrepBuilder::finish(bool check) {
  this->solid();  // an empty builder builds an empty B-rep
  VkSmartPtr<VkBrSolid> solid = std::exchange(m_solid, VkSmartPtr<VkBrSolid>());
  std::vector<PendingLoop> loops = std::exchange(m_loops, {});
  const std::vector<VkBrEdgeUse> allUses = std::exchange(m_uses, {});
  const auto numEdges = static_cast<std::int32_t>(solid->edges.size());
  const auto numFaces = static_cast<std::int32_t>(solid->faces.size());
  // Even a sound sweep may carry a profile past the largest double.
  refuseInfiniteVertices(*solid);
  if (check) checkParts(*solid);

  // Loops are stored face by face, in the order they were given for each face.
  // Most builders give them in that order already, and sorting would take
  // a buffer of its own.
  const auto byFace = [](const PendingLoop& a, const PendingLoop& b) { return a.face < b.face; };
  // The sort must be stable because a face's first loop is its outer one. Loops given for faces 1,
  // 0, 1 end up as 0, 1, 1, with the two loops of face 1 in their given order.
  if (!std::is_sorted(loops.begin(), loops.end(), byFace))
    std::stable_sort(loops.begin(), loops.end(), byFace);
  solid->loops.reserve(loops.size());
  for (const PendingLoop& pending : loops) {
    if (check && (pending.face < 0 || pending.face >= numFaces))
      refuse(L"a loop names a face that does not exist");
    VkBrFaceRec& face = solid->faces[pending.face];
    const auto loopIndex = static_cast<std::int32_t>(solid->loops.size());
    const int loopOfFace = face.numLoops;
    // With the loops sorted by face, those of one face lie side by side, so firstLoop and numLoops
    // are enough to find them.
    if (face.numLoops == 0) face.firstLoop = loopIndex;
    ++face.numLoops;
    const std::span<const VkBrEdgeUse> uses(allUses.data() + pending.first, pending.count);
    if (check && uses.empty())
      refuse(VkString().format(L"loop %d of face %d has no edges", loopOfFace, pending.face));
    solid->loops.push_back({pending.face, static_cast<std::int32_t>(solid->loopEdges.size()),
                            static_cast<std::int32_t>(uses.size())});
    for (std::size_t i = 0; i < uses.size(); ++i) {
      const VkBrEdgeUse& use = uses[i];
      if (check) {
        if (use.edge < 0 || use.edge >= numEdges) {
          refuse(VkString().format(L"loop %d of face %d names edge %d, which does not exist", loopOfFace,
                                   pending.face, use.edge));
        }
        // The last use wraps round to the first. A loop of one edge is compared with itself and
        // closes only if that edge starts and ends at the same vertex.
        const VkBrEdgeUse& next = uses[(i + 1) % uses.size()];
        const VkBrEdgeRec& e = solid->edges[use.edge];
        const std::int32_t end = use.reversed ? e.start : e.end;
        // A next edge that is out of range is passed over here and refused when the loop reaches
        // it, so the message names the right edge.
        if (next.edge >= 0 && next.edge < numEdges) {
          const VkBrEdgeRec& n = solid->edges[next.edge];
          if ((next.reversed ? n.end : n.start) != end) {
            refuse(VkString().format(
                L"loop %d of face %d does not close: edge %d does not start where edge %d ends", loopOfFace,
                pending.face, next.edge, use.edge));
          }
        }
      }
      VkBrEdgeRec& shared = solid->edges[use.edge];
      const auto useIndex = static_cast<std::int32_t>(solid->loopEdges.size());
      // addEdge() sets both slots to -1, meaning unused; a filled slot holds an index into
      // loopEdges.
      if (shared.uses[0] < 0) {
        shared.uses[0] = useIndex;
      } else {
        if (check && shared.uses[1] >= 0)
          refuse(VkString().format(L"edge %d is used by more than two loops", use.edge));
        // Two faces that both run counter-clockwise about their outward normals pass a shared edge
        // in opposite directions, so equal flags mean that one of them is turned round.
        if (check && solid->loopEdges[shared.uses[0]].reversed == use.reversed) {
          refuse(VkString().format(
              L"edge %d is used twice in the same direction (faces %d and %d run opposite ways)", use.edge,
              solid->loops[solid->loopEdges[shared.uses[0]].loop].face, pending.face));
        }
        shared.uses[1] = useIndex;
      }
      solid->loopEdges.push_back({use.edge, loopIndex, use.reversed});
    }
  }
  if (check) {
    // Has to follow the linking, which is what counts each face's loops.
    for (std::int32_t f = 0; f < numFaces; ++f) {
      if (solid->faces[f].numLoops == 0) refuse(VkString().format(L"face %d has no loop", f));
    }
  }
  // The solid never grows again: give back what the vectors hold in reserve.
  solid->vertices.shrink_to_fit();
  solid->edges.shrink_to_fit();
  solid->loopEdges.shrink_to_fit();
  solid->loops.shrink_to_fit();
  solid->faces.shrink_to_fit();
  return solid;
}
