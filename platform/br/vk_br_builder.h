#pragma once
// Builds a B-rep part by part: vertices, edges between them (straight, or
// along a curve that starts at the first and ends at the second vertex),
// faces on a surface and their loops as sequences of edge uses. build()
// checks the whole and throws VkError(eInvalidInput) naming the face, loop or
// edge and what is wrong: an index out of range, a curve whose ends are not
// its vertices, a loop that does not close, an edge used more than twice or
// twice in the same direction, a face without loops. The loops must run
// counter-clockwise about the face's outward normal, outer loop first.

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "br/vk_br_brep.h"

struct VkBrEdgeUse {
  std::int32_t edge;
  // Use the edge from its end vertex to its start vertex.
  bool reversed;
};

class VkBrBrepBuilder {
 public:
  VkBrBrepBuilder();

  // Room for the parts to come, so that adding them does not reallocate.
  void reserve(std::size_t vertices, std::size_t edges, std::size_t faces, std::size_t loops,
               std::size_t edgeUses);
  std::int32_t numVertices() const {
    return m_solid ? static_cast<std::int32_t>(m_solid->vertices.size()) : 0;
  }
  std::int32_t numEdges() const { return m_solid ? static_cast<std::int32_t>(m_solid->edges.size()) : 0; }
  // The parts are added inline: a sweep adds a few dozen per solid, and the
  // calls would cost as much as the adding.
  std::int32_t addVertex(const VkGePoint3d& point) {
    solid().vertices.push_back({point});
    return numVertices() - 1;
  }
  // The builder takes over the curve (null for a straight edge).
  std::int32_t addEdge(std::int32_t startVertex, std::int32_t endVertex,
                       std::unique_ptr<VkGeCurve3d> curve = nullptr) {
    solid().edges.push_back({startVertex, endVertex, {-1, -1}, std::move(curve)});
    return numEdges() - 1;
  }
  // reversed: the face's outward normal is the opposite of the surface normal.
  std::int32_t addFace(std::unique_ptr<VkGeSurface> surface, bool reversed = false) {
    solid().faces.push_back({std::move(surface), 0, 0, reversed});
    return static_cast<std::int32_t>(m_solid->faces.size() - 1);
  }
  // The first loop given for a face is its outer loop.
  void addLoop(std::int32_t face, std::span<const VkBrEdgeUse> uses) {
    m_loops.push_back({face, m_uses.size(), uses.size()});
    m_uses.insert(m_uses.end(), uses.begin(), uses.end());
  }
  void addLoop(std::int32_t face, std::initializer_list<VkBrEdgeUse> uses) {
    addLoop(face, std::span<const VkBrEdgeUse>(uses.begin(), uses.size()));
  }

  // The finished B-rep; the builder is empty afterwards.
  VkBrBrep build();
  // build() for a builder whose parts are right by construction (the sweeps
  // lay out a profile's topology themselves): the same B-rep, checking only
  // that the vertices are finite; the other checks cost about as much again
  // as the building. Loops may come in any face order, as for build(); parts
  // that break a rule make a solid that breaks the handles' guarantees.
  // box: the solid's getExtents() when the builder knows it already, bit for
  // bit; it is kept instead of being worked out from the faces.
  VkBrBrep buildTrusted(const std::optional<VkGeExtents3d>& box = std::nullopt);

 private:
  // A loop's uses are m_uses[first, first + count).
  struct PendingLoop {
    std::int32_t face;
    std::size_t first;
    std::size_t count;
  };
  // The solid being filled; made on the first part added after a build.
  VkBrSolid& solid() {
    if (!m_solid) makeSolid();
    return *m_solid;
  }
  void makeSolid();
  static void refuseInfiniteVertices(const VkBrSolid& solid);
  // The checks of the edges and faces on their own.
  static void checkParts(const VkBrSolid& solid);
  // Links the loops to their faces and edges; check: refuse what is wrong.
  VkSmartPtr<VkBrSolid> finish(bool check);

  VkSmartPtr<VkBrSolid> m_solid;
  std::vector<PendingLoop> m_loops;
  std::vector<VkBrEdgeUse> m_uses;
};
