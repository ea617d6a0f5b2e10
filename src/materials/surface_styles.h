#pragma once
// The appearance of materials in the IFC model: one IfcSurfaceStyle with one
// IfcSurfaceStyleRendering per material element, made on first use and
// registered in the run's surface-style registry; and the colour of an
// element's category, which tessellated bodies carry in their colour maps.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The material's IfcSurfaceStyle (named after the material, both sides), made
// on the first call and handed out again while it is a live instance. Null
// when the id opens to no object or the material has no colour (its items
// then carry no style); an id that names no material element
// throws VkError_NotThatKindOfClass.
VkDAIObjectId exportSurfaceStyle(VkDAI::Model* model, const VkHvObjectId& material);

// The colour of the element's category: the colour of its projection style's
// material, with the opacity from the material's transparency, else the
// style's own colour (black taken as grey) at opacity 1; an undefined colour
// becomes grey; without a style, no colour.
VkHvCmColor getCategoryColor(const VkHvElement& element, double& opacity);
// Grey (127, 127, 127) for no colour, else the colour.
VkHvCmColor colorOrGrey(const VkHvCmColor& color);

}  // namespace WQ_IFCEXPORT
