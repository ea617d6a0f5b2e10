/*
 * Holds one record of shared ids in the export state and reads and writes it through free
 * functions, so that all callers in a run reuse the same instances. Most fields are stored from
 * outside and read back as copies, null or empty before that. The identity operator and the curve
 * font are instead created at the first request and cached. The operator takes the global origin
 * as it stands then, so the origin has to be stored earlier.
 */
#include "ifc/category_state.h"

#include <map>

#include "hv/vk_hv_element.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_presentation.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

struct RunWideIds {
  VkArray<VkDAIObjectId> directions2D[2];  // negative, positive
  VkDAIObjectId origin2D;
  VkArray<VkDAIObjectId> directions3D[2];
  VkDAIObjectId origin;
  std::map<VkString, VkDAIObjectId> namedInstances;
  VkDAIObjectId annotationContext;
  VkHvObjectId lastMaterial;
  VkDAIObjectId continuousCurveFont;
  VkDAIObjectId identityTransformOperator;
  // Holding a reference keeps the object alive, so its address cannot pass to another element
  // while isDeferredElement compares addresses.
  VkHvElementPtr deferredElement;
};

RunWideIds& ids() {
  return exportStateItem<RunWideIds>();
}

VkHvElementPtr& deferredElement() {
  return ids().deferredElement;
}

}  // namespace

void setDeferredElement(const VkHvElement* element, bool deferred) {
  // With deferred false, whatever is held is released, even if it is a different element. The cast
  // only suits the pointer type; the element is not changed here.
  VkHvElement* held = deferred ? const_cast<VkHvElement*>(element) : nullptr;
  if (deferredElement().get() != held) deferredElement() = held;
}

bool isDeferredElement(const VkHvElement* element) {
  // Without the null test, a null element would match when nothing is held.
  return element && deferredElement().get() == element;
}

VkHvObjectId getLastMaterialId() {
  return ids().lastMaterial;
}
void setLastMaterialId(const VkHvObjectId& materialId) {
  ids().lastMaterial = materialId;
}

VkDAIObjectId getGlobalOrigin() {
  return ids().origin;
}
VkDAIObjectId getGlobalOrigin2D() {
  return ids().origin2D;
}
void setGlobalOrigin(const VkDAIObjectId& origin) {
  ids().origin = origin;
}
void setGlobalOrigin2D(const VkDAIObjectId& origin) {
  ids().origin2D = origin;
}
VkArray<VkDAIObjectId> getAxisDirections3D(bool positive) {
  // The bool is the index: false reads slot 0, the negative directions, and true slot 1, the
  // positive ones.
  return ids().directions3D[positive];
}
void setAxisDirections3D(bool positive, const VkArray<VkDAIObjectId>& directions) {
  ids().directions3D[positive] = directions;
}
VkArray<VkDAIObjectId> getAxisDirections2D(bool positive) {
  return ids().directions2D[positive];
}
void setAxisDirections2D(bool positive, const VkArray<VkDAIObjectId>& directions) {
  ids().directions2D[positive] = directions;
}

VkDAIObjectId getAnnotationContext() {
  return ids().annotationContext;
}
void setAnnotationContext(const VkDAIObjectId& context) {
  ids().annotationContext = context;
}

void registerNamedInstance(const VkDAIObjectId& instance, const VkString& name) {
  ids().namedInstances.emplace(name, instance);
}

VkDAIObjectId findNamedInstance(const VkString& name) {
  const auto& named = ids().namedInstances;
  const auto found = named.find(name);
  return found == named.end() ? VkDAIObjectId() : found->second;
}

VkDAIObjectId getIdentityTransformOperator(VkDAI::Model& model) {
  // A reference to the stored id, so that the assignment below fills the cache. The model counts
  // only when the id is still null; later calls return the same id whatever model they pass.
  VkDAIObjectId& identity = ids().identityTransformOperator;
  if (identity.isNull()) {
    // Axes left out stand for the coordinate axes; with scale 1.0 and the origin at zero the
    // operator changes nothing.
    identity = createIfcCartesianTransformationOperator3D(&model, {}, {}, getGlobalOrigin(), 1.0, {});
  }
  return identity;
}

VkDAIObjectId getContinuousCurveFont(VkDAI::Model& model) {
  VkDAIObjectId& font = ids().continuousCurveFont;
  // If creation gives a null id, the next call tries again.
  if (font.isNull()) font = createIfcDraughtingPreDefinedCurveFont(&model, L"continuous");
  return font;
}

}  // namespace WQ_IFCEXPORT
