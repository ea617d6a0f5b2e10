#include "structure/typed_occurrences.h"

#include <array>
#include <iterator>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_enum.h"
#include "ifc/instance_checks.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

// The enumerations a type object and its occurrences share. A type's
// PredefinedType other than NOTDEFINED is the occurrence's kind whatever the
// occurrence says; an operation or partitioning of the occurrence's own
// (a mirrored door's swing) stays, and only one that adds nothing goes.
struct KindAttribute {
  AttributeId attribute;
  bool typeOverrides;
};
constexpr KindAttribute kKindAttributes[] = {
    {kPredefinedType, true}, {kOperationType, false}, {kPartitioningType, false}};

// The enumeration's literal; empty when the attribute is unset or absent.
VkAnsiString literalOf(const VkIfcInstance& instance, AttributeId attribute) {
  const VkRxValue value = instance.getAttr(attribute);
  const auto* literal = value.as<VkDAI::Enum>();
  return literal ? literal->getTextValue() : VkAnsiString();
}

bool mayBeUnset(const VkIfcInstance& instance, AttributeId attribute) {
  const VkDAI::Entity& entity = *instance.getInstanceType();
  const int position = entity.findAttribute(attribute);
  return position >= 0 && entity.attribute(static_cast<unsigned>(position)).isOptional();
}

}  // namespace

void leaveTypeGivenKindsUnset(const VkDAIObjectId& type, const VkArray<VkDAIObjectId>& occurrences) {
  // IFC2X3 readers take an occurrence's kind from the occurrence.
  if (exportContext()->isBeforeIfc4()) return;
  const VkIfcInstancePtr typeObject = openInstance(type);
  if (!typeObject) return;
  std::array<VkAnsiString, std::size(kKindAttributes)> given;
  bool anyGiven = false;
  for (std::size_t k = 0; k < given.size(); ++k) {
    given[k] = literalOf(*typeObject, kKindAttributes[k].attribute);
    anyGiven = anyGiven || !given[k].isEmpty();
  }
  if (!anyGiven) return;
  // Each occurrence is opened once for all its kind attributes: a type may
  // have thousands of occurrences.
  for (const VkDAIObjectId& id : occurrences) {
    const VkIfcInstancePtr occurrence = openInstance(id);
    if (!occurrence) continue;
    for (std::size_t k = 0; k < given.size(); ++k) {
      const auto& [attribute, typeOverrides] = kKindAttributes[k];
      if (given[k].isEmpty() || !mayBeUnset(*occurrence, attribute)) continue;
      const VkAnsiString own = literalOf(*occurrence, attribute);
      const bool addsNothing = own == given[k] || own == "NOTDEFINED";
      const bool overridden = typeOverrides && given[k] != "NOTDEFINED";
      if (!own.isEmpty() && (addsNothing || overridden)) occurrence->putAttr(attribute, VkRxValue());
    }
  }
}

}  // namespace WQ_IFCEXPORT
