/*
 * Checks and unwraps the variants that option writes bring in, and wraps field values into new
 * variants for option reads.
 */
#include "run/option_kinds.h"

namespace WQ_IFCEXPORT::OptionKind {

const VkVariant& variantOf(const VkRxObject* value, const VkString& key) {
  if (!value) throw VkError(eInvalidArgument, L"Option " + key + L" needs a value");
  if (!value->isKindOf(VkRxVariant::desc())) vkThrowNotThatKindOfClass(value, VkRxVariant::desc());
  return static_cast<const VkRxVariant&>(*value);
}

VkRxObjectPtr makeVariant(const VkVariant& value) {
  VkSmartPtr<VkRxVariant> variant = VkRxVariant::createObject();
  // The cast selects the VkVariant part, so only the value is assigned.
  static_cast<VkVariant&>(*variant) = value;
  return variant;
}

}  // namespace WQ_IFCEXPORT::OptionKind
