/*
 * Makes IFC property instances from typed values by picking the creator function that fits the
 * requested kind. createPropertyByKind is the central switch: the boolean helper goes through it,
 * and it passes a bounded value on to createBoundedPropertyFromValues as an array of one. Both
 * look unit names up through propertyUnit. The classification helper stands apart and makes two
 * linked instances. Nothing is kept between calls, but the export context and unit registry of the
 * current run decide units and schema, so a run must be active.
 */
#include "properties/property_by_kind.h"

#include "dai/vk_dai_values.h"
#include "ifc/creators_properties.h"
#include "ifc/creators_resources.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

// Both conditions are tested before the registry is asked, so an empty name is never looked up.
VkDAIObjectId propertyUnit(const VkAnsiString& unitName) {
  if (unitName.isEmpty() || exportContext()->isIfc4ReferenceView()) return VkDAIObjectId();
  return getUnitRegistry().findNamedUnit(unitName);
}

VkDAIObjectId createPropertyByKind(VkDAI::Model& model, const VkString& name, const VkRxValue& value,
                                   PropertyKind kind, const VkAnsiString& unitName) {
  switch (kind) {
    case PropertyKinds::kSingleValue:
      return createIfcPropertySingleValue(&model, name, VkString(), value, propertyUnit(unitName));
    case PropertyKinds::kEnumeratedValue:
      // The value becomes a list of one, and unitName is not used for this kind.
      return createIfcPropertyEnumeratedValue(&model, name, VkString(), VkArray<VkRxValue>{value},
                                              VkDAIObjectId());
    case PropertyKinds::kListValue:
      return createIfcPropertyListValue(&model, name, VkString(), VkArray<VkRxValue>{value},
                                        propertyUnit(unitName));
    case PropertyKinds::kBoundedValue:
      // With one value there are no bounds, so before IFC4 this kind ends as a single value.
      return createBoundedPropertyFromValues(model, name, VkArray<VkRxValue>{value}, unitName);
    default:
      throw VkError(eInvalidInput, VkString::formatted(L"Property %ls: kind %u is not made from one value",
                                                       name.c_str(), kind));
  }
}

VkDAIObjectId createBoundedPropertyFromValues(VkDAI::Model& model, const VkString& name,
                                              const VkArray<VkRxValue>& values,
                                              const VkAnsiString& unitName) {
  if (values.isEmpty()) {
    throw VkError(eInvalidInput,
                  VkString::formatted(L"Property %ls: a bounded value needs a set point", name.c_str()));
  }
  const VkDAIObjectId unit = propertyUnit(unitName);
  const VkRxValue& setPoint = values[0];
  // Missing tail positions become empty values: [20, 25] gives set point 20, upper bound 25 and no
  // lower bound.
  const VkRxValue upper = values.length() > 1 ? values[1] : VkRxValue();
  const VkRxValue lower = values.length() > 2 ? values[2] : VkRxValue();
  // IFC2X3 bounded values have no set point: a value without bounds is
  // written as the single value it is.
  if (exportContext()->isBeforeIfc4() && upper.isEmpty() && lower.isEmpty()) {
    return createIfcPropertySingleValue(&model, name, VkString(), setPoint, VkDAIObjectId());
  }
  // The array holds upper before lower, while the creator takes lower before upper; keep the swap
  // when editing either side.
  return createIfcPropertyBoundedValue(&model, name, VkString(), lower, upper, setPoint, unit);
}

VkDAIObjectId createBooleanValueProperty(VkDAI::Model& model, const VkString& name, bool value,
                                         PropertyKind kind) {
  return createPropertyByKind(model, name, VkDAI::TypedValue("IfcBoolean", value), kind, VkAnsiString());
}

VkDAIObjectId createClassificationReferenceProperty(VkDAI::Model& model, const VkString& name,
                                                    const VkString& text) {
  // The reference is made first because the property needs its id.
  const VkDAIObjectId reference =
      createIfcClassificationReference(&model, VkString(), text, VkString(), VkString(), VkDAIObjectId());
  return createIfcPropertyReferenceValue(&model, name, VkString(), VkString(), reference);
}

}  // namespace WQ_IFCEXPORT
