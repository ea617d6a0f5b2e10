/*
 * Resolves enumeration types by name through the model's schema and gathers an element's root
 * attributes from the GUID, run state and naming helpers.
 */
#include "ifc/entity_factory.h"

#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAI::Enum createEnumValue(VkDAI::Model* model, const VkAnsiString& typeName) {
  const VkDAI::NamedType* type = model->underlyingSchema()->findType(typeName.view());
  if (!type) return VkDAI::Enum();
  const auto* defined = dynamic_cast<const VkDAI::DefinedType*>(type);
  if (!defined) throw VkError_NotThatKindOfClass(type->isA(), VkDAI::DefinedType::desc());
  // A defined type over something not constructed, such as a plain string, gives null here and so
  // an unbound value.
  const auto* constructed = dynamic_cast<const VkDAI::ConstructedType*>(defined->underlyingType());
  const VkDAI::EnumerationType* enumeration = constructed ? constructed->enumerationType() : nullptr;
  return enumeration ? VkDAI::Enum(enumeration) : VkDAI::Enum();
}

// A null element gets an empty name; description is left default-constructed.
IfcRootAttributes::IfcRootAttributes(const VkHvElement* element)
    : globalId(getElementGuid(element)),
      ownerHistory(getOwnerHistory()),
      name(getElementDescriptiveName(element)) {}

}  // namespace WQ_IFCEXPORT
