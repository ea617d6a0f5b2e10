#pragma once
// Prisms found in B-rep solids: two parallel planar caps of equal area, every
// other planar face along the direction or parallel to the caps, every curved
// face a cylinder about the direction, caps spanning the solid's box. The
// search runs in the solid's own coordinates (the node's transform is not
// applied). Candidate directions: the preferred direction of the options
// (as a unit vector) when it is not zero, then the axes the mask selects (0
// and 4: Z; 1: X; 2: Y; 3: X, Y; 5: X, Z; 6: Y, Z; 7 and 15: X, Y, Z; any
// other mask: none), square to their caps. When none of them works and the
// mask leaves the search free (0, 7 or 15), the directions the solid's own
// side faces run along are tried: a prism turned in plan, and an oblique
// prism whose direction is not square to its caps.

#include "geometry/extrusion_profile_data.h"
#include "geometry/extrusion_search_options.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// One record per direction that works, in the order tried: kind 3, the
// direction, depth square to the caps in export length units (the options'
// length scale), the
// lower cap's curve loops and their nesting tree. Several cap pairs of one
// direction and depth are merged into one record when the run's option
// CoplanarFacesToExtrusion is on; otherwise that direction gives nothing.
// Empty for a node that is no solid or has fewer than two planar faces.
VkArray<ExtrusionProfileData> findExtrusionInBrep(const ExtrusionSearchOptions& options,
                                                  const PlacedNode& node);
// Geometry made only of single faces never becomes an extrusion: always empty.
VkArray<ExtrusionProfileData> findExtrusionInFaces(const ExtrusionSearchOptions& options,
                                                   const VkArray<VkHvFacePtr>& faces);

// The candidate directions of a search, in the order they are tried.
VkArray<VkGeVector3d> extrusionSearchDirections(const ExtrusionSearchOptions& options);

}  // namespace WQ_IFCEXPORT
