// Pending: provided by subsystem 6 (body representations and tessellation);
// until then only the swept-solid representation of items that are built
// already is made.
#include "representation/body_representations.h"

#include "representation/shape_representation.h"

namespace WQ_IFCEXPORT {

// Reads none of its arguments, which is why they are unnamed: the model gets no entity and the
// caller receives a null id that it has to accept.
VkDAIObjectId createProductDefinitionShapeWithPlacementFlag(VkDAI::Model*, const VkHvElement&,
                                                            const VkHvObjectId&, const ElementGeometry&,
                                                            const BodyExportOptions&,
                                                            IFCExtrusionCreationData*, bool) {
  return VkDAIObjectId();
}

// This overload takes the element's geometry; the one taking a graphics node is a separate
// function that does measure. Here the answer is null whatever the matrix.
VkDAIObjectId createBoundingBoxRepresentation(VkDAI::Model*, const ElementGeometry&, const VkGeMatrix3d&) {
  return VkDAIObjectId();
}

// The two output ids are not written, so they keep whatever the caller put in them.
VkDAIObjectId buildSurfaceShape(VkDAI::Model*, const VkHvElement&, const ElementGeometry&, bool, bool,
                                VkDAIObjectId&, VkDAIObjectId&) {
  return VkDAIObjectId();
}

VkDAIObjectId createSurfaceShape(VkDAI::Model* model, const VkHvElement& element,
                                 const ElementGeometry& geometry, bool withSecondRepresentation,
                                 bool surface) {
  // Receive the two output ids and are dropped on return; only the returned id reaches the caller.
  VkDAIObjectId body, second;
  return buildSurfaceShape(model, element, geometry, withSecondRepresentation, surface, body, second);
}

}  // namespace WQ_IFCEXPORT
