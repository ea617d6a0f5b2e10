#pragma once
// The body representations the spatial elements ask for: the general body
// of an element, the swept-solid body of given items, the bounding box, and
// the surface-model body of a site surface.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "kernel/vk_array.h"
#include "module/element_geometry.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData;

// The choices of one body build: whether to try an extrusion, and the level
// of detail up to which the geometry counts as coarse.
struct BodyExportOptions {
  bool tryExtrusion = true;
  int coarseUpToLevelOfDetail = 0;
};

// The element's body shape (an IfcProductDefinitionShape) from its
// geometry; null when none is made.
VkDAIObjectId createProductDefinitionShapeWithPlacementFlag(VkDAI::Model* model, const VkHvElement& element,
                                                            const VkHvObjectId& category,
                                                            const ElementGeometry& geometry,
                                                            const BodyExportOptions& options,
                                                            IFCExtrusionCreationData* extrusionData,
                                                            bool adjustPlacement);
// The bounding-box representation of the geometry; null unless bounding
// boxes are exported.
VkDAIObjectId createBoundingBoxRepresentation(VkDAI::Model* model, const ElementGeometry& geometry,
                                              const VkGeMatrix3d& transform);
// The surface-model body of a site surface into the body representation
// (a new one when null); a new product shape when the body was new and
// something was built, else null.
VkDAIObjectId buildSurfaceShape(VkDAI::Model* model, const VkHvElement& element,
                                const ElementGeometry& geometry, bool withSecondRepresentation, bool surface,
                                VkDAIObjectId& body, VkDAIObjectId& secondRepresentation);
VkDAIObjectId createSurfaceShape(VkDAI::Model* model, const VkHvElement& element,
                                 const ElementGeometry& geometry, bool withSecondRepresentation,
                                 bool surface);

}  // namespace WQ_IFCEXPORT
