#pragma once
// Poly meshes: points and facets (lists of point indices) kept in one of six
// storage variants of a faceted topology: single-precision, offset
// single-precision (points relative to an offset) or double-precision
// points, each with 16-bit or 32-bit facet indices. Every variant hands out
// its points as double-precision points.

#include <cstdint>
#include <vector>

#include "hv/vk_hv_gnode.h"

class VkHvFacetedTopology : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvFacetedTopology);
};

class VkHvFloatFacetedTopology : public VkHvFacetedTopology {
  VK_RX_DECLARE_MEMBERS(VkHvFloatFacetedTopology);

 public:
  void getPoints(VkArray<VkGePoint3d>& points) const;
  void setPoints(const VkArray<VkGePoint3d>& points);

 private:
  std::vector<float> m_xyz;
};

class VkHvOffsetFloatFacetedTopology : public VkHvFacetedTopology {
  VK_RX_DECLARE_MEMBERS(VkHvOffsetFloatFacetedTopology);

 public:
  void getPoints(VkArray<VkGePoint3d>& points) const;
  // Keeps the points relative to the first one.
  void setPoints(const VkArray<VkGePoint3d>& points);

 private:
  VkGePoint3d m_offset;
  std::vector<float> m_xyz;
};

class VkHvDoubleFacetedTopology : public VkHvFacetedTopology {
  VK_RX_DECLARE_MEMBERS(VkHvDoubleFacetedTopology);

 public:
  void getPoints(VkArray<VkGePoint3d>& points) const { points = m_points; }
  void setPoints(const VkArray<VkGePoint3d>& points) { m_points = points; }

 private:
  VkArray<VkGePoint3d> m_points;
};

// The facets of a topology variant, with indices of one width.
template <class Index>
class VkHvFacets {
 public:
  using FacetList = VkArray<VkArray<Index>>;
  void getFacets(FacetList& facets) const { facets = m_facets; }
  void setFacets(const FacetList& facets) { m_facets = facets; }

 private:
  FacetList m_facets;
};

#define VK_HV_DECLARE_TOPOLOGY(Name, Points, Index)      \
  class Name : public Points, public VkHvFacets<Index> { \
    VK_RX_DECLARE_MEMBERS(Name);                         \
  }

VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology0, VkHvFloatFacetedTopology, std::uint16_t);
VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology1, VkHvFloatFacetedTopology, std::int32_t);
VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology2, VkHvOffsetFloatFacetedTopology, std::uint16_t);
VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology3, VkHvOffsetFloatFacetedTopology, std::int32_t);
VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology4, VkHvDoubleFacetedTopology, std::uint16_t);
VK_HV_DECLARE_TOPOLOGY(VkHvFacetedTopology5, VkHvDoubleFacetedTopology, std::int32_t);

class VkHvGPolyMesh : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGPolyMesh);

 public:
  VkHvGPolyMesh(VkHvFacetedTopology* topology, const VkHvObjectId& material)
      : m_topology(topology), m_material(material) {}
  // A mesh of double-precision points and 32-bit facets.
  static VkSmartPtr<VkHvGPolyMesh> create(const VkArray<VkGePoint3d>& points,
                                          const VkArray<VkArray<std::int32_t>>& facets,
                                          const VkHvObjectId& material = VkHvObjectId::kNull);
  VkHvFacetedTopology* getFacetedTopology() const { return m_topology.get(); }
  // The material the mesh is drawn with; null when none was given.
  const VkHvObjectId& getMaterialID() const { return m_material; }
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 private:
  VkSmartPtr<VkHvFacetedTopology> m_topology;
  VkHvObjectId m_material;
};
