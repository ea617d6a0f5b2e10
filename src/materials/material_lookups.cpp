/*
 * Answers two questions for the material search: whether a category belongs to one of four fixed
 * lists, and which material a geometry group carries. The list tests compare the bare handle,
 * while the geometry lookup first gathers solids and meshes and then asks them for a material.
 */
#include "materials/material_lookups.h"

#include <algorithm>
#include <initializer_list>

#include "geometry/geometry_walk.h"
#include "materials/geometry_material_ids.h"

namespace WQ_IFCEXPORT {

namespace {

bool isIn(const VkHvObjectId& categoryId, std::initializer_list<VkHvHandle> handles) {
  return std::find(handles.begin(), handles.end(), categoryId.getHandle()) != handles.end();
}

}  // namespace

// The lists are not disjoint: -2008123 and -2008124 are also in list C and -2008122 is also in
// list D, so a match here does not rule out those lists.
bool isCategoryInListA(const VkHvObjectId& categoryId) {
  return isIn(categoryId,
              {-2009000, -2009016, -2001390, -2001391, -2001392, -2000269, -2008122, -2008123, -2008124});
}

bool isCategoryInListB(const VkHvObjectId& categoryId) {
  return isIn(categoryId, {-2009662, -2009664, -2001263, -2000038, -2000032, -2000035, -2009039, -2009041,
                           -2009038, -2009037, -2009044, -2001330, -2001300, -2001320, -2000011});
}

bool isCategoryInListC(const VkHvObjectId& categoryId) {
  return isIn(categoryId, {-2008016, -2008000, -2008010, -2008123, -2008124, -2008013, -2008020, -2008160});
}

bool isCategoryInListD(const VkHvObjectId& categoryId) {
  return isIn(categoryId,
              {-2000983, -2008050, -2008044, -2008161, -2001160, -2008055, -2008049, -2008122, -2008099});
}

VkHvObjectId getGeometryContainerMaterialId(const VkHvGNodePtr& geometry, const VkHvGeometryOptions*) {
  const SolidsAndMeshes found =
      collectSolidsAndMeshes(PlacedGroup{VkSmartPtr<VkHvGElement>(geometry), VkGeMatrix3d()});
  return getGeometryNodeMaterialId(found.solids(), found.meshes());
}

}  // namespace WQ_IFCEXPORT
