/*
 * Gives index-checked access to a shared solid, tests whether it is closed and builds transformed
 * copies. The solid is a set of flat arrays linked by index: a face names a range of loops, a loop
 * a range of loop edges, and a loop edge its edge, whose two uses point back. A transform can
 * therefore copy the links unchanged and move only the geometry, unless it mirrors.
 */
#include "br/vk_br_brep.h"

#include <algorithm>
#include <memory>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

int VkBrBrep::numFaces() const {
  return isNull() ? 0 : static_cast<int>(m_solid->faces.size());
}
int VkBrBrep::numEdges() const {
  return isNull() ? 0 : static_cast<int>(m_solid->edges.size());
}
int VkBrBrep::numVertices() const {
  return isNull() ? 0 : static_cast<int>(m_solid->vertices.size());
}

// A null B-rep counts zero faces, so every index throws.
VkBrFace VkBrBrep::face(int i) const {
  if (i < 0 || i >= numFaces()) throw VkError_InvalidIndex();
  return VkBrFace(m_solid.get(), i);
}

VkBrEdge VkBrBrep::edge(int i) const {
  if (i < 0 || i >= numEdges()) throw VkError_InvalidIndex();
  return VkBrEdge(m_solid.get(), i);
}

VkBrVertex VkBrBrep::vertex(int i) const {
  if (i < 0 || i >= numVertices()) throw VkError_InvalidIndex();
  return VkBrVertex(m_solid.get(), i);
}

VkArray<VkBrFace> VkBrBrep::getFaces() const {
  VkArray<VkBrFace> faces(static_cast<unsigned>(numFaces()));
  for (int i = 0; i < numFaces(); ++i) faces.append(face(i));
  return faces;
}

bool VkBrBrep::isClosed() const {
  if (isNull() || m_solid->faces.empty()) return false;
  // A use of -1 means no loop runs along that side, so one border edge makes the solid open.
  return std::all_of(m_solid->edges.begin(), m_solid->edges.end(),
                     [](const VkBrEdgeRec& e) { return e.uses[0] >= 0 && e.uses[1] >= 0; });
}

VkBrBrep VkBrBrep::transformedBy(const VkGeMatrix3d& m) const {
  if (isNull()) return VkBrBrep();
  // The normals below need the inverse, which a singular matrix lacks.
  if (m.isSingular()) throw VkError(eNotApplicable, L"a B-rep cannot follow a singular transform");
  VkSmartPtr<VkBrSolid> moved = VkRxObjectImpl<VkBrSolid>::createObject();
  moved->vertices = m_solid->vertices;
  for (VkBrVertexRec& v : moved->vertices) v.point.transformBy(m);
  moved->edges.reserve(m_solid->edges.size());
  for (const VkBrEdgeRec& e : m_solid->edges) {
    std::unique_ptr<VkGeCurve3d> curve;
    if (e.curve) {
      curve.reset(e.curve->copy());
      curve->transformBy(m);
    }
    moved->edges.push_back({e.start, e.end, {e.uses[0], e.uses[1]}, std::move(curve)});
  }
  moved->loopEdges = m_solid->loopEdges;
  moved->loops = m_solid->loops;
  moved->faces.reserve(m_solid->faces.size());
  const bool mirrors = m.det() < 0.0;
  // Normals move with the inverse transpose of the linear part.
  const VkGeMatrix3d inverse = m.inverse();
  // The swapped indices apply the transpose. Doubling x turns normal (1, 1, 0) into (0.5, 1, 0),
  // still perpendicular to the tangent (1, -1, 0) moved to (2, -1, 0). The length is not kept, as
  // only the sign of a dot product is used.
  const auto carryNormal = [&inverse](const VkGeVector3d& n) {
    return VkGeVector3d(inverse(0, 0) * n.x + inverse(1, 0) * n.y + inverse(2, 0) * n.z,
                        inverse(0, 1) * n.x + inverse(1, 1) * n.y + inverse(2, 1) * n.z,
                        inverse(0, 2) * n.x + inverse(1, 2) * n.y + inverse(2, 2) * n.z);
  };
  for (std::size_t i = 0; i < m_solid->faces.size(); ++i) {
    // The moved surface's own normal may point either way: compare it with
    // the old outward normal, carried along, at the face's first vertex.
    const VkBrFace oldFace(m_solid.get(), static_cast<std::int32_t>(i));
    // Each face needs at least one loop with an edge here.
    const VkGePoint3d anchor = oldFace.loop(0).edgeAt(0).startVertex().point();
    const VkGeVector3d outward = carryNormal(oldFace.normalAt(oldFace.surface().paramOf(anchor)));
    std::unique_ptr<VkGeSurface> surface(oldFace.surface().copy());
    surface->transformBy(m);
    VkGePoint3d movedAnchor = anchor;
    movedAnchor.transformBy(m);
    VkArray<VkGeVector3d> derivatives;
    VkGeVector3d surfaceNormal;
    surface->evalPoint(surface->paramOf(movedAnchor), 1, derivatives, surfaceNormal);
    const VkBrFaceRec& f = m_solid->faces[i];
    // The last field is set when the moved surface's normal opposes the outward one. The loop
    // range stays valid because loops keep their order.
    moved->faces.push_back({std::move(surface), f.firstLoop, f.numLoops, surfaceNormal.dot(outward) < 0.0});
  }
  if (mirrors) {
    // A mirror turns every loop's sense: run each loop backwards.
    for (const VkBrLoopRec& l : moved->loops) {
      // Order and direction must change together: forward edges a, b, c become c, b, a, each run
      // backwards, and still join end to end.
      std::reverse(moved->loopEdges.begin() + l.firstEdge,
                   moved->loopEdges.begin() + l.firstEdge + l.numEdges);
    }
    for (VkBrLoopEdgeRec& u : moved->loopEdges) u.reversed = !u.reversed;
    // Reversal moved the loop edges, so the back links are stale: in a three-edge loop starting at
    // 4, entry 4 is now at 6. They are refilled in array order, the first use found taking slot 0.
    for (VkBrEdgeRec& e : moved->edges) e.uses[0] = e.uses[1] = -1;
    for (std::size_t i = 0; i < moved->loopEdges.size(); ++i) {
      VkBrEdgeRec& e = moved->edges[moved->loopEdges[i].edge];
      e.uses[e.uses[0] < 0 ? 0 : 1] = static_cast<std::int32_t>(i);
    }
  }
  return VkBrBrep(moved);
}
