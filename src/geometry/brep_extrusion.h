#pragma once
// Prisms found in B-rep solids: two parallel planar caps of equal area across
// a candidate direction, every other planar face along or across it, caps
// spanning the solid's box. The search runs in the solid's own coordinates
// (the node's transform is not applied). Candidate directions: the preferred
// direction of the options when it is not zero, then the axes the mask
// selects (0 and 4: Z; 1: X; 2: Y; 3: X, Y; 5: X, Z; 6: Y, Z; 7 and 15: X,
// Y, Z; any other mask: none).

#include "geometry/extrusion_profile_data.h"
#include "geometry/extrusion_search_options.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// One record per direction that works, in the order tried: kind 3, the
// direction, depth in export length units (the options' length scale), the
// lower cap's curve loops and their nesting tree. Several cap pairs of one
// direction and depth are merged into one record when the run's option
// CoplanarFacesToExtrusion is on; otherwise that direction gives nothing.
// Empty for a node that is no solid or has fewer than two planar faces. A
// face that reports itself planar without a plane surface throws
// VkError_NotThatKindOfClass.
VkArray<ExtrusionProfileData> findExtrusionInBrep(const ExtrusionSearchOptions& options,
                                                  const PlacedNode& node);
// Geometry made only of single faces never becomes an extrusion: always empty.
VkArray<ExtrusionProfileData> findExtrusionInFaces(const ExtrusionSearchOptions& options,
                                                   const VkArray<VkHvFacePtr>& faces);

// The candidate directions of a search, in the order they are tried.
VkArray<VkGeVector3d> extrusionSearchDirections(const ExtrusionSearchOptions& options);

}  // namespace WQ_IFCEXPORT
