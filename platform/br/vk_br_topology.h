#pragma once
// Handles to the parts of a B-rep: faces bounded by loops, loops made of loop
// edges (one use of an edge, with its direction in the loop), edges between
// two vertices. A handle is a small value (the solid and an index) that
// borrows its solid: it is valid while a VkBrBrep of that solid lives, and
// copying or walking handles costs no counting. Whoever keeps a handle past
// the B-rep it came from keeps the B-rep too (brep() gives it). A default
// handle is null. Handles compare equal when they name the same part of the
// same solid.
//
// A handle's index is checked where it comes in (VkBrBrep::face and the
// like, VkBrFace::loop, VkBrLoop::edgeAt); every other index is read from
// the solid's own records, which the builder keeps consistent. So the
// accessors read the records without checking the index again: the walks
// call them for every edge of every face.
//
// Orientation: a face's outward normal is its surface normal, or the opposite
// when isReversed. Every loop runs counter-clockwise seen from the outward
// normal (the face lies on the left of each loop edge); the first loop is the
// outer one, the others are holes. Inside a closed solid every edge is used
// twice, once in each direction, by the two faces it separates.

#include <cstdint>

#include "br/vk_br_solid.h"
#include "br/vk_br_triangulation_params.h"
#include "ge/vk_ge_extents2d.h"
#include "ge/vk_ge_mesh.h"
#include "kernel/vk_result.h"
#include "kernel/vk_shared_ptr.h"
#include "kernel/vk_smart_ptr.h"

class VkBrBrep;
class VkBrFace;
class VkBrLoop;
class VkBrEdge;

// The common part of every handle: the solid and the index of the record.
class VkBrEntity {
 public:
  bool isNull() const { return m_solid == nullptr; }
  std::int32_t index() const { return m_index; }
  // The B-rep the part belongs to (a counted reference that keeps it alive).
  VkBrBrep brep() const;
  bool operator==(const VkBrEntity& other) const {
    return m_solid == other.m_solid && m_index == other.m_index;
  }

 protected:
  VkBrEntity() = default;
  VkBrEntity(VkBrSolid* solid, std::int32_t index) : m_solid(solid), m_index(index) {}
  // Throws VkError(eNullObjectPointer) for a null handle.
  const VkBrSolid& solid() const {
    if (!m_solid) refuseNull();
    return *m_solid;
  }
  // The throws of the accessors, kept out of line so that the walks' small
  // accessors inline.
  [[noreturn]] static void refuseNull();
  // VkError_InvalidIndex.
  [[noreturn]] static void refuseIndex();

  // Not const: brep() counts a new reference to it. Handles only read it.
  VkBrSolid* m_solid = nullptr;
  std::int32_t m_index = -1;
};

class VkBrVertex : public VkBrEntity {
 public:
  VkBrVertex() = default;
  VkBrVertex(VkBrSolid* solid, std::int32_t index) : VkBrEntity(solid, index) {}
  VkGePoint3d point() const;
};

// One use of an edge by a loop.
class VkBrLoopEdge : public VkBrEntity {
 public:
  VkBrLoopEdge() = default;
  VkBrLoopEdge(VkBrSolid* solid, std::int32_t index) : VkBrEntity(solid, index) {}

  VkBrEdge edge() const;
  VkBrLoop loop() const;
  VkBrFace face() const;
  // The loop runs against the edge's own direction.
  bool isReversed() const;
  // 0 or 1: which use of its edge this is (VkBrEdge::use).
  int side() const;
  // The neighbours in the loop (cyclic).
  VkBrLoopEdge next() const;
  VkBrLoopEdge prev() const;
  // The ends in loop direction.
  VkBrVertex startVertex() const;
  VkBrVertex endVertex() const;
  // The other use of the same edge (by the neighbouring face); null on a border.
  VkBrLoopEdge partner() const;
  // The edge's curve running in loop direction (a new object).
  VkSharedPtr<VkGeCurve3d> getOrientedCurve() const;
};

class VkBrEdge : public VkBrEntity {
 public:
  VkBrEdge() = default;
  VkBrEdge(VkBrSolid* solid, std::int32_t index) : VkBrEntity(solid, index) {}

  // The ends along the edge's own curve.
  VkBrVertex startVertex() const;
  VkBrVertex endVertex() const;
  // The curve from startVertex to endVertex; a new line segment for a straight edge.
  VkSharedPtr<VkGeCurve3d> getCurve() const;
  // The kind of its curve (VkGe::kLineSeg3d for a straight edge).
  VkGe::EntityId curveType() const;
  bool isStraight() const;
  double length() const;
  // 1 on the border of an open shell, 2 inside a closed solid.
  int numUses() const;
  // The use on side 0 or 1; null when absent.
  VkBrLoopEdge use(int side) const;
  VkBrFace face(int side) const;
  // 0 or 1 for a face the edge borders, -1 otherwise.
  int sideOf(const VkBrFace& face) const;
};

class VkBrLoop : public VkBrEntity {
 public:
  VkBrLoop() = default;
  VkBrLoop(VkBrSolid* solid, std::int32_t index) : VkBrEntity(solid, index) {}

  VkBrFace face() const;
  bool isOuter() const;
  int numEdges() const;
  VkBrLoopEdge firstEdge() const;
  VkBrLoopEdge edgeAt(int i) const;
  VkArray<VkBrLoopEdge> getEdges() const;
  // The start vertices of its edges, in loop order.
  VkArray<VkGePoint3d> getVertexPoints() const;
};

class VkBrFace : public VkBrEntity {
 public:
  VkBrFace() = default;
  VkBrFace(VkBrSolid* solid, std::int32_t index) : VkBrEntity(solid, index) {}

