/*
 * Gathers the geometry of a curtain host's members into one product definition shape.
 * createCurtainHostBody walks the member ids and hands each opened member's geometry to
 * appendMemberItems, which adds B-reps to a shared item list. That list becomes the body
 * representation, the host's own geometry may add a box, and both go into the returned shape.
 */
#include "exporters/curtain_host_body.h"

#include <set>

#include "geometry/geometry_options.h"
#include "hv/vk_hv_element.h"
#include "ifc/category_state.h"
#include "ifc/creators_representation.h"
#include "ifc/creators_topology.h"
#include "materials/geometry_material_ids.h"
#include "representation/bounding_box_representation.h"
#include "representation/faceted_face_lists.h"
#include "representation/shape_representation.h"

namespace WQ_IFCEXPORT {

namespace {

// The member's solids and meshes as styled faceted B-reps, one per face list.
void appendMemberItems(VkDAI::Model& model, const VkHvElement& member, const VkHvGElementPtr& geometry,
                       VkArray<VkDAIObjectId>& items) {
  // The identity matrix leaves the member's geometry where its own coordinates put it.
  for (const PlacedNode& node :
       faceSetParts(PlacedNode{VkSmartPtr<VkHvGNode>(geometry.get()), VkGeMatrix3d()})) {
    const VkHvObjectId material = getGeometryMaterialId(node, &model, &member);
    for (const VkArray<VkDAIObjectId>& faces : createFaceSets(&model, node)) {
      // A closed shell needs at least one face, so an empty list is passed over.
      if (faces.isEmpty()) continue;
      const VkDAIObjectId brep =
          createStyledFacetedBrep(&model, false, createIfcClosedShell(&model, faces), material);
      if (!brep.isNull()) items.append(brep);
    }
  }
}

}  // namespace

VkDAIObjectId createCurtainHostBody(VkDAI::Model& model, const CurtainMemberIds& members,
                                    const VkHvElement& host) {
  const VkHvGeometryOptions options = makeGeometryOptions();
  std::set<VkHvObjectId> seen;
  VkArray<VkDAIObjectId> items;
  for (const VkHvObjectId& id : members) {
    // Member lists can repeat an id: 7, 9, 7 gives the items of 7 and 9 once each, not overlapping
    // copies.
    if (!seen.insert(id).second) continue;
    const VkSmartPtr<VkHvElement> member = id.openAs<VkHvElement>();
    if (!member) continue;
    if (const VkHvGElementPtr geometry = member->getGeometry(options))
      appendMemberItems(model, *member, geometry, items);
  }
  // No items means no representation, and the null result tells the caller to leave the host
  // without a shape.
  if (items.isEmpty()) return VkDAIObjectId();
  VkArray<VkDAIObjectId> representations{createBodyBrepRepresentation(
      &model, &host, host.getHeaderCategoryId(), findNamedInstance(L"Body"), items)};
  const VkHvGElementPtr own = host.getGeometry(options);
  const VkDAIObjectId box =
      createBoundingBoxRepresentation(&model, VkSmartPtr<VkHvGNode>(own.get()), VkGeMatrix3d());
  if (!box.isNull()) representations.append(box);
  return createIfcProductDefinitionShape(&model, VkString(), VkString(), representations);
}

}  // namespace WQ_IFCEXPORT
