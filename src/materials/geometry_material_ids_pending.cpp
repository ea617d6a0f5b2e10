// Pending: subsystem 7 (materials and styles) provides the material lookups
// by category and parameter; until then the material of geometry is read from
// the geometry alone, and an element's own material is its material override.

#include <cmath>
#include <map>

#include "hv/vk_hv_gstyle.h"
#include "materials/geometry_material_ids.h"
#include "representation/material_lookups.h"
#include "selection/material_override.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kEqualArea = 1e-10;

VkHvObjectId styleMaterial(const VkHvGNode& node) {
  const VkSmartPtr<VkHvGStyleElem> style = node.getGStyleId().openAs<VkHvGStyleElem>();
  return style ? style->getGStyle()->getMaterialElemId() : VkHvObjectId();
}

// The render style covering the largest total face area (the smaller id of
// equal areas), else the graphics style's material.
VkHvObjectId solidMaterial(const VkHvGeometry& solid) {
  VkHvObjectId best = styleMaterial(solid);
  double bestArea = 0.0;
  std::map<VkHvObjectId, double> totals;
  for (const VkHvFacePtr& face : solid.getFaces()) {
    double area = 0.0;
    if (face->getRenderStyleId().isNull() || solid.computeAreaOfFace(face.get(), area) != eOk) continue;
    const double total = totals[face->getRenderStyleId()] += std::fabs(area);
    if (std::fabs(total - bestArea) <= kEqualArea) {
      if (face->getRenderStyleId() < best) best = face->getRenderStyleId();
    } else if (total > bestArea) {
      best = face->getRenderStyleId();
      bestArea = total;
    }
  }
  return best;
}

VkHvObjectId meshMaterial(const VkHvGPolyMesh& mesh) {
  return mesh.getMaterialID().isNull() ? styleMaterial(mesh) : mesh.getMaterialID();
}

}  // namespace

VkHvObjectId getGeometryMaterialId(const PlacedNode& node, VkDAI::Model*, const VkHvElement* element) {
  VkHvObjectId material;
  const VkRxClass* nodeClass = node.node ? node.node->isA() : nullptr;
  if (nodeClass == VkHvGeometry::desc()) {
    material = solidMaterial(*node.castToGeometry().node);
  } else if (nodeClass == VkHvGPolyMesh::desc()) {
    material = meshMaterial(*node.castToPolyMesh().node);
  } else if (nodeClass == VkHvGElement::desc()) {
    material = getGeometryContainerMaterialId(node.node);
  }
  if (material.isNull() && element) material = getElementMaterialId(*element);
  return material;
}

VkHvObjectId getGeometryNodeMaterialId(const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes) {
  for (const PlacedSolid& solid : solids) {
    const VkHvObjectId material = solidMaterial(*solid.node);
    if (!material.isNull()) return material;
  }
  for (const PlacedMesh& mesh : meshes) {
    const VkHvObjectId material = meshMaterial(*mesh.node);
    if (!material.isNull()) return material;
  }
  return VkHvObjectId();
}

VkHvObjectId getElementMaterialId(const VkHvElement& element) {
  return getMaterialOverride(element);
}

}  // namespace WQ_IFCEXPORT
