#pragma once
// A B-rep: a solid (or an open shell) of faces, reached through handles (see
// vk_br_topology.h). A VkBrBrep is a value that shares its storage: copies are
// cheap and the storage is never changed after VkBrBrepBuilder made it. A
// default VkBrBrep is null and has no faces.

#include "br/vk_br_topology.h"

class VkBrBrep {
 public:
  VkBrBrep() = default;
  explicit VkBrBrep(const VkSmartPtr<VkBrSolid>& solid) : m_solid(solid) {}

  bool isNull() const { return m_solid.isNull(); }

  int numFaces() const;
  int numEdges() const;
  int numVertices() const;
  VkBrFace face(int i) const;
  VkBrEdge edge(int i) const;
  VkBrVertex vertex(int i) const;
  VkArray<VkBrFace> getFaces() const;

  // Every edge is used by two faces (a watertight solid).
  bool isClosed() const;
  // The enclosed volume of a closed solid (eNotApplicable for an open shell
  // or a null B-rep, eDegenerateGeometry when a face cannot be measured).
  VkResult getVolume(double& volume) const;
  // The summed area of the faces.
  VkResult getSurfaceArea(double& area) const;
  // The tight box of the faces; invalid for a null B-rep.
  VkGeExtents3d getExtents() const;
  // A new B-rep moved by m (which may mirror, turn and scale uniformly);
  // throws VkError(eNotApplicable) when a curve or surface cannot follow m.
  VkBrBrep transformedBy(const VkGeMatrix3d& m) const;

  bool operator==(const VkBrBrep& other) const { return m_solid.get() == other.m_solid.get(); }

 private:
  VkSmartPtr<VkBrSolid> m_solid;
};
