/*
 * Sets up a run for body tests, makes small shapes to feed the body builder and reads back what it
 * wrote. A test sets its options, builds a body, then asks for the type and items by
 * representation id.
 */
#include "src/representation/body_test_run.h"

#include "dai/vk_dai_model.h"
#include "ifc/category_state.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/representation/solid_shapes.h"

namespace WQ_IFCEXPORT::testing {

// Both names are registered for the one context.
BodyTestRun::BodyTestRun(int fileVersion, int levelOfDetail) : GeometryRun(fileVersion, levelOfDetail) {
  registerNamedInstance(ifc().context(), L"Body");
  registerNamedInstance(ifc().context(), L"Box");
}

// The field is set before resolve() runs; tests call this before building.
void BodyTestRun::setSolidModel(bool on) {
  options().m_SolidModel = on;
  resolve();
}

void BodyTestRun::setExportBoundBox(bool on) {
  options().m_ExportBoundBox = on;
  resolve();
}

std::string BodyTestRun::identifier(const VkDAIObjectId& representation) {
  return ifc().text(representation, VkIfc::kRepresentationIdentifier);
}

std::string BodyTestRun::type(const VkDAIObjectId& representation) {
  return ifc().text(representation, VkIfc::kRepresentationType);
}

// Follows the order of the items and keeps repeats, so two faceted solids give "IfcFacetedBrep"
// twice.
std::vector<std::string> BodyTestRun::itemEntities(const VkDAIObjectId& representation) {
  std::vector<std::string> names;
  for (const VkDAIObjectId& item : ifc().refs(representation, VkIfc::kItems)) names.push_back(entity(item));
  return names;
}

PlacedNode placed(VkHvGNode* node, const VkGeMatrix3d& transform) {
  return {VkSmartPtr<VkHvGNode>(node), transform};
}

VkHvGeometryPtr tetrahedronSolid() {
  VkArray<VkArray<VkArray<std::int32_t>>> faces;
  // Each facet becomes a face with a single loop, hence the extra nesting.
  for (const auto& face : tetrahedronFacets()) faces.append({face});
  return facetedSolid(tetrahedronPoints(), faces);
}

VkSmartPtr<VkHvGPolyMesh> tetrahedronMesh(const VkHvObjectId& material) {
  return VkHvGPolyMesh::create(tetrahedronPoints(), tetrahedronFacets(), material);
}

// One facet leaves its three edges without a second face, so the mesh is open.
VkSmartPtr<VkHvGPolyMesh> triangleMesh(const VkHvObjectId& material) {
  return VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, material);
}

}  // namespace WQ_IFCEXPORT::testing
