// The calculators of storeys, spaces and references: the storey count of the
// run, the floor area of a gross-building area, space temperatures, the
// specific zones a space names, the reference text of any element and the
// storey a room's sets belong to.
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_spec_units.h"
#include "ifc/level_registry.h"
#include "ifc/parameter_getters.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

using Result = std::optional<CalculatedValue>;

// The real of the first of the two names that exists; false when neither does.
bool readFirst(const VkHvElement& element, const VkString& first, const VkString& second, double& value) {
  return getParameterAsDoubleOrType(&element, first, value) ||
         getParameterAsDoubleOrType(&element, second, value);
}

}  // namespace

Result NumberOfStoreysCalculator::calculate(const CalculationRequest&) const {
  return getLevelRegistry().getStoreyCount();
}

Result SpaceLevelAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, nullptr, VkHvSpecTypeId::kArea, value)) return value;
  if (!request.extrusion || !request.element || !request.element->isKindOf(VkHvRoomElem::desc()))
    return std::nullopt;
  const auto& room = static_cast<const VkHvRoomElem&>(*request.element);
  const VkSmartPtr<VkHvAreaMeasureElem> scheme = room.getAreaSpaceElemId().openAs<VkHvAreaMeasureElem>();
  // Only a gross building area covers the floor of its level; rentable and
  // other areas leave parts of it out.
  if (!scheme || scheme->getAreaSpaceType() != VkHv::AreaSpaceType::kGrossBuilding) return std::nullopt;
  return positiveValue(request.extrusion->getScaledArea());
}

Result SpaceTemperatureCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const VkString& override = request.overrideParameterName;
  const VkString& name = request.propertyName;
  double value = 0.0, maximum = 0.0, minimum = 0.0;
  // Temperatures are read in internal units and written in the export's.
  const auto exported = [](double internal) { return toExport(VkHvSpecTypeId::kHvacTemperature, internal); };
  if (readFirst(element, override, name, value)) return exported(value);
  if (!readFirst(element, override + L"Max", name + L"Max", maximum) ||
      !readFirst(element, override + L"Min", name + L"Min", minimum))
    return std::nullopt;
  return exported((maximum + minimum) * 0.5);
}

Result SpecificZoneCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  VkArray<VkString> zones;
  for (int step = 1;; ++step) {
    VkString text;
    if (!getParameterStringOrType(request.element, VkString::formatted(L"Project Specific Zone %d", step),
                                  text) ||
        text.isEmpty())
      break;
    zones.append(text);
  }
  return zones.isEmpty() ? Result() : Result(zones);
}

Result ReferenceCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const ElementWithTypeInUse withType(element, request.elementWithType);
  for (const ParameterName* name : {&request.overrideParameter, &request.propertyParameter}) {
    VkString text;
    if (getParameterStringOrType(*withType, *name, text) && !text.isEmpty()) return text;
  }
  // A type is referred to by its own sets.
  if (element.isA() == VkHvSymbol::desc()) return std::nullopt;
  const VkHvElement* type = request.fallbackElement;
  if (!type) return element.getElementName();
  const VkString& typeName = type->getElementName();
  if (!exportContext()->getNamingOptions().useFamTypeRef() && !typeName.isEmpty()) return typeName;
  if (typeName.isEmpty()) return type->getFamilyName();
  return type->getFamilyName() + L":" + typeName;
}

const SpaceLevelDescriptionCalculator* SpaceLevelDescriptionCalculator::getInstance() {
  static const SpaceLevelDescriptionCalculator instance;
  return &instance;
}

VkDAIObjectId SpaceLevelDescriptionCalculator::findRelatedObject(VkDAI::Model&,
                                                                 const VkHvElement& element) const {
  if (!element.isKindOf(VkHvRoomElem::desc())) return VkDAIObjectId();
  const VkLevelInfoPtr level =
      getLevelRegistry().findLevelInfo(static_cast<const VkHvRoomElem&>(element).getLevelId());
  return level ? level->getStoreyId() : VkDAIObjectId();
}

}  // namespace WQ_IFCEXPORT
