// The slope of an element, from the first source that gives one: the
// elevations of its two ends over its length (elements without an
// extrusion), its built-in slope ratio, a "Slope" parameter, its extrusion
// and, last, the steepest evidence of its geometry: the largest upward face
// of all its solids. Angles in export units.
#include <cmath>

#include "geometry/extrusion_creation_data.h"
#include "geometry/face_loops.h"
#include "geometry/geometry_options.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_spec_units.h"
#include "ifc/parameter_getters.h"
#include "properties/calculator_inputs.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace BuiltIn = VkHv::BuiltInParameter;
using Result = std::optional<CalculatedValue>;

Result finiteAngle(double radians) {
  if (!std::isfinite(radians)) return std::nullopt;
  return toExport(VkHvSpecTypeId::kAngle, radians);
}

// The angle whose sine is the rise of the element's ends over its length.
Result slopeOfEnds(const VkHvElement& element) {
  double start = 0.0, end = 0.0, length = 0.0;
  if (element.getParam(BuiltIn::kBeamStartElevation, start) != eOk ||
      element.getParam(BuiltIn::kBeamEndElevation, end) != eOk ||
      element.getParam(BuiltIn::kInstanceLength, length) != eOk || std::fabs(length) <= kCalculatorTolerance)
    return std::nullopt;
  // A rise longer than the element is no slope (asin gives none).
  return finiteAngle(std::asin(std::fabs(end - start) / length));
}

// The largest face looking up among all the solids of the element's geometry.
VkSmartPtr<VkHvFace> largestUpwardFace(const VkHvElement& element) {
  const VkSmartPtr<VkHvGElement> geometry = element.getGeometry(makeGeometryOptions());
  if (!geometry) return nullptr;
  const VkGeVector3d up(0.0, 0.0, 1.0);
  VkSmartPtr<VkHvFace> largest;
  double largestArea = 0.0;
  for (auto it = geometry->newGNodeIterator(); !it->done(); it->step()) {
    const VkHvGNodePtr node = it->current();
    const VkSmartPtr<VkHvFace> face = findLargestFaceFacingAxis(node, up);
    double area = 0.0;
    if (face && VkHvGeometry::cast(node.get())->computeAreaOfFace(face.get(), area) == eOk &&
        area > largestArea) {
      largest = face;
      largestArea = area;
    }
  }
  return largest;
}

Result slopeOfGeometry(const VkHvElement& element) {
  const VkSmartPtr<VkHvFace> face = largestUpwardFace(element);
  if (!face) return std::nullopt;
  const VkGeVector3d normal = getFaceNormalAt(face.get(), VkGePoint2d(0.0, 0.0));
  VkGeVector3d horizontal(normal.x, normal.y, 0.0);
  // A level face has no slope.
  if (horizontal.length() <= kCalculatorTolerance) return std::nullopt;
  const double angle = getFaceSlopeAngle(face.get(), horizontal);
  return std::isfinite(angle) ? Result(angle) : std::nullopt;
}

}  // namespace

Result SlopeCalculator::calculate(const CalculationRequest& request) const {
  if (!request.element) return std::nullopt;
  const VkHvElement& element = *request.element;
  const IFCExtrusionCreationData* extrusion = request.extrusion;
  if (!extrusion || std::fabs(extrusion->getScaledLength()) <= kCalculatorTolerance) {
    if (const Result slope = slopeOfEnds(element)) return slope;
  }
  double ratio = 0.0;
  if (element.getParam(BuiltIn::kRoofSlope, ratio) == eOk) return finiteAngle(std::atan(ratio));
  if (getParameterAsDoubleOrType(&element, L"Slope", ratio)) return finiteAngle(std::atan(ratio));
  if (extrusion && std::fabs(extrusion->getSlope()) > kCalculatorTolerance &&
      std::isfinite(extrusion->getSlope()))
    return extrusion->getSlope();
  return slopeOfGeometry(element);
}

}  // namespace WQ_IFCEXPORT
