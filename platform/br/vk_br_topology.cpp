#include "br/vk_br_topology.h"

#include "br/vk_br_brep.h"
#include "br/vk_br_face_layout.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "kernel/vk_error.h"

// --- VkBrEntity ----------------------------------------------------------------

VkBrBrep VkBrEntity::brep() const {
  return VkBrBrep(VkSmartPtr<VkBrSolid>(m_solid));
}

const VkBrSolid& VkBrEntity::solid() const {
  if (!m_solid) throw VkError(eNullObjectPointer, L"a B-rep handle that names nothing was used");
  return *m_solid;
}

// --- VkBrVertex ----------------------------------------------------------------

VkGePoint3d VkBrVertex::point() const {
  return solid().vertices.at(m_index).point;
}

// --- VkBrLoopEdge --------------------------------------------------------------

VkBrEdge VkBrLoopEdge::edge() const {
  return VkBrEdge(m_solid, solid().loopEdges.at(m_index).edge);
}
VkBrLoop VkBrLoopEdge::loop() const {
  return VkBrLoop(m_solid, solid().loopEdges.at(m_index).loop);
}
VkBrFace VkBrLoopEdge::face() const {
  return loop().face();
}
bool VkBrLoopEdge::isReversed() const {
  return solid().loopEdges.at(m_index).reversed;
}

int VkBrLoopEdge::side() const {
  const VkBrEdgeRec& e = solid().edges.at(solid().loopEdges.at(m_index).edge);
  return e.uses[0] == m_index ? 0 : 1;
}

VkBrLoopEdge VkBrLoopEdge::next() const {
  const VkBrLoopRec& l = solid().loops.at(solid().loopEdges.at(m_index).loop);
  const std::int32_t i = m_index + 1;
  return VkBrLoopEdge(m_solid, i == l.firstEdge + l.numEdges ? l.firstEdge : i);
}

VkBrLoopEdge VkBrLoopEdge::prev() const {
  const VkBrLoopRec& l = solid().loops.at(solid().loopEdges.at(m_index).loop);
  return VkBrLoopEdge(m_solid, m_index == l.firstEdge ? l.firstEdge + l.numEdges - 1 : m_index - 1);
}

VkBrVertex VkBrLoopEdge::startVertex() const {
  const VkBrLoopEdgeRec& u = solid().loopEdges.at(m_index);
  const VkBrEdgeRec& e = solid().edges.at(u.edge);
  return VkBrVertex(m_solid, u.reversed ? e.end : e.start);
}

VkBrVertex VkBrLoopEdge::endVertex() const {
  const VkBrLoopEdgeRec& u = solid().loopEdges.at(m_index);
  const VkBrEdgeRec& e = solid().edges.at(u.edge);
  return VkBrVertex(m_solid, u.reversed ? e.start : e.end);
}

VkBrLoopEdge VkBrLoopEdge::partner() const {
  const VkBrEdgeRec& e = solid().edges.at(solid().loopEdges.at(m_index).edge);
  const std::int32_t other = e.uses[0] == m_index ? e.uses[1] : e.uses[0];
  return other < 0 ? VkBrLoopEdge() : VkBrLoopEdge(m_solid, other);
}

VkSharedPtr<VkGeCurve3d> VkBrLoopEdge::getOrientedCurve() const {
  VkSharedPtr<VkGeCurve3d> curve = edge().getCurve();
  if (isReversed()) curve->reverseParam();
  return curve;
}

// --- VkBrEdge ------------------------------------------------------------------

VkBrVertex VkBrEdge::startVertex() const {
  return VkBrVertex(m_solid, solid().edges.at(m_index).start);
}
VkBrVertex VkBrEdge::endVertex() const {
  return VkBrVertex(m_solid, solid().edges.at(m_index).end);
}

VkSharedPtr<VkGeCurve3d> VkBrEdge::getCurve() const {
  const VkBrEdgeRec& e = solid().edges.at(m_index);
  if (!e.curve) {
    return VkSharedPtr<VkGeCurve3d>(
        new VkGeLineSeg3d(solid().vertices.at(e.start).point, solid().vertices.at(e.end).point));
  }
  return VkSharedPtr<VkGeCurve3d>(e.curve->copy());
}

VkGe::EntityId VkBrEdge::curveType() const {
  const VkBrEdgeRec& e = solid().edges.at(m_index);
  return e.curve ? e.curve->type() : VkGe::kLineSeg3d;
}

bool VkBrEdge::isStraight() const {
  return !solid().edges.at(m_index).curve;
}

