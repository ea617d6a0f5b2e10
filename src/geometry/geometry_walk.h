#pragma once
// Walks of an element's geometry tree: the visible solids and the poly
// meshes with the transforms that place them (entering instances of
// symbols), the one symbol instance a geometry shows, and the curve nodes.
// Filter groups are transparent: their children stand in their place,
// whatever their condition. Each call asks the database for the geometry of
// instances again, with the run's geometry options.
//
// Errors: an instance whose symbol opens as something other than an element,
// or whose geometry is no VkHvGElement, throws VkError_NotThatKindOfClass; a
// symbol that shows itself (instances nested more than 64 deep) throws a
// VkError naming it.

#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gcurve.h"

namespace WQ_IFCEXPORT {

// The symbol geometry an instance node shows, under fresh options of the
// run; null when the symbol does not open or has no geometry. nesting is how
// many symbols deep the instance stands (1 in an element's own geometry).
VkHvGElementPtr openInstanceGeometry(const VkHvGInstance& instance, int nesting);

// The nodes of the group in order, each filter group replaced by its own
// nodes (filters in filters too).
VkArray<VkHvGNodePtr> listGroupNodes(const VkHvGGroup& group);

// The solids with an active face of visibility 0 and all poly meshes under
// root, in walk order; instances add their symbol's geometry placed by
// root's transform times theirs. Groups standing directly in a group are not
// entered. Empty for a null root.
SolidsAndMeshes collectSolidsAndMeshes(const PlacedGroup& root);
// The same without entering instances: the geometry root draws itself.
SolidsAndMeshes collectOwnSolidsAndMeshes(const PlacedGroup& root);
// The walk of the element's geometry (identity placement); empty for no
// element, no geometry or geometry that is no group.
SolidsAndMeshes getElementSolidsAndMeshes(const VkSmartPtr<VkHvElement>& element);

// The only instance node of the geometry, when everything else in it is a
// solid whose volume can be computed; null otherwise.
VkSmartPtr<VkHvGInstance> findSingleGeometryInstance(const VkSmartPtr<VkHvGElement>& geometry);

// The curve nodes of the tree, entering nested groups and instances, in the
// coordinates they are stored in (no transform).
VkArray<VkHvGCurvePtr> collectCurveNodes(const PlacedGroup& root);

}  // namespace WQ_IFCEXPORT
