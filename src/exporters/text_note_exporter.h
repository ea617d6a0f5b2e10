#pragma once
// Text notes as IfcAnnotation (or the product class their category maps
// them to): one IfcTextLiteralWithExtent in the "Annotation" plan context,
// placed where the note stands and as large as it is drawn at its view's
// scale, styled with the IfcTextStyle of its text type (one per type and
// run). The annotation takes the note's GlobalId.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_annotation.h"
#include "hv/vk_hv_annotation_types.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

// The text's BoxAlignment ("top-left", ..., "center"), and the factors that
// move the origin by the box's width and height when the note reads
// upside down (-1, 0 or 1; 0 for an alignment of another value).
VkString getTextBoxAlignment(const VkHvTextElement& text, double& horizontalFactor, double& verticalFactor);
// The style of the text type at a scale: its IfcTextStyle (before IFC4 an
// IfcPresentationStyleAssignment of it), made on the first call of a run
// and the same afterwards. A type without size takes 2.5 mm on the
// sheet; sizes are drawn at the scale given (the denominator).
VkDAIObjectId getTextStyle(VkDAI::Model& model, const VkHvTextElementAttributes& type, int scale);

}  // namespace WQ_IFCEXPORT
