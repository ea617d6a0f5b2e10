/*
 * Walks the index records of a shared solid to answer questions about its edges, loops and faces.
 * A loop edge leads to its loop and edge records, and those give its neighbours, its ends and the
 * use on the other side. Curves and surfaces are handed out as new objects, so callers can change
 * them without touching the solid. The face envelope takes a short path over the vertices when the
 * boundary is straight and the surface does not repeat, and otherwise lays the whole face out
 * first.
 */
#include "br/vk_br_topology.h"

#include "br/vk_br_brep.h"
#include "br/vk_br_face_layout.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "kernel/vk_error.h"

// --- VkBrEntity ----------------------------------------------------------------

VkBrBrep VkBrEntity::brep() const {
  return VkBrBrep(VkSmartPtr<VkBrSolid>(m_solid));
}

void VkBrEntity::refuseNull() {
  throw VkError(eNullObjectPointer, L"a B-rep handle that names nothing was used");
}

void VkBrEntity::refuseIndex() {
  throw VkError_InvalidIndex();
}

// --- VkBrVertex ----------------------------------------------------------------

// --- VkBrLoopEdge --------------------------------------------------------------

VkBrLoopEdge VkBrLoopEdge::prev() const {
  const VkBrLoopRec& l = solid().loops[solid().loopEdges[m_index].loop];
  // Steps back within the loop's consecutive block. With firstEdge 4 and numEdges 3, index 5 gives
  // 4, and index 4 wraps to 6.
  return VkBrLoopEdge(m_solid, m_index == l.firstEdge ? l.firstEdge + l.numEdges - 1 : m_index - 1);
}

VkBrLoopEdge VkBrLoopEdge::partner() const {
  const VkBrEdgeRec& e = solid().edges[solid().loopEdges[m_index].edge];
  // With uses {7, 12}, loop edge 7 gives 12 and 12 gives 7. On a border, {7, -1} gives -1, which
  // becomes a null handle.
  const std::int32_t other = e.uses[0] == m_index ? e.uses[1] : e.uses[0];
  return other < 0 ? VkBrLoopEdge() : VkBrLoopEdge(m_solid, other);
}

VkSharedPtr<VkGeCurve3d> VkBrLoopEdge::getOrientedCurve() const {
  VkSharedPtr<VkGeCurve3d> curve = edge().getCurve();
  // Reversing in place is fine because getCurve returned a fresh object, not the curve held in the
  // record.
  if (isReversed()) curve->reverseParam();
  return curve;
}

// --- VkBrEdge ------------------------------------------------------------------

VkSharedPtr<VkGeCurve3d> VkBrEdge::getCurve() const {
  const VkBrEdgeRec& e = solid().edges[m_index];
  if (!e.curve) {
    return VkSharedPtr<VkGeCurve3d>(
        new VkGeLineSeg3d(solid().vertices[e.start].point, solid().vertices[e.end].point));
  }
  return VkSharedPtr<VkGeCurve3d>(e.curve->copy());
}

double VkBrEdge::length() const {
  const VkBrEdgeRec& e = solid().edges[m_index];
  // Measured from the end points, so no temporary segment is built as getCurve would do.
  if (!e.curve) return solid().vertices[e.start].point.distanceTo(solid().vertices[e.end].point);
  return e.curve->length();
}

int VkBrEdge::numUses() const {
  const VkBrEdgeRec& e = solid().edges[m_index];
  return (e.uses[0] >= 0 ? 1 : 0) + (e.uses[1] >= 0 ? 1 : 0);
}

// --- VkBrLoop ------------------------------------------------------------------

bool VkBrLoop::isOuter() const {
  const VkBrLoopRec& l = solid().loops[m_index];
  // A face's loops are consecutive with the outer one first, so comparing with firstLoop is
  // enough.
  return solid().faces[l.face].firstLoop == m_index;
}

VkArray<VkBrLoopEdge> VkBrLoop::getEdges() const {
  VkArray<VkBrLoopEdge> edges(static_cast<unsigned>(numEdges()));
  for (int i = 0; i < numEdges(); ++i) edges.append(edgeAt(i));
  return edges;
}

VkArray<VkGePoint3d> VkBrLoop::getVertexPoints() const {
  VkArray<VkGePoint3d> points(static_cast<unsigned>(numEdges()));
  // Each use ends where the next starts, so taking only the start vertices lists every corner
  // once, without repeating the first at the end.
  for (int i = 0; i < numEdges(); ++i) points.append(edgeAt(i).startVertex().point());
  return points;
}

