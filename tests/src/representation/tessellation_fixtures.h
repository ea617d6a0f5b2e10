#pragma once
// Small geometry and readers for the tests of face lists, styles and
// tessellated face sets: poly meshes built from points and facets, a
// material element with a colour, the points behind the faces that were
// written (the shapes themselves are in solid_shapes.h).

#include <set>
#include <string>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "hv/vk_hv_material.h"
#include "src/ifc/hv_test_model.h"
#include "src/ifc/ifc_test_model.h"
#include "src/representation/solid_shapes.h"

namespace WQ_IFCEXPORT::testing {

VkSmartPtr<VkHvGPolyMesh> polyMesh(const VkArray<VkGePoint3d>& points,
                                   const VkArray<VkArray<std::int32_t>>& facets,
                                   const VkHvObjectId& material = VkHvObjectId());
// A mesh whose storage is none of the readable variants.
VkSmartPtr<VkHvGPolyMesh> unreadablePolyMesh();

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

VkArray<VkArray<int>> intLists(const IfcTestModel& ifc, const VkDAIObjectId& id,
                               VkIfc::AttributeId attribute);
VkArray<int> intList(const IfcTestModel& ifc, const VkDAIObjectId& id, VkIfc::AttributeId attribute);

}  // namespace WQ_IFCEXPORT::testing
