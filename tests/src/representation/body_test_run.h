#pragma once
// A geometry run for the body tests: the "Body" and "Box" representation
// contexts registered, solids and meshes to build bodies of, and readers of
// the representations written.

#include <string>
#include <vector>

#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {

class BodyTestRun : public GeometryRun {
 public:
  explicit BodyTestRun(int fileVersion = 8, int levelOfDetail = 2);

  // Sets an option and resolves the run's context again.
  void setSolidModel(bool on);
  void setExportBoundBox(bool on);

  std::string identifier(const VkDAIObjectId& representation);
  std::string type(const VkDAIObjectId& representation);
  // The entity names of the representation's items, in order.
  std::vector<std::string> itemEntities(const VkDAIObjectId& representation);
};

PlacedNode placed(VkHvGNode* node, const VkGeMatrix3d& transform = VkGeMatrix3d());
// A closed tetrahedron that is no prism, as a solid and as a poly mesh.
VkHvGeometryPtr tetrahedronSolid();
VkSmartPtr<VkHvGPolyMesh> tetrahedronMesh(const VkHvObjectId& material = VkHvObjectId::kNull);
// One triangle in the plane z = 0: an open mesh.
VkSmartPtr<VkHvGPolyMesh> triangleMesh(const VkHvObjectId& material = VkHvObjectId::kNull);

}  // namespace WQ_IFCEXPORT::testing
