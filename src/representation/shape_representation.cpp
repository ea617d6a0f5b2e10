#include "representation/shape_representation.h"

#include "ifc/creators_representation.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId makeShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                      const VkString& representationIdentifier,
                                      const VkString& representationType,
                                      const VkArray<VkDAIObjectId>& items) {
  return createIfcShapeRepresentation(model, contextOfItems, representationIdentifier, representationType,
                                      items);
}

}  // namespace WQ_IFCEXPORT
