/*
 * Makes the poly meshes and material elements that tests use as input, and reads back what was
 * written into an IFC model. The readers follow references by attribute: a face leads to its
 * bounds, a bound to its loop and the loop to its points. The distinct points of several faces are
 * gathered from those same per-face results.
 */
#include "src/representation/tessellation_fixtures.h"

#include "kernel/vk_rx_object_impl.h"

namespace WQ_IFCEXPORT::testing {

using namespace VkIfc;

VkSmartPtr<VkHvGPolyMesh> polyMesh(const VkArray<VkGePoint3d>& points,
                                   const VkArray<VkArray<std::int32_t>>& facets,
                                   const VkHvObjectId& material) {
  return VkHvGPolyMesh::create(points, facets, material);
}

VkSmartPtr<VkHvGPolyMesh> unreadablePolyMesh() {
  const auto topology = VkRxObjectImpl<VkHvFacetedTopology>::createObject();
  // The topology is created bare, without points or facets, instead of through
  // VkHvGPolyMesh::create.
  return VkRxObjectImpl<VkHvGPolyMesh>::createObject(topology.get(), VkHvObjectId());
}

VkHvObjectId addMaterial(HvTestModel& hv, const VkString& name, const VkHvCmColor& color, int transparency) {
  auto material = hv.add<VkHvMaterialElem>(name);
  material->material().setName(name);
  material->material().setColor(color);
  material->material().setTransparency(transparency);
  return material->objectId();
}

VkArray<FaceBound> faceBounds(const IfcTestModel& ifc, const VkDAIObjectId& face) {
  VkArray<FaceBound> bounds;
  for (const VkDAIObjectId& bound : ifc.refs(face, kBounds))
    bounds.append({ifc.entityName(bound), ifc.refs(ifc.ref(bound, kBound), kPolygon)});
  return bounds;
}

std::set<VkDAIObjectId> distinctPoints(const IfcTestModel& ifc, const VkArray<VkDAIObjectId>& faces) {
  // Points are told apart by id, not by coordinates: two quadrilaterals that refer to the same two
  // points along a common edge give 6 ids, not 8.
  std::set<VkDAIObjectId> points;
  for (const VkDAIObjectId& face : faces) {
    for (const FaceBound& bound : faceBounds(ifc, face))
      points.insert(bound.points.begin(), bound.points.end());
  }
  return points;
}

VkArray<VkArray<int>> intLists(const IfcTestModel& ifc, const VkDAIObjectId& id,
                               VkIfc::AttributeId attribute) {
  VkArray<VkArray<int>> values;
  ifc.attr(id, attribute).getValue(values);
  return values;
}

VkArray<int> intList(const IfcTestModel& ifc, const VkDAIObjectId& id, VkIfc::AttributeId attribute) {
  VkArray<int> values;
  ifc.attr(id, attribute).getValue(values);
  return values;
}

}  // namespace WQ_IFCEXPORT::testing
