#pragma once
// Small geometry and readers for the tests of face lists, styles and
// tessellated face sets: poly meshes built from points and facets, a
// material element with a colour, the points behind the faces that were
// written, and the number of instances of an entity in the model.

#include <set>
#include <string>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "hv/vk_hv_material.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"

namespace WQ_IFCEXPORT::testing {

VkSmartPtr<VkHvGPolyMesh> polyMesh(const VkArray<VkGePoint3d>& points,
                                   const VkArray<VkArray<std::int32_t>>& facets,
                                   const VkHvObjectId& material = VkHvObjectId());
// A mesh whose storage is none of the readable variants.
VkSmartPtr<VkHvGPolyMesh> unreadablePolyMesh();
// Four triangles of the tetrahedron (0,0,0) (1,0,0) (0,1,0) (0,0,1), each
// counter-clockwise seen from outside.
VkArray<VkArray<std::int32_t>> tetrahedronFacets();
VkArray<VkGePoint3d> tetrahedronPoints();
// The six quadrilaterals of the unit cube, each counter-clockwise seen from
// outside.
VkArray<VkArray<std::int32_t>> cubeQuadFacets();
VkArray<VkGePoint3d> cubePoints();

VkHvObjectId addMaterial(HvTestModel& hv, const VkString& name, const VkHvCmColor& color,
                         int transparency = 0);

// The IfcCartesianPoint ids of an IfcFace's bounds, each bound's loop in
// order, with the entity of the bound.
struct FaceBound {
  std::string entity;
  VkArray<VkDAIObjectId> points;
};
VkArray<FaceBound> faceBounds(const IfcTestModel& ifc, const VkDAIObjectId& face);
// The distinct IfcCartesianPoint ids of all bounds of the faces.
std::set<VkDAIObjectId> distinctPoints(const IfcTestModel& ifc, const VkArray<VkDAIObjectId>& faces);

unsigned instancesOf(const IfcTestModel& ifc, const char* entity);
VkArray<VkArray<int>> intLists(const IfcTestModel& ifc, const VkDAIObjectId& id,
                               VkIfc::AttributeId attribute);
VkArray<int> intList(const IfcTestModel& ifc, const VkDAIObjectId& id, VkIfc::AttributeId attribute);

}  // namespace WQ_IFCEXPORT::testing
