// Provided by the element selection (subsystem 4), which adds the category
// table and caches and the deferred element; until then the state holds the
// transform stack and the shared origins and directions only.

#include "ifc/transform_stack.h"
#include "selection/category_state.h"

namespace WQ_IFCEXPORT {

namespace {

struct SharedGeometry {
  VkDAIObjectId origin;
  VkDAIObjectId origin2D;
  VkArray<VkDAIObjectId> directions3D[2];  // negative, positive
  VkArray<VkDAIObjectId> directions2D[2];
};

SharedGeometry& shared() {
  static SharedGeometry s;
  return s;
}

}  // namespace

void resetCategoryState() {
  TransformStack::clear();
  shared() = SharedGeometry();
}

void setDeferredElement(const VkHvElement*, bool) {}
bool isDeferredElement(const VkHvElement*) {
  return false;
}
void setLastMaterialId(const VkHvObjectId&) {}

VkDAIObjectId getGlobalOrigin() {
  return shared().origin;
}
VkDAIObjectId getGlobalOrigin2D() {
  return shared().origin2D;
}
void setGlobalOrigin(const VkDAIObjectId& origin) {
  shared().origin = origin;
}
void setGlobalOrigin2D(const VkDAIObjectId& origin) {
  shared().origin2D = origin;
}
VkArray<VkDAIObjectId> getAxisDirections3D(bool positive) {
  return shared().directions3D[positive];
}
void setAxisDirections3D(bool positive, const VkArray<VkDAIObjectId>& directions) {
  shared().directions3D[positive] = directions;
}
VkArray<VkDAIObjectId> getAxisDirections2D(bool positive) {
  return shared().directions2D[positive];
}
void setAxisDirections2D(bool positive, const VkArray<VkDAIObjectId>& directions) {
  shared().directions2D[positive] = directions;
}

}  // namespace WQ_IFCEXPORT
