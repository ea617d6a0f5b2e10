// The calculators of areas: a parameter that overrides the value first
// (set name "." property name, the property name, then the "IfcQty" name),
// then what the element's extrusion record, its built-in computed area or
// its exported entity tell. Values in export units.
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_spec_units.h"
#include "ifc/instance_checks.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace BuiltIn = VkHv::BuiltInParameter;
using Result = std::optional<CalculatedValue>;

// The override parameter, else the extrusion record's profile area.
Result overrideOrProfileArea(const CalculationRequest& request, const ParameterName& thirdName) {
  // The override comes back ready for return, with no conversion here. Without an override or a
  // record there is no value.
  double value = 0.0;
  if (readPositiveOverride(request, &thirdName, S::kArea, value)) return value;
  return request.extrusion ? positiveValue(request.extrusion->getScaledArea()) : std::nullopt;
}

// The element's computed area (on it or its type) when it is exported as a
// curtain wall, whose panels the extrusion record does not describe.
Result curtainWallArea(const CalculationRequest& request) {
  // The exported entity decides, not the element's category. The parameter is read after that test
  // and is in internal units, hence the conversion.
  double value = 0.0;
  if (!request.element || !isInstanceKindOf(exportedInstanceOf(*request.element), VkIfc::kIfcCurtainWall) ||
      !readBuiltInOrType(*request.element, BuiltIn::kHostAreaComputed, value))
    return std::nullopt;
  return positiveValue(toExport(S::kArea, value));
}

// The extrusion's side: outer perimeter times length, as an area.
double extrusionSideArea(const IFCExtrusionCreationData& extrusion) {
  // Both lengths go back to internal units before the product, because the export units of length
  // and area are set apart from each other. With millimetres and square metres, 2000 by 3000
  // multiplied directly would give 6000000 instead of 6.
  const double length = toInternal(S::kLength, extrusion.getScaledLength());
  const double perimeter = toInternal(S::kLength, extrusion.getScaledOuterPerimeter());
  // Zero stands for no side area, and callers turn it into no value.
  if (length <= kCalculatorTolerance || perimeter <= kCalculatorTolerance) return 0.0;
  return toExport(S::kArea, perimeter * length);
}

}  // namespace

Result AreaCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  // Tested ahead of the override, so a door or window with both sizes does not look at its
  // override parameter. If either size is missing, it goes on like other elements. A height of 2
  // and a width of 0.9 give 1.8, converted as an area.
  double height = 0.0, width = 0.0;
  // A door or window's area is its opening, height by width.
  if ((isInCategory(element, ElementCategory::kDoors) || isInCategory(element, ElementCategory::kWindows)) &&
      readBuiltInOrType(element, BuiltIn::kFamilyHeight, height) &&
      readBuiltInOrType(element, BuiltIn::kFamilyWidth, width))
    return toExport(S::kArea, height * width);
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyArea");
  if (readOverrideParameter(request, &kThirdName, value)) {
    value = toExport(S::kArea, value);
    // Both signs count here, unlike in the calculators that ask for a positive override: -2.5 is
    // returned, while a value near zero passes on to the extrusion record.
    if (value > kCalculatorTolerance || value < -kCalculatorTolerance) return value;
  }
  if (!request.extrusion) return std::nullopt;
  const double area = request.extrusion->getScaledArea();
  return area > kCalculatorTolerance || area < -kCalculatorTolerance ? Result(area) : std::nullopt;
}

Result CrossSectionAreaCalculator::calculate(const CalculationRequest& request) const {
  static const ParameterName kThirdName(L"IfcQtyCrossSectionArea");
  const Result area = overrideOrProfileArea(request, kThirdName);
  // Also keeps a null element away from the parameter read below.
  if (area || !request.element) return area;
  double computed = 0.0;
  // Read from the element alone, without the look at its type that curtainWallArea takes.
  if (request.element->getParam(BuiltIn::kHostAreaComputed, computed) != eOk) return std::nullopt;
  return positiveValue(toExport(S::kArea, computed));
}

Result GrossAreaCalculator::calculate(const CalculationRequest& request) const {
  static const ParameterName kThirdName(L"IfcQtyGrossArea");
  // Here too the profile area stands in when there is no override.
  return overrideOrProfileArea(request, kThirdName);
}

Result GrossCrossSectionAreaCalculator::calculate(const CalculationRequest& request) const {
  static const ParameterName kThirdName(L"IfcQtyGrossCrossSectionArea");
  return overrideOrProfileArea(request, kThirdName);
}

Result NetCrossSectionAreaCalculator::calculate(const CalculationRequest& request) const {
  static const ParameterName kThirdName(L"IfcQtyNetCrossSectionArea");
  // Falls back on the same profile area as the gross cross section, so the two differ through
  // their override parameters.
  return overrideOrProfileArea(request, kThirdName);
}

Result GrossSideAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyGrossSideArea");
  if (readPositiveOverride(request, &kThirdName, S::kArea, value)) return value;
  // Comes before the extrusion record, so that a curtain wall with a computed area is not given
  // the profile area of its record.
  if (const Result curtain = curtainWallArea(request)) return curtain;
  return request.extrusion ? positiveValue(request.extrusion->getScaledArea()) : std::nullopt;
}

Result NetSideAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyNetSideArea");
  if (readPositiveOverride(request, &kThirdName, S::kArea, value)) return value;
  // There is no fallback to the extrusion record, so an element that is not a curtain wall has a
  // value just when it has an override.
  return curtainWallArea(request);
}

Result GrossSurfaceAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyGrossSurfaceArea");
  if (readPositiveOverride(request, &kThirdName, S::kArea, value)) return value;
  if (!request.extrusion) return std::nullopt;
  const double side = extrusionSideArea(*request.extrusion);
  // Adds the two end faces to the side: a side of 6 and a profile of 0.5 give 7. Without a side
  // there is no value, even if the profile has an area.
  return side > kCalculatorTolerance ? Result(side + 2.0 * request.extrusion->getScaledArea()) : std::nullopt;
}

Result OuterSurfaceAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyOuterSurfaceArea");
  if (readPositiveOverride(request, &kThirdName, S::kArea, value)) return value;
  // The side without the end faces, so 6 where the gross surface is 7.
  return request.extrusion ? positiveValue(extrusionSideArea(*request.extrusion)) : std::nullopt;
}

Result ProjectedAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  // The null stands for the missing third name: the two property names are tried, and nothing is
  // computed in their place.
  if (readPositiveOverride(request, nullptr, S::kArea, value)) return value;
  return std::nullopt;
}

}  // namespace WQ_IFCEXPORT
