#pragma once
// Filled regions as IfcAnnotation, one per area of the region (an outer
// boundary with the holes in it): an IfcAnnotationFillArea of 2D boundary
// curves in the region's plane (indexed poly curves in the IFC4 Reference
// View), styled with the IfcFillAreaStyle of its fill pattern in its colour
// (a solid colour, or one hatching per grid of the pattern), made once per
// pattern and colour and run. Each area's annotation takes a GlobalId of the
// region's own, numbered by the area.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

// The IfcFillAreaStyle of the pattern (null: none known, the colour alone)
// in the colour.
VkDAIObjectId getFillAreaStyle(VkDAI::Model& model, const VkHvObjectId& pattern, const VkHvCmColor& colour);
// The StartOfNextHatchLine of hatch lines the deltas (export units) apart:
// an IfcVector, before IFC4 an IfcOneDirectionRepeatFactor of it.
VkDAIObjectId createHatchLineSpacing(VkDAI::Model& model, double along, double across);

}  // namespace WQ_IFCEXPORT
