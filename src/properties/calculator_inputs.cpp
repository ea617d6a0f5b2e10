/*
 * Gathers the reads and checks that calculators share. An overriding parameter is looked up by
 * existence first, under up to three names; only then is its value tested and converted to export
 * units. The remaining functions read built-in parameters, find the exported instance, compare
 * categories and scale between internal and export units.
 */
#include "properties/calculator_inputs.h"

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "ifc/element_instance_registry.h"
#include "ifc/instance_checks.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_getters.h"
#include "ifc/unit_registry.h"
#include "properties/property_calculator.h"

namespace WQ_IFCEXPORT {

namespace {

// What the caller read of the name already, else a read of it now.
bool readUnlessKnown(const ElementWithType& element, const ParameterName& name,
                     const RealParameterRead* known, double& value) {
  // A null note means the name has not been read yet; a note that says not found stands for a
  // finished read and suppresses another.
  if (!known) return getParameterAsDoubleOrType(element, name, value) != nullptr;
  value = known->value;
  return known->found;
}

}  // namespace

bool readOverrideParameter(const CalculationRequest& request, const ParameterName* thirdName, double& value) {
  value = 0.0;
  if (!request.element) return false;
  const ElementWithTypeInUse element(*request.element, request.elementWithType);
  // The first parameter that exists wins, even with an unusable value. An override of 0 ends the
  // search here, so readPositiveOverride returns false although the property name might carry 5.
  if (readUnlessKnown(*element, request.overrideParameter, request.overrideParameterRead, value)) return true;
  if (readUnlessKnown(*element, request.propertyParameter, request.propertyParameterRead, value)) return true;
  return thirdName && getParameterAsDoubleOrType(*element, *thirdName, value);
}

bool readPositiveOverride(const CalculationRequest& request, const ParameterName* thirdName,
                          const VkHvTypeId& spec, double& value) {
  // The tolerance applies to the internal value, before conversion. On false, value may still hold
  // the rejected number, so callers should use it only on true.
  if (!readOverrideParameter(request, thirdName, value) || value <= kCalculatorTolerance) return false;
  value = toExport(spec, value);
  return true;
}

bool readBuiltInOrType(const VkHvElement& element, VkHv::BuiltInParameter::Enum parameter, double& value) {
  value = 0.0;
  const VkHvDatabase* database = element.getDatabase();
  if (!database) return false;
  const VkHvObjectId id = database->getObjectId(parameter, false);
  // The id is tested first, so that no read is tried with a null one.
  return !id.isNull() && getParameterDoubleByIdOrType(&element, id, value) == eOk;
}

VkDAIObjectId exportedInstanceOf(const VkHvElement& element) {
  return getExportedElementRegistry().find(element.objectId());
}

bool isInCategory(const VkHvElement& element, ElementCategory category) {
  // Built-in categories have fixed negative ids, which the values of ElementCategory repeat; the
  // handle can therefore be compared without opening the category.
  return element.getHeaderCategoryId().getHandle() == static_cast<long long>(category);
}

bool isDoorOrWindow(const VkHvElement& element, const VkDAIObjectId& instance) {
  // Either sign is enough: a door exported as another class, or not exported yet, is still
  // recognised by its category.
  return isInstanceKindOfAny(instance, {VkIfc::kIfcDoor, VkIfc::kIfcWindow}) ||
         isInCategory(element, ElementCategory::kDoors) || isInCategory(element, ElementCategory::kWindows);
}

double toExport(const VkHvTypeId& spec, double value) {
  return getUnitRegistry().scaleByUnit(spec, value);
}

double toInternal(const VkHvTypeId& spec, double value) {
  return getUnitRegistry().unscaleByUnit(spec, value);
}

}  // namespace WQ_IFCEXPORT
