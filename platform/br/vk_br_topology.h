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
  const VkBrSolid& solid() const;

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
