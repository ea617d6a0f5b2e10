#pragma once
// A node of an element's geometry with the matrix that places it in the
// element's coordinates, and the two lists the geometry walk fills: the
// visible B-rep solids and the poly meshes.

#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

template <class Node>
struct PlacedGeometryNode {
  VkSmartPtr<Node> node;
  VkGeMatrix3d transform;

  // The same record for another node class: a null node stays null, a node
  // of another class throws VkError_NotThatKindOfClass.
  template <class Other>
  PlacedGeometryNode<Other> cast() const {
    return {VkSmartPtr<Other>(node), transform};
  }
  PlacedGeometryNode<VkHvGeometry> castToGeometry() const { return cast<VkHvGeometry>(); }
  PlacedGeometryNode<VkHvGPolyMesh> castToPolyMesh() const { return cast<VkHvGPolyMesh>(); }
  PlacedGeometryNode<VkHvGNode> asNode() const { return {VkSmartPtr<VkHvGNode>(node.get()), transform}; }

  // The same node object, matrices equal within the global tolerance.
  template <class Other>
  bool operator==(const PlacedGeometryNode<Other>& other) const {
    return static_cast<const VkHvGNode*>(node.get()) == static_cast<const VkHvGNode*>(other.node.get()) &&
           transform == other.transform;
  }
};

using PlacedNode = PlacedGeometryNode<VkHvGNode>;
using PlacedGroup = PlacedGeometryNode<VkHvGElement>;
using PlacedSolid = PlacedGeometryNode<VkHvGeometry>;
using PlacedMesh = PlacedGeometryNode<VkHvGPolyMesh>;

class SolidsAndMeshes {
 public:
  VkArray<PlacedSolid>& solids() { return m_solids; }
  const VkArray<PlacedSolid>& solids() const { return m_solids; }
  VkArray<PlacedMesh>& meshes() { return m_meshes; }
  const VkArray<PlacedMesh>& meshes() const { return m_meshes; }
  unsigned solidCount() const { return m_solids.size(); }
  unsigned meshCount() const { return m_meshes.size(); }
  // The record is copied first, so it may be an entry of the list.
  void appendSolid(const PlacedSolid& solid) { m_solids.append(PlacedSolid(solid)); }
  void appendMesh(const PlacedMesh& mesh) { m_meshes.append(PlacedMesh(mesh)); }

 private:
  VkArray<PlacedSolid> m_solids;
  VkArray<PlacedMesh> m_meshes;
};

}  // namespace WQ_IFCEXPORT
