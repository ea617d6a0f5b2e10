#pragma once
// The colour that tessellated face sets carry inside the tessellation: an
// IfcColourRgbList of one colour and an IfcIndexedColourMap that points
// every face of a set at it.

#include <cstdint>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_material.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// One IfcColourRgbList holding the colour's red, green and blue bytes / 255.
VkDAIObjectId createColourRgbListFromColor(VkDAI::Model* model, const VkHvCmColor& color);

// The colour list of the node's material (of its geometry, else of the
// element, which may be null) and its opacity (from the material's
// transparency in percent); for a material id that opens to nothing, the
// element's category colour. Null, the opacity untouched, without a material
// or colour. A material id that opens to something that is no material
// throws VkError_NotThatKindOfClass.
VkDAIObjectId createGeometryColourList(VkDAI::Model* model, const VkHvElement* element,
                                       const PlacedNode& node, double& opacity);

// Maps all faceCount faces of the face set to the list's one colour (index
// 1); nothing without a face set, a colour list or a face.
void attachIndexedColourMap(VkDAI::Model* model, const VkDAIObjectId& faceSet, std::uint32_t faceCount,
                            const VkDAIObjectId& colourList, double opacity);

}  // namespace WQ_IFCEXPORT
