#pragma once
// The BIM material element that stands for a piece of geometry or for a
// whole element; every answer is the null id when nothing is found. Node
// classes are matched exactly: a nested geometry group (VkHvGElement), a
// B-rep (VkHvGeometry) and a poly mesh (VkHvGPolyMesh).

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The material of the node's own geometry: a poly mesh's material; for a
// B-rep the render style covering the largest total face area (totals within
// 1e-10 go to the smaller id), else the material of its graphics style; for
// a group the common material of its solids and meshes. Null otherwise.
VkHvObjectId getGeometryNodeMaterialId(const PlacedNode& node);

// The one material the solids and meshes share: the first mesh material
// (its own, else its graphics style's), else the material of the first
// solid that has faces; null when a mesh or faced solid names another one.
// Meshes and solids that name no material do not spoil it.
VkHvObjectId getCommonMaterialId(const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes);
// The common material under the name the representation layer calls it by.
inline VkHvObjectId getGeometryNodeMaterialId(const VkArray<PlacedSolid>& solids,
                                              const VkArray<PlacedMesh>& meshes) {
  return getCommonMaterialId(solids, meshes);
}

// The node's material; when it has none and an element is given, the
// element's material. The model is not read.
VkHvObjectId getGeometryMaterialId(const PlacedNode& node, VkDAI::Model* model, const VkHvElement* element);
// getGeometryMaterialId with the first element, then with the second.
VkHvObjectId getGeometryMaterialIdWithFallbacks(const PlacedNode& node, const VkHvElement* first,
                                                const VkHvElement* second);
// The common material; when there is none and an element is given, the
// element's material.
VkHvObjectId getSolidsAndMeshesMaterialId(const VkArray<PlacedSolid>& solids,
                                          const VkArray<PlacedMesh>& meshes, const VkHvElement* element);

// The element's own material: its "IfcSingleMaterialOverride"; else the
// material parameter its category keeps it in (on the element, else on its
// type); else, for the categories that take it from another element, that
// element's material. A chain of such elements that comes back to one
// already asked ends with the null id.
VkHvObjectId getElementMaterialId(const VkHvElement& element);

// The material ids of the material parameters of the preferred element (of
// the element when the preferred one has none), then the geometry's material
// (asked with the preferred element, then the element) when it is not among
// them already.
VkArray<VkHvObjectId> collectElementMaterialIds(const PlacedNode& node, const VkHvElement* element,
                                                const VkHvElement* preferred);

}  // namespace WQ_IFCEXPORT
