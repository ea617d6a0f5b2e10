#pragma once
// B-rep nodes over a solid of the B-rep library. VkHvGeometry is the solid
// node the geometry walk lists (a VkHvGBrep that can measure and mesh its
// faces). Faces, loops and edges are small handle nodes made on request, each
// keeping its B-rep alive (the handles themselves only borrow it):
// a face's loops form a chain (getFirstLoop, getNextLoop); a loop's edges
// form a ring that starts at getNext and ends where getNextInLoop gives the
// loop itself (isLoop). An edge borders two faces, side 0 and side 1; it
// runs forwards in the loop of side 0 unless it is flipped, and the other
// way in the loop of side 1.

#include "br/vk_br_brep.h"
#include "br/vk_br_triangulation_params.h"
#include "ge/vk_ge_extents2d.h"
#include "ge/vk_ge_mesh.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_surface.h"

class VkHvFace;
class VkHvGEdgeLoop;

class VkHvGEdgeBase : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGEdgeBase);

 public:
  // True for the loop that ends a ring of edges.
  virtual bool isLoop() const = 0;
};
using VkHvGEdgeBasePtr = VkSmartPtr<VkHvGEdgeBase>;

class VkHvGEdge : public VkHvGEdgeBase {
  VK_RX_DECLARE_MEMBERS(VkHvGEdge);

 public:
  explicit VkHvGEdge(const VkBrEdge& edge) : m_brep(edge.brep()), m_edge(edge) {}
  bool isLoop() const override { return false; }
  // 0 or 1 for the sides of the edge that the face is on; -1 when the edge
  // does not border the face.
  int getFaceIndex(const VkHvFace* face) const;
  // The face on a side; null when the edge has none there.
  VkSmartPtr<VkHvFace> getFacesItem(int side) const;
  // The edge has a face on that side (without making a node for it).
  bool hasFace(int side) const { return (side == 0 || side == 1) && !m_edge.use(side).isNull(); }
  // The edge runs against its curve in the loop of side 0.
  bool isFlipped() const;
  // The start (last false) or end (last true) point of the edge.
  VkGePoint3d getFirstAndLastEdgeGePnt(bool last) const;
  void getFirstAndLastEdgeGePnts(VkGePoint3d& first, VkGePoint3d& last) const;
  // Points strictly between the ends along a curved edge; none for a straight one.
  void getInteriorEdgeGePnts(VkArray<VkGePoint3d>& points) const { getInteriorEdgeGePnts(m_edge, points); }
  // The same for an edge reached through the B-rep's handles (no node).
  static void getInteriorEdgeGePnts(const VkBrEdge& edge, VkArray<VkGePoint3d>& points);
  // The next edge of the loop on that side, or the loop when the ring ends.
  VkHvGEdgeBasePtr getNextInLoop(int side) const;
  // A copy of the edge's curve, from its start to its end point.
  VkResult getGeCurve(VkSharedPtr<VkGeCurve3d>& curve, const VkGeTol& tol = VkGeContext::gTol) const;
  VkGe::EntityId getCurveType() const { return m_edge.curveType(); }
  const VkBrEdge& brEdge() const { return m_edge; }

 private:
  VkBrBrep m_brep;
  VkBrEdge m_edge;
};

class VkHvGEdgeLoop : public VkHvGEdgeBase {
  VK_RX_DECLARE_MEMBERS(VkHvGEdgeLoop);

 public:
  explicit VkHvGEdgeLoop(const VkBrLoop& loop) : m_brep(loop.brep()), m_loop(loop) {}
  bool isLoop() const override { return true; }
  VkSmartPtr<VkHvFace> getFace() const;
  // The loop's first edge (the loop itself for a loop without edges).
  VkHvGEdgeBasePtr getNext() const;
  // The face's next loop; null after the last.
  VkSmartPtr<VkHvGEdgeLoop> getNextLoop() const;
  // Loops of a solid's faces are closed.
  bool getOpen() const { return false; }
  const VkBrLoop& brLoop() const { return m_loop; }

