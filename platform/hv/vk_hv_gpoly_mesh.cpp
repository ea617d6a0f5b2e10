/*
 * Points go in and come out as doubles, while the float variants keep them as one flat x, y, z
 * run, less an offset that is the origin for the plain variant. A mesh holds its topology by the
 * common base, which has no point access, so the box code first finds the concrete storage by
 * casting.
 */
#include "hv/vk_hv_gpoly_mesh.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvFloatFacetedTopology, VkHvFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvOffsetFloatFacetedTopology, VkHvFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvDoubleFacetedTopology, VkHvFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology0, VkHvFloatFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology1, VkHvFloatFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology2, VkHvOffsetFloatFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology3, VkHvOffsetFloatFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology4, VkHvDoubleFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvFacetedTopology5, VkHvDoubleFacetedTopology);
VK_RX_DEFINE_MEMBERS(VkHvGPolyMesh, VkHvGNode);

namespace {
void packFloats(const VkArray<VkGePoint3d>& points, const VkGePoint3d& offset, std::vector<float>& xyz) {
  xyz.clear();
  for (const VkGePoint3d& p : points) {
    // The subtraction is done in double, before narrowing. Near 1000000 floats lie 0.0625 apart,
    // so 1000000.03 would become 1000000; relative to an offset of 1000000 the 0.03 survives.
    xyz.push_back(static_cast<float>(p.x - offset.x));
    xyz.push_back(static_cast<float>(p.y - offset.y));
    xyz.push_back(static_cast<float>(p.z - offset.z));
  }
}

void unpackFloats(const std::vector<float>& xyz, const VkGePoint3d& offset, VkArray<VkGePoint3d>& points) {
  points.clear();
  // Testing i + 2 rather than size() - 2 avoids unsigned wrap-around on an empty run, and leaves
  // out an incomplete last triple.
  for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
    points.append(VkGePoint3d(offset.x + xyz[i], offset.y + xyz[i + 1], offset.z + xyz[i + 2]));
  }
}
}  // namespace

void VkHvFloatFacetedTopology::getPoints(VkArray<VkGePoint3d>& points) const {
  unpackFloats(m_xyz, VkGePoint3d::kOrigin, points);
}

void VkHvFloatFacetedTopology::setPoints(const VkArray<VkGePoint3d>& points) {
  packFloats(points, VkGePoint3d::kOrigin, m_xyz);
}

void VkHvOffsetFloatFacetedTopology::getPoints(VkArray<VkGePoint3d>& points) const {
  unpackFloats(m_xyz, m_offset, points);
}

void VkHvOffsetFloatFacetedTopology::setPoints(const VkArray<VkGePoint3d>& points) {
  // The offset must be set before packing, since getPoints adds the same value back. An empty list
  // has no first point to read, so it resets the offset to the origin.
  m_offset = points.isEmpty() ? VkGePoint3d::kOrigin : points[0];
  packFloats(points, m_offset, m_xyz);
}

VkSmartPtr<VkHvGPolyMesh> VkHvGPolyMesh::create(const VkArray<VkGePoint3d>& points,
                                                const VkArray<VkArray<std::int32_t>>& facets,
                                                const VkHvObjectId& material) {
  auto topology = VkRxObjectImpl<VkHvFacetedTopology5>::createObject();
  topology->setPoints(points);
  topology->setFacets(facets);
  return VkRxObjectImpl<VkHvGPolyMesh>::createObject(topology.get(), material);
}

void VkHvGPolyMesh::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  VkArray<VkGePoint3d> points;
  // The three storage bases are siblings, so at most one cast succeeds and their order is free.
  // With no match, or no topology, points stays empty and the box is unchanged.
  if (const auto* d = dynamic_cast<const VkHvDoubleFacetedTopology*>(m_topology.get())) {
    d->getPoints(points);
  } else if (const auto* f = dynamic_cast<const VkHvFloatFacetedTopology*>(m_topology.get())) {
    f->getPoints(points);
  } else if (const auto* o = dynamic_cast<const VkHvOffsetFloatFacetedTopology*>(m_topology.get())) {
    o->getPoints(points);
  }
  // Placing each point, not a finished box, keeps the result tight under rotation. Facets are not
  // consulted, so points no facet uses count too.
  for (VkGePoint3d p : points) box.addPoint(p.transformBy(placement));
}
