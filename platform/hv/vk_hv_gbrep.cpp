/*
 * Walks and measures a solid through small nodes made anew on request for its faces, loops and
 * edges. Two nodes can stand for the same face, so comparisons go through the B-rep handles and
 * not the node pointers. A ring walk enters through the loop's getNext and steps with
 * getNextInLoop on one side until a loop node comes back. Area and mesh calls first check the face
 * they are given against the solid.
 */
#include "hv/vk_hv_gbrep.h"

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvGEdgeBase, VkHvGNode);
VK_RX_DEFINE_MEMBERS(VkHvGEdge, VkHvGEdgeBase);
VK_RX_DEFINE_MEMBERS(VkHvGEdgeLoop, VkHvGEdgeBase);
VK_RX_DEFINE_MEMBERS(VkHvGFace, VkHvGNode);
VK_RX_DEFINE_MEMBERS(VkHvFace, VkHvGFace);
VK_RX_DEFINE_MEMBERS(VkHvGBrep, VkHvGNode);
VK_RX_DEFINE_MEMBERS(VkHvGeometry, VkHvGBrep);

namespace {
// A null handle becomes a null node, so callers can pass an edge side that has no face.
VkHvFacePtr faceNode(const VkBrFace& face) {
  return face.isNull() ? VkHvFacePtr() : VkRxObjectImpl<VkHvFace>::createObject(face);
}

// How many points an interior sampling of a curved edge takes.
constexpr int kCurvedEdgeSamples = 17;
}  // namespace

int VkHvGEdge::getFaceIndex(const VkHvFace* face) const {
  if (!face) return -1;
  // Side 0 is tried first, so an edge with the same face on both sides gives 0.
  for (int side = 0; side < 2; ++side) {
    if (m_edge.face(side) == face->brFace()) return side;
  }
  return -1;
}

VkHvFacePtr VkHvGEdge::getFacesItem(int side) const {
  return side == 0 || side == 1 ? faceNode(m_edge.face(side)) : VkHvFacePtr();
}

bool VkHvGEdge::isFlipped() const {
  const VkBrLoopEdge use = m_edge.use(0);
  // An edge without a use on side 0 counts as not flipped.
  return !use.isNull() && use.isReversed();
}

VkGePoint3d VkHvGEdge::getFirstAndLastEdgeGePnt(bool last) const {
  return (last ? m_edge.endVertex() : m_edge.startVertex()).point();
}

void VkHvGEdge::getFirstAndLastEdgeGePnts(VkGePoint3d& first, VkGePoint3d& last) const {
  first = getFirstAndLastEdgeGePnt(false);
  last = getFirstAndLastEdgeGePnt(true);
}

void VkHvGEdge::getInteriorEdgeGePnts(const VkBrEdge& edge, VkArray<VkGePoint3d>& points) {
  // Cleared before the straight test, so a straight edge leaves an empty list and not the caller's
  // old points.
  points.clear();
  if (edge.isStraight()) return;
  VkArray<VkGePoint3d> samples;
  edge.getCurve()->getSamplePoints(kCurvedEdgeSamples, samples);
  // Leaves out both ends: of 17 samples, indices 1 to 15 are kept. Writing the test as i + 1 <
  // size avoids the unsigned wrap that size - 1 would have on an empty list.
  for (unsigned int i = 1; i + 1 < samples.size(); ++i) points.append(samples[i]);
}

VkHvGEdgeBasePtr VkHvGEdge::getNextInLoop(int side) const {
  if (side != 0 && side != 1) return nullptr;
  const VkBrLoopEdge use = m_edge.use(side);
  if (use.isNull()) return nullptr;
  const VkBrLoopEdge next = use.next();
  // The use after the last one is the loop's first again, and that marks the end of the ring. With
  // edges A, B, C the step from C gives the loop node; without this test a walk would go round for
  // ever.
  if (next == use.loop().firstEdge())
    return VkRxObjectImpl<VkHvGEdgeLoop, VkHvGEdgeBase>::createObject(use.loop());
  return VkRxObjectImpl<VkHvGEdge, VkHvGEdgeBase>::createObject(next.edge());
}

VkResult VkHvGEdge::getGeCurve(VkSharedPtr<VkGeCurve3d>& curve, const VkGeTol&) const {
  // The edge's curve is a new object already: the caller may keep it.
  curve = m_edge.getCurve();
  return curve ? eOk : eNullObjectPointer;
}

VkHvFacePtr VkHvGEdgeLoop::getFace() const {
  return faceNode(m_loop.face());
}

