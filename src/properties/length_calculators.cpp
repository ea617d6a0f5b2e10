// The calculators of lengths: a parameter that overrides the value first
// (for a stair run, its base lines first), then the door and window sizes,
// the extents of curtain walls, the element's own length and the extrusion
// record, whose height, length and width mean different sides of
// a slab and of other elements. Values in export units.
#include "ge/vk_ge_extents3d.h"
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_stairs.h"
#include "ifc/instance_checks.h"
#include "properties/calculator_inputs.h"
#include "properties/calculator_sources.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace BuiltIn = VkHv::BuiltInParameter;
using Result = std::optional<CalculatedValue>;

// A positive built-in length of the element or its type.
Result builtInLength(const VkHvElement& element, BuiltIn::Enum parameter) {
  double value = 0.0;
  if (!readBuiltInOrType(element, parameter, value) || value <= kCalculatorTolerance) return std::nullopt;
  return toExport(S::kLength, value);
}

Result boxHeight(const VkHvElement& element) {
  const VkGeExtents3d box = element.getBBox();
  const VkGePoint3d low = box.minPoint(), high = box.maxPoint();
  if (high.x < low.x || high.y < low.y || high.z < low.z) return std::nullopt;
  return positiveValue(toExport(S::kLength, high.z - low.z));
}

}  // namespace

Result DepthCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyDepth");
  if (readPositiveOverride(request, &kThirdName, S::kLength, value)) return value;
  if (!request.extrusion || !request.element) return std::nullopt;
  const VkDAIObjectId instance = exportedInstanceOf(*request.element);
  if (instance.isNull()) return std::nullopt;
  // A slab's thickness runs along its extrusion; other elements stand on it.
  return positiveValue(isInstanceKindOf(instance, VkIfc::kIfcSlab) ? request.extrusion->getScaledLength()
                                                                   : request.extrusion->getScaledHeight());
}

Result DiameterCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyDiameter");
  if (readPositiveOverride(request, &kThirdName, S::kLength, value)) return value;
  return std::nullopt;
}

Result HeightCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const VkDAIObjectId instance = exportedInstanceOf(element);
  if (!instance.isNull()) {
    if (isDoorOrWindow(element, instance)) {
      if (const Result height = builtInLength(element, BuiltIn::kFamilyHeight)) return height;
    } else if (isInstanceKindOf(instance, VkIfc::kIfcCurtainWall)) {
      if (const Result height = boxHeight(element)) return height;
    }
  }
  double value = 0.0;
  if (readPositiveOverride(request, nullptr, S::kLength, value)) return value;
  return request.extrusion ? positiveValue(request.extrusion->getScaledHeight()) : std::nullopt;
}

Result LengthCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyLength");
  const bool overridden = readPositiveOverride(request, &kThirdName, S::kLength, value);
  // A stair run is as long as its base lines, whatever a parameter says;
  // the parameter stands in only for a run without them.
  const auto baseLineLength = getCalculatorSources().runBaseLineLength;
  if (request.element && request.element->isA() == VkHvStairsRun::desc()) {
    if (baseLineLength) {
      if (const Result length = positiveValue(toExport(S::kLength, baseLineLength(*request.element))))
        return length;
    }
    return overridden ? Result(value) : std::nullopt;
  }
  if (overridden) return value;
  if (!request.element) return std::nullopt;
  if (!request.extrusion) {
    double own = 0.0;
    if (request.element->getParam(BuiltIn::kCurveElementLength, own) != eOk) return std::nullopt;
    return positiveValue(toExport(S::kLength, own));
  }
  const VkDAIObjectId instance = exportedInstanceOf(*request.element);
  if (instance.isNull()) return std::nullopt;
  // A slab's and a stair's length lies across their extrusion.
  const bool across =
      isInstanceKindOf(instance, VkIfc::kIfcSlab) || isInCategory(*request.element, ElementCategory::kStairs);
  return positiveValue(across ? request.extrusion->getScaledWidth() : request.extrusion->getScaledLength());
}

Result PerimeterCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyPerimeter");
  if (readPositiveOverride(request, &kThirdName, S::kLength, value)) return value;
  return request.extrusion ? positiveValue(request.extrusion->getScaledOuterPerimeter()) : std::nullopt;
}

Result SpanCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  if (readPositiveOverride(request, nullptr, S::kLength, value)) return value;
  // A negative extrusion length is no span.
  return request.extrusion ? positiveValue(request.extrusion->getScaledLength()) : std::nullopt;
}

Result WidthCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyWidth");
  if (readPositiveOverride(request, &kThirdName, S::kLength, value)) return value;
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const VkDAIObjectId instance = exportedInstanceOf(element);
  if (!instance.isNull()) {
    if (isDoorOrWindow(element, instance)) {
      if (const Result width = builtInLength(element, BuiltIn::kFamilyWidth)) return width;
    } else if (isInstanceKindOfAny(instance, {VkIfc::kIfcRampFlight, VkIfc::kIfcStairFlight})) {
      if (const Result width = builtInLength(element, BuiltIn::kStairsRunWidth)) return width;
    } else if (isInstanceKindOf(instance, VkIfc::kIfcCurtainWall) && element.isKindOf(VkHvHostObj::desc())) {
      const double layers = static_cast<const VkHvHostObj&>(element).getTotalLayersWidth();
      if (layers > kCalculatorTolerance) return toExport(S::kLength, layers);
    }
  }
  if (!request.extrusion) return std::nullopt;
  // A slab's width is its thickness, the height of its extrusion profile.
  return positiveValue(isInstanceKindOf(instance, VkIfc::kIfcSlab) ? request.extrusion->getScaledHeight()
                                                                   : request.extrusion->getScaledWidth());
}

}  // namespace WQ_IFCEXPORT
