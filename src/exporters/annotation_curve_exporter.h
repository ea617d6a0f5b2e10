#pragma once
// Model and detail lines as IfcAnnotation: the element's one curve in a curve
// set of the "Annotation" plan context, written in the coordinates of the
// line's sketch plane (which the annotation is placed by) and styled with
// the IfcCurveStyle of its graphics style: its line pattern as a curve
// font, its pen's width and its colour (one style per graphics style and
// run). The annotation takes the line's GlobalId.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_datum.h"
#include "hv/vk_hv_gstyle.h"

namespace WQ_IFCEXPORT {

// A model or detail line that is no line of another element's sketch, with
// a curve that is straight, an open bounded curve, or a whole circle or
// ellipse.
bool isExportableAnnotationCurve(const VkHvCurveElem& curve);
// The IfcCurveStyle of the graphics style, made on the first call of a run.
VkDAIObjectId getAnnotationCurveStyle(VkDAI::Model& model, const VkHvGStyleElem& style);

}  // namespace WQ_IFCEXPORT
