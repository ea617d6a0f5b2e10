#pragma once
// The curves a family instance's type draws in the plan view of the
// instance's level, in the symbol's own coordinates.

#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

// Arcs, lines, ellipses and splines as the flags select them (allKinds all
// four), from the symbol's geometry in the lowest-id plan view of the
// element's level; a filter node is entered one level deep. Empty, nothing
// opened, when no kind is selected; empty without level, plan view, symbol
// or symbol geometry. Tracking, view or symbol of the wrong class throws
// VkError_NotThatKindOfClass.
VkArray<VkSharedPtr<VkGeCurve3d>> collectPlanViewCurves(const VkHvElement& element, bool allKinds, bool arcs,
                                                        bool lines, bool ellipses, bool splines);

}  // namespace WQ_IFCEXPORT
