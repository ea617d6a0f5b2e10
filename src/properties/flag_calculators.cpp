// The calculators of yes/no and text properties: concealment, extension to
// the structure above, finish, fire rating, whether an element is external
// and whether it is load bearing. None converts units.
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/parameter_getters.h"
#include "properties/calculator_inputs.h"
#include "properties/calculator_sources.h"
#include "properties/external_element.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

using Result = std::optional<CalculatedValue>;
namespace BuiltIn = VkHv::BuiltInParameter;

// The structural categories whose elements always bear loads: columns, the
// framing category, beam systems and trusses.
constexpr long long kLoadBearingCategories[] = {-2001330, -2001320, -2001327, -2001336};
// The integer of the override name, else of the property name; none when
// neither exists.
Result overrideFlag(const CalculationRequest& request) {
  int value = 0;
  if (!request.element) return std::nullopt;
  const ElementWithTypeInUse element(*request.element, request.elementWithType);
  if (getParameterAsIntOrType(*element, request.overrideParameter, value) ||
      getParameterAsIntOrType(*element, request.propertyParameter, value))
    return value != 0;
  return std::nullopt;
}

}  // namespace

Result ConcealedCalculator::calculate(const CalculationRequest& request) const {
  return overrideFlag(request);
}

Result ExtendToStructureCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element || !request.element->isKindOf(VkHvVWall::desc())) return std::nullopt;
  int value = 0;
  if (request.element->getParam(BuiltIn::kWallStructuralSignificant, value) != eOk) return std::nullopt;
  return value != 0;
}

Result FinishCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const ElementWithTypeInUse withType(element, request.elementWithType);
  for (const ParameterName* name : {&request.overrideParameter, &request.propertyParameter}) {
    VkString text;
    if (!getParameterStringOrType(*withType, *name, text)) continue;
    if (!text.isEmpty()) return text;
    break;
  }
  // Only floors and ceilings are finished by the layers of their type.
  const auto finishLayerMaterialIds = getCalculatorSources().finishLayerMaterialIds;
  if (!finishLayerMaterialIds || !element.isKindOf(VkHvCeilingAndFloor::desc()) ||
      element.getTypeID().isNull())
    return std::nullopt;
  // Every name is followed by ";", the last one too: readers split on it.
  VkString finish;
  for (const VkHvObjectId& id : finishLayerMaterialIds(element)) {
    const VkHvElementPtr material = id.openAs<VkHvElement>();
    if (material && !material->getElementName().isEmpty()) finish += material->getElementName() + L";";
  }
  return finish.isEmpty() ? Result() : Result(finish);
}

Result FireRatingCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  static const ParameterName kCaption(L"Fire Rating");
  const ElementWithTypeInUse element(*request.element, request.elementWithType);
  for (const ParameterName* name : {&request.overrideParameter, &request.propertyParameter, &kCaption}) {
    VkString text;
    if (getParameterStringOrType(*element, *name, text)) return text.isEmpty() ? Result() : Result(text);
  }
  return std::nullopt;
}

Result IsExternalCalculator::calculate(const CalculationRequest& request) const {
  return request.element && isExternalElement(*request.element);
}

Result LoadBearingCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  if (element.isKindOf(VkHvVWall::desc()))
    return static_cast<const VkHvVWall&>(element).getWallStructuralUsage() == 1;
  const long long category = element.getHeaderCategoryId().getHandle();
  for (long long structural : kLoadBearingCategories)
    if (category == structural) return true;
  int value = 0;
  if (element.getParam(BuiltIn::kLoadBearing, value) == eOk) return value != 0;
  return overrideFlag(request);
}

}  // namespace WQ_IFCEXPORT
