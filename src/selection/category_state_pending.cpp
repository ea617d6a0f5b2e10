// Provided by the element selection (subsystem 4); until then there is no
// category state beyond the transform stack, and no element is deferred.

#include "ifc/transform_stack.h"
#include "selection/category_state.h"

namespace WQ_IFCEXPORT {

void resetCategoryState() {
  TransformStack::clear();
}
void setDeferredElement(const VkHvElement*, bool) {}
bool isDeferredElement(const VkHvElement*) {
  return false;
}
void setLastMaterialId(const VkHvObjectId&) {}

}  // namespace WQ_IFCEXPORT