  const VkGeSurface& surface() const;
  // A copy of the surface that the caller may keep.
  VkSharedPtr<VkGeSurface> getSurface() const;
  VkGe::EntityId surfaceType() const;
  bool isPlanar() const;
  bool isReversed() const;
  // The outward unit normal at a surface parameter.
  VkGeVector3d normalAt(const VkGePoint2d& param) const;

  int numLoops() const;
  VkBrLoop loop(int i) const;
  VkBrLoop outerLoop() const { return loop(0); }
  VkArray<VkBrLoop> getLoops() const;

  // The area inside the outer loop and outside the holes. eOk, or
  // eDegenerateGeometry when the boundary cannot be laid out on the surface.
  VkResult getArea(double& area) const;
  // Triangles within deflection of the surface (deflection <= 0: 1/100 of the
  // face's size), counter-clockwise about the outward normal. eOk or
  // eDegenerateGeometry; the mesh is emptied first.
  VkResult getMesh(double deflection, GeMesh::VkGeTrMesh& mesh) const;
  VkResult getMesh(const wrTriangulationParams& params, GeMesh::VkGeTrMesh& mesh) const;
  // The box of the face itself (its boundary and any bulge of a curved surface).
  VkGeExtents3d getExtents() const;
  // The box in (u, v) of the boundary laid out on the surface.
  VkResult getEnvelope(VkGeExtents2d& envelope) const;
};

// The accessors the walks call for every edge, inline.

inline VkGePoint3d VkBrVertex::point() const {
  return solid().vertices[m_index].point;
}

inline VkBrEdge VkBrLoopEdge::edge() const {
  return VkBrEdge(m_solid, solid().loopEdges[m_index].edge);
}
inline VkBrLoop VkBrLoopEdge::loop() const {
  return VkBrLoop(m_solid, solid().loopEdges[m_index].loop);
}
inline VkBrFace VkBrLoopEdge::face() const {
  return loop().face();
}
inline bool VkBrLoopEdge::isReversed() const {
  return solid().loopEdges[m_index].reversed;
}
inline int VkBrLoopEdge::side() const {
  const VkBrEdgeRec& e = solid().edges[solid().loopEdges[m_index].edge];
  return e.uses[0] == m_index ? 0 : 1;
}
inline VkBrLoopEdge VkBrLoopEdge::next() const {
  const VkBrLoopRec& l = solid().loops[solid().loopEdges[m_index].loop];
  const std::int32_t i = m_index + 1;
  return VkBrLoopEdge(m_solid, i == l.firstEdge + l.numEdges ? l.firstEdge : i);
}
inline VkBrVertex VkBrLoopEdge::startVertex() const {
  const VkBrLoopEdgeRec& u = solid().loopEdges[m_index];
  const VkBrEdgeRec& e = solid().edges[u.edge];
  return VkBrVertex(m_solid, u.reversed ? e.end : e.start);
}
inline VkBrVertex VkBrLoopEdge::endVertex() const {
  const VkBrLoopEdgeRec& u = solid().loopEdges[m_index];
  const VkBrEdgeRec& e = solid().edges[u.edge];
  return VkBrVertex(m_solid, u.reversed ? e.start : e.end);
}

inline VkBrVertex VkBrEdge::startVertex() const {
  return VkBrVertex(m_solid, solid().edges[m_index].start);
}
inline VkBrVertex VkBrEdge::endVertex() const {
  return VkBrVertex(m_solid, solid().edges[m_index].end);
}
inline VkGe::EntityId VkBrEdge::curveType() const {
  const VkBrEdgeRec& e = solid().edges[m_index];
  return e.curve ? e.curve->type() : VkGe::kLineSeg3d;
}
inline bool VkBrEdge::isStraight() const {
  return !solid().edges[m_index].curve;
}
inline VkBrLoopEdge VkBrEdge::use(int side) const {
  if (side != 0 && side != 1) refuseIndex();
  const std::int32_t u = solid().edges[m_index].uses[side];
  return u < 0 ? VkBrLoopEdge() : VkBrLoopEdge(m_solid, u);
}
inline VkBrFace VkBrEdge::face(int side) const {
  const VkBrLoopEdge u = use(side);
  return u.isNull() ? VkBrFace() : u.face();
}
inline int VkBrEdge::sideOf(const VkBrFace& f) const {
  for (int side = 0; side < 2; ++side) {
    const VkBrFace candidate = face(side);
    if (!candidate.isNull() && candidate == f) return side;
  }
  return -1;
}

inline VkBrFace VkBrLoop::face() const {
  return VkBrFace(m_solid, solid().loops[m_index].face);
}
inline int VkBrLoop::numEdges() const {
  return solid().loops[m_index].numEdges;
}
inline VkBrLoopEdge VkBrLoop::firstEdge() const {
  return edgeAt(0);
}
inline VkBrLoopEdge VkBrLoop::edgeAt(int i) const {
  const VkBrLoopRec& l = solid().loops[m_index];
  if (i < 0 || i >= l.numEdges) refuseIndex();
  return VkBrLoopEdge(m_solid, l.firstEdge + i);
}

inline const VkGeSurface& VkBrFace::surface() const {
  return *solid().faces[m_index].surface;
}
inline bool VkBrFace::isReversed() const {
  return solid().faces[m_index].reversed;
}
inline int VkBrFace::numLoops() const {
  return solid().faces[m_index].numLoops;
}
inline VkBrLoop VkBrFace::loop(int i) const {
  const VkBrFaceRec& f = solid().faces[m_index];
  if (i < 0 || i >= f.numLoops) refuseIndex();
  return VkBrLoop(m_solid, f.firstLoop + i);
}