double VkBrEdge::length() const {
  const VkBrEdgeRec& e = solid().edges.at(m_index);
  if (!e.curve) return solid().vertices.at(e.start).point.distanceTo(solid().vertices.at(e.end).point);
  return e.curve->length();
}

int VkBrEdge::numUses() const {
  const VkBrEdgeRec& e = solid().edges.at(m_index);
  return (e.uses[0] >= 0 ? 1 : 0) + (e.uses[1] >= 0 ? 1 : 0);
}

VkBrLoopEdge VkBrEdge::use(int side) const {
  if (side != 0 && side != 1) throw VkError_InvalidIndex();
  const std::int32_t u = solid().edges.at(m_index).uses[side];
  return u < 0 ? VkBrLoopEdge() : VkBrLoopEdge(m_solid, u);
}

VkBrFace VkBrEdge::face(int side) const {
  const VkBrLoopEdge u = use(side);
  return u.isNull() ? VkBrFace() : u.face();
}

int VkBrEdge::sideOf(const VkBrFace& f) const {
  for (int side = 0; side < 2; ++side) {
    const VkBrFace candidate = face(side);
    if (!candidate.isNull() && candidate == f) return side;
  }
  return -1;
}

// --- VkBrLoop ------------------------------------------------------------------

VkBrFace VkBrLoop::face() const {
  return VkBrFace(m_solid, solid().loops.at(m_index).face);
}

bool VkBrLoop::isOuter() const {
  const VkBrLoopRec& l = solid().loops.at(m_index);
  return solid().faces.at(l.face).firstLoop == m_index;
}

int VkBrLoop::numEdges() const {
  return solid().loops.at(m_index).numEdges;
}

VkBrLoopEdge VkBrLoop::firstEdge() const {
  return edgeAt(0);
}

VkBrLoopEdge VkBrLoop::edgeAt(int i) const {
  const VkBrLoopRec& l = solid().loops.at(m_index);
  if (i < 0 || i >= l.numEdges) throw VkError_InvalidIndex();
  return VkBrLoopEdge(m_solid, l.firstEdge + i);
}

VkArray<VkBrLoopEdge> VkBrLoop::getEdges() const {
  VkArray<VkBrLoopEdge> edges(static_cast<unsigned>(numEdges()));
  for (int i = 0; i < numEdges(); ++i) edges.append(edgeAt(i));
  return edges;
}

VkArray<VkGePoint3d> VkBrLoop::getVertexPoints() const {
  VkArray<VkGePoint3d> points(static_cast<unsigned>(numEdges()));
  for (int i = 0; i < numEdges(); ++i) points.append(edgeAt(i).startVertex().point());
  return points;
}

// --- VkBrFace ------------------------------------------------------------------

const VkGeSurface& VkBrFace::surface() const {
  return *solid().faces.at(m_index).surface;
}

VkSharedPtr<VkGeSurface> VkBrFace::getSurface() const {
  return VkSharedPtr<VkGeSurface>(surface().copy());
}

VkGe::EntityId VkBrFace::surfaceType() const {
  return surface().type();
}

bool VkBrFace::isPlanar() const {
  return surface().isKindOf(VkGe::kPlanarEnt);
}

bool VkBrFace::isReversed() const {
  return solid().faces.at(m_index).reversed;
}

VkGeVector3d VkBrFace::normalAt(const VkGePoint2d& param) const {
  VkArray<VkGeVector3d> derivatives;
  VkGeVector3d normal;
  surface().evalPoint(param, 1, derivatives, normal);
  return isReversed() ? -normal : normal;
}

int VkBrFace::numLoops() const {
  return solid().faces.at(m_index).numLoops;
}

VkBrLoop VkBrFace::loop(int i) const {
  const VkBrFaceRec& f = solid().faces.at(m_index);
  if (i < 0 || i >= f.numLoops) throw VkError_InvalidIndex();
  return VkBrLoop(m_solid, f.firstLoop + i);
}

VkArray<VkBrLoop> VkBrFace::getLoops() const {
  VkArray<VkBrLoop> loops(static_cast<unsigned>(numLoops()));
  for (int i = 0; i < numLoops(); ++i) loops.append(loop(i));
  return loops;
}

VkResult VkBrFace::getEnvelope(VkGeExtents2d& envelope) const {
  VkBrFaceLayout layout;
  if (!vkBrLayOutFace(*this, VkBrSampling{}, layout)) return eDegenerateGeometry;
  envelope = VkGeExtents2d();
  for (const VkGePoint2d& uv : layout.uv) envelope.addPoint(uv);
  return eOk;
}