// --- VkBrFace ------------------------------------------------------------------

VkSharedPtr<VkGeSurface> VkBrFace::getSurface() const {
  return VkSharedPtr<VkGeSurface>(surface().copy());
}

VkGe::EntityId VkBrFace::surfaceType() const {
  return surface().type();
}

bool VkBrFace::isPlanar() const {
  return surface().isKindOf(VkGe::kPlanarEnt);
}

VkGeVector3d VkBrFace::normalAt(const VkGePoint2d& param) const {
  VkArray<VkGeVector3d> derivatives;
  VkGeVector3d normal;
  surface().evalPoint(param, 1, derivatives, normal);
  return isReversed() ? -normal : normal;
}

VkArray<VkBrLoop> VkBrFace::getLoops() const {
  VkArray<VkBrLoop> loops(static_cast<unsigned>(numLoops()));
  for (int i = 0; i < numLoops(); ++i) loops.append(loop(i));
  return loops;
}

namespace {

// True for a face without loops too; straightEdgedEnvelope refuses that case itself.
bool hasOnlyStraightEdges(const VkBrFace& face) {
  for (int l = 0; l < face.numLoops(); ++l) {
    const VkBrLoop loop = face.loop(l);
    for (int e = 0; e < loop.numEdges(); ++e) {
      if (!loop.edgeAt(e).edge().isStraight()) return false;
    }
  }
  return true;
}

// The envelope of a face bounded by straight edges on a surface that does not
// wrap round: its layout is the vertices' parameters, each hole shifted by
// nothing, so they are read straight from the vertices without the layout's
// lists (the extrusion search asks for the envelope of every cap).
VkResult straightEdgedEnvelope(const VkBrFace& face, const VkGeSurface& surface, VkGeExtents2d& envelope) {
  if (face.numLoops() == 0) return eDegenerateGeometry;
  VkGeExtents2d found;
  for (int l = 0; l < face.numLoops(); ++l) {
    const VkBrLoop loop = face.loop(l);
    // Fewer than three straight edges cannot enclose an area.
    if (loop.numEdges() < 3) return eDegenerateGeometry;
    // The layout moves a hole by (its middle less its middle): nothing, but
    // for the sign of a zero and a boundary that is not finite.
    VkGePoint2d shift(0.0, 0.0);
    if (l > 0) {
      VkGeExtents2d hole;
      for (int e = 0; e < loop.numEdges(); ++e)
        hole.addPoint(surface.paramOf(loop.edgeAt(e).startVertex().point()));
      const VkGePoint2d low = hole.minPoint(), high = hole.maxPoint();
      const double mid[2] = {0.5 * (low.x + high.x), 0.5 * (low.y + high.y)};
      // Zero for a finite middle, but NaN for an infinite or NaN one, which then spreads to every
      // parameter of this hole. Adding the zero also turns -0.0 into 0.0.
      shift = VkGePoint2d(mid[0] - mid[0], mid[1] - mid[1]);
    }
    for (int e = 0; e < loop.numEdges(); ++e) {
      VkGePoint2d uv = surface.paramOf(loop.edgeAt(e).startVertex().point());
      if (l > 0) uv = VkGePoint2d(uv.x + shift.x, uv.y + shift.y);
      found.addPoint(uv);
    }
  }
  // Written only on success, so a failure leaves the caller's envelope as it was.
  envelope = found;
  return eOk;
}

}  // namespace

VkResult VkBrFace::getEnvelope(VkGeExtents2d& envelope) const {
  const VkGeSurface& wrapped = surface();
  // Both conditions are needed: a curved edge can reach beyond its end vertices, and on a periodic
  // surface neighbouring vertices may get parameters a whole period apart.
  if (wrapped.periodInU() <= 0.0 && wrapped.periodInV() <= 0.0 && hasOnlyStraightEdges(*this))
    return straightEdgedEnvelope(*this, wrapped, envelope);
  VkBrFaceLayout layout;
  if (!vkBrLayOutFace(*this, VkBrSampling{}, layout)) return eDegenerateGeometry;
  envelope = VkGeExtents2d();
  for (const VkGePoint2d& uv : layout.uv) envelope.addPoint(uv);
  return eOk;
}