VkHvGEdgeBasePtr VkHvGEdgeLoop::getNext() const {
  // Returning the loop itself lets a walk that tests isLoop end before its first edge. The cast is
  // needed because the smart pointer holds a non-const node.
  if (m_loop.numEdges() == 0) return VkHvGEdgeBasePtr(const_cast<VkHvGEdgeLoop*>(this));
  return VkRxObjectImpl<VkHvGEdge, VkHvGEdgeBase>::createObject(m_loop.firstEdge().edge());
}

VkSmartPtr<VkHvGEdgeLoop> VkHvGEdgeLoop::getNextLoop() const {
  const VkBrFace face = m_loop.face();
  // A loop node keeps no index, so its place is found by comparing handles. With three loops, i
  // takes 0 and 1, and the last loop falls through to null.
  for (int i = 0; i + 1 < face.numLoops(); ++i) {
    if (face.loop(i) == m_loop) return VkRxObjectImpl<VkHvGEdgeLoop>::createObject(face.loop(i + 1));
  }
  return nullptr;
}

VkSmartPtr<VkHvGEdgeLoop> VkHvGFace::getFirstLoop() const {
  return m_face.numLoops() > 0 ? VkRxObjectImpl<VkHvGEdgeLoop>::createObject(m_face.loop(0)) : nullptr;
}

bool VkHvFace::isRevolved() const {
  switch (m_face.surfaceType()) {
    case VkGe::kCylinder:
    case VkGe::kCone:
    case VkGe::kSphere:
    case VkGe::kTorus:
      return true;
    default:
      return false;
  }
}

VkArray<VkHvFacePtr> VkHvGBrep::getFaces() const {
  VkArray<VkHvFacePtr> faces(static_cast<unsigned int>(m_brep.numFaces()));
  for (int i = 0; i < m_brep.numFaces(); ++i) {
    VkHvFacePtr face = VkRxObjectImpl<VkHvFace>::createObject(m_brep.face(i), getFaceMaterialId(i));
    face->info() = *getGInfo();
    faces.append(face);
  }
  return faces;
}

const VkHvObjectId& VkHvGBrep::getFaceMaterialId(int index) const {
  // The cast turns a negative index into a huge unsigned one, so a single comparison sends both -1
  // and an index past the list to the node's material.
  const auto at = static_cast<unsigned>(index);
  return at < m_faceMaterials.size() && !m_faceMaterials[at].isNull() ? m_faceMaterials[at] : m_material;
}

VkArray<VkSmartPtr<VkHvGEdge>> VkHvGBrep::getEdges() const {
  VkArray<VkSmartPtr<VkHvGEdge>> edges(static_cast<unsigned int>(m_brep.numEdges()));
  for (int i = 0; i < m_brep.numEdges(); ++i)
    edges.append(VkRxObjectImpl<VkHvGEdge>::createObject(m_brep.edge(i)));
  return edges;
}

void VkHvGBrep::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  if (m_brep.isNull()) return;
  // The solid is moved before its box is taken, because boxing an already turned box could give a
  // larger result. An identity placement skips the transformed copy.
  box.addExt(placement.isEqualTo(VkGeMatrix3d::kIdentity) ? m_brep.getExtents()
                                                          : m_brep.transformedBy(placement).getExtents());
}

namespace {
// The face must be one of this solid's.
void requireOwnFace(const VkBrBrep& brep, const VkHvFace* face) {
  // The null test must come first, since the comparison dereferences the face.
  if (!face || face->brFace().brep() != brep) {
    throw VkError(eInvalidArgument, L"The face is not a face of this solid");
  }
}
}  // namespace

VkResult VkHvGeometry::computeAreaOfFace(const VkHvFace* face, double& area) const {
  // Set before the check, so the caller's variable holds 0 even when the call throws.
  area = 0.0;
  requireOwnFace(m_brep, face);
  return face->brFace().getArea(area);
}

VkResult VkHvGeometry::computeAreaOfFace(int index, double& area) const {
  area = 0.0;
  if (index < 0 || index >= m_brep.numFaces()) throw VkError(eInvalidArgument, L"No face at that index");
  return m_brep.face(index).getArea(area);
}

VkResult VkHvGeometry::getFaceMesh(const VkHvFace* face, double deflection, GeMesh::VkGeTrMesh& mesh) const {
  requireOwnFace(m_brep, face);
  return face->brFace().getMesh(deflection, mesh);
}

VkResult VkHvGeometry::getFaceMesh(const VkHvFace* face, const wrTriangulationParams& params,
                                   GeMesh::VkGeTrMesh& mesh) const {
  requireOwnFace(m_brep, face);
  return face->brFace().getMesh(params, mesh);
}
