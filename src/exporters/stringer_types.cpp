/*
 * Finds or creates the member type of a stringer, using the registry of exported elements as its
 * memory.
 */
#include "exporters/stringer_types.h"

#include "ifc/creators_types.h"
#include "ifc/element_instance_registry.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId getOrCreateStringerType(VkDAI::Model& model, const VkHvElement& support) {
  const VkRxObjectPtr object = support.getTypeID().openObject();
  if (!object) return VkDAIObjectId();
  if (!object->isKindOf(VkHvElement::desc()))
    throw VkError_NotThatKindOfClass(object->isA(), VkHvElement::desc());
  const auto& typeElement = static_cast<const VkHvElement&>(*object);
  ElementInstanceRegistry& registry = getExportedElementRegistry();
  // Looked up before anything is created, so supports of one type share one instance.
  const VkDAIObjectId known = registry.find(typeElement.objectId());
  if (!known.isNull()) return known;
  const VkDAIObjectId type = createIfcMemberType(&model, &typeElement, {}, {}, "STRINGER");
  // Without this entry the next support of the same type would create a second member type.
  registry.set(typeElement.objectId(), type, nullptr);
  return type;
}

}  // namespace WQ_IFCEXPORT
