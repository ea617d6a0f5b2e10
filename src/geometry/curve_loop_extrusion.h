#pragma once
// IFC swept geometry of planar curve loops: extruded area solids of one
// profile or of a composite profile (several separate outer boundaries), and
// the surface of linear extrusion a surface-curve sweep runs on. Everything
// is written under the current transform stack: callers push the placement
// of the geometry first.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/extrusion_profile_data.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The extruded area solid of a found extrusion or an opening cut: one
// profile for one loop group (or, without a tree, all loops, outer loop
// first), a composite profile for several. An empty name becomes the
// element's type name when it has one (the caller's name changes). Null when
// nothing could be made.
VkDAIObjectId buildCompositeExtrusion(VkDAI::Model* model, const VkHvElement* element,
                                      const ExtrusionProfileData& profile, VkString& name);
// The loops (outer first) in the plane of matrix moved along direction;
// depth is measured across the plane, in export length units, and the
// written depth along direction is depth / |Z . direction|. Null when the
// depth is within 1e-10 of 0, there are no loops, the direction lies in the
// plane or no profile results.
VkDAIObjectId buildExtrusionFromCurveLoops(VkDAI::Model* model, const VkString& name,
                                           const CurveLoopArray& loops, const VkGeMatrix3d& matrix,
                                           const VkGeVector3d& direction, double depth);
// One extruded area solid of an IfcCompositeProfileDef: every group written
// in the plane of the first group whose plane is found; groups without a
// plane are left out; null when any profile fails or none is made.
VkDAIObjectId buildCompositeProfileExtrusion(VkDAI::Model* model, const VkHvElement* element,
                                             const VkArray<CurveLoopArray>& groups, VkString& name,
                                             const VkGeVector3d& direction, double depth);
// The curve extruded along the Z axis of matrix (both through the transform
// stack), from offset below the curve over depth (internal lengths, written
// in export units), so the curve lies on the surface; curveId receives the
// IFC curve written for it. Null when the curve cannot be written as a
// bounded curve (a whole circle or ellipse).
VkDAIObjectId buildSurfaceOfLinearExtrusion(VkDAI::Model* model, const VkGeCurve3d& curve,
                                            const VkGeMatrix3d& matrix, double depth, double offset,
                                            VkDAIObjectId& curveId);

}  // namespace WQ_IFCEXPORT
