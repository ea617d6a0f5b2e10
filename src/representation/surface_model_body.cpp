/*
 * Makes the items for one geometry node in the form the schema calls for, styles them by the
 * node's material and files them in a surface-model representation. The two item builders share a
 * contract: an empty list means that nothing usable was made. buildSurfaceModelBody therefore
 * needs a single check before it touches the caller's representation.
 */
#include "representation/surface_model_body.h"

#include "hv/vk_hv_element.h"
#include "ifc/category_state.h"
#include "ifc/creators_topology.h"
#include "materials/geometry_material_ids.h"
#include "representation/body_export_options.h"
#include "representation/faceted_face_lists.h"
#include "representation/shape_representation.h"
#include "representation/styled_items.h"
#include "representation/tessellated_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// From IFC4 on, a surface is a tessellated face set: the schema's views
// deprecate the face-based surface model for it. Only the first item is
// styled.
ItemList tessellatedItems(VkDAI::Model* model, const VkHvElement* element, const PlacedNode& node) {
  const ItemList items = createTessellatedBody(model, element, BodyExportOptions(false, 1), node, nullptr);
  // A null material is no error here, since assignStyledItem then falls back to the run's last
  // material.
  if (!items.isEmpty()) assignStyledItem(model, false, items[0], getGeometryMaterialId(node, model, element));
  return items;
}

// One connected face set per geometry with faces, all in one styled
// surface model.
ItemList surfaceModelItems(VkDAI::Model* model, const VkHvElement* element, const PlacedNode& node) {
  VkArray<VkDAIObjectId> faceSets;
  for (const FaceList& faces : createFaceSets(model, node)) {
    // Geometries without faces are left out: three geometries of which one is empty give two face
    // sets in the one surface model.
    if (!faces.isEmpty()) faceSets.append(createIfcConnectedFaceSet(model, faces));
  }
  if (faceSets.isEmpty()) return {};
  const VkDAIObjectId surfaceModel = createIfcFaceBasedSurfaceModel(model, faceSets);
  if (surfaceModel.isNull()) return {};
  assignStyledItem(model, false, surfaceModel, getGeometryMaterialId(node, model, element));
  return {surfaceModel};
}

}  // namespace

bool buildSurfaceModelBody(VkDAI::Model* model, const VkHvElement* element, const PlacedNode& node, bool flag,
                           VkDAIObjectId& representation) {
  if (!node.node) return false;
  const ItemList items = exportContext()->isBeforeIfc4() ? surfaceModelItems(model, element, node)
                                                         : tessellatedItems(model, element, node);
  if (items.isEmpty()) return false;
  // The element may be null; the category is then null as well.
  const VkHvObjectId category = element ? element->getHeaderCategoryId() : VkHvObjectId();
  // The incoming id is passed on so that an existing representation can be extended, and the
  // result replaces it. If the call returns null, the caller's id becomes null too.
  representation = createSurfaceModelRepresentation(model, element, category, findNamedInstance(L"Body"),
                                                    items, flag, representation);
  return !representation.isNull();
}

}  // namespace WQ_IFCEXPORT