 private:
  VkBrBrep m_brep;
  VkBrLoop m_loop;
};

class VkHvGFace : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGFace);

 public:
  explicit VkHvGFace(const VkBrFace& face, const VkHvObjectId& renderStyle = VkHvObjectId::kNull)
      : m_brep(face.brep()), m_face(face), m_renderStyle(renderStyle) {}
  // The outer loop; null for a face without loops.
  VkSmartPtr<VkHvGEdgeLoop> getFirstLoop() const;
  // The material the face is drawn with; null when none was given.
  const VkHvObjectId& getRenderStyleId() const { return m_renderStyle; }
  const VkBrFace& brFace() const { return m_face; }

 protected:
  VkBrBrep m_brep;
  VkBrFace m_face;
  VkHvObjectId m_renderStyle;
};

class VkHvFace : public VkHvGFace {
  VK_RX_DECLARE_MEMBERS(VkHvFace);

 public:
  using VkHvGFace::VkHvGFace;
  // Faces of solids are always active (drawn).
  bool isActive() const { return true; }
  bool isPlanar() const { return m_face.isPlanar(); }
  // The surface is turned about an axis (a cylinder, cone, sphere or torus).
  bool isRevolved() const;
  VkSmartPtr<VkHvSurface> getSurface() const { return VkHvSurface::create(m_face.getSurface()); }
  // The box of the face's boundary in the surface's (u, v).
  VkResult getEnvelope(VkGeExtents2d& envelope) const { return m_face.getEnvelope(envelope); }
};
using VkHvFacePtr = VkSmartPtr<VkHvFace>;

class VkHvGBrep : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGBrep);

 public:
  // The B-rep and the material its faces are drawn with (null for none).
  explicit VkHvGBrep(const VkBrBrep& brep, const VkHvObjectId& material = VkHvObjectId::kNull)
      : m_brep(brep), m_material(material) {}
  // The faces in the B-rep's order, drawn as the node is (its visibility
  // and graphics style).
  VkArray<VkHvFacePtr> getFaces() const;
  // The number of faces and the material one is drawn with (what its node's
  // getRenderStyleId gives), read without making face nodes.
  int numFaces() const { return m_brep.numFaces(); }
  const VkHvObjectId& getFaceMaterialId(int index) const;
  VkArray<VkSmartPtr<VkHvGEdge>> getEdges() const;
  const VkHvObjectId& getMaterialId() const { return m_material; }
  // Materials of single faces, in face order; a null entry (or a face past
  // the list) takes the node's material.
  void setFaceMaterials(const VkArray<VkHvObjectId>& materials) { m_faceMaterials = materials; }
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 protected:
  VkBrBrep m_brep;
  VkHvObjectId m_material;
  VkArray<VkHvObjectId> m_faceMaterials;
};

class VkHvGeometry : public VkHvGBrep {
  VK_RX_DECLARE_MEMBERS(VkHvGeometry);

 public:
  using VkHvGBrep::VkHvGBrep;
  // The enclosed volume; eNotApplicable for an open shell.
  VkResult computeVolume(double& volume) const { return m_brep.getVolume(volume); }
  VkResult computeAreaOfFace(const VkHvFace* face, double& area) const;
  // The same for the face at that index of getFaces.
  VkResult computeAreaOfFace(int index, double& area) const;
  // The tight box of the solid.
  VkGeExtents3d getBoundingBox() const { return m_brep.getExtents(); }
  // The triangles of one face, within a deflection or by parameters.
  VkResult getFaceMesh(const VkHvFace* face, double deflection, GeMesh::VkGeTrMesh& mesh) const;
  VkResult getFaceMesh(const VkHvFace* face, const wrTriangulationParams& params,
                       GeMesh::VkGeTrMesh& mesh) const;
  // The B-rep itself.
  void brep(VkBrBrep& brep) const { brep = m_brep; }
};
using VkHvGeometryPtr = VkSmartPtr<VkHvGeometry>;
