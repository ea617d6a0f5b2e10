// The calculators of volumes, weights and net surfaces: a parameter that
// overrides the value first, then the extrusion record (gross values) or the
// element's solids and meshes (net values). Volumes and areas in export
// units; weights converted as masses.
#include "geometry/extrusion_creation_data.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_spec_units.h"
#include "properties/calculator_inputs.h"
#include "properties/element_measures.h"
#include "properties/property_calculators.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
using Result = std::optional<CalculatedValue>;

// The record's profile area times one of its extents, as a volume.
Result extrudedVolume(const IFCExtrusionCreationData* extrusion, double extent) {
  // Covers a missing record; the callers must test for it as well, because they read the extent
  // from the record before this function runs.
  if (!extrusion) return std::nullopt;
  // Area and length are converted to internal units before they are multiplied, since the export
  // units need not fit together. With areas in square metres and lengths in millimetres, 2 times
  // 3000 would otherwise give 6000 instead of 6 cubic metres.
  const double area = toInternal(S::kArea, extrusion->getScaledArea());
  return positiveValue(toExport(S::kVolume, area * toInternal(S::kLength, extent)));
}

}  // namespace

Result GrossVolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyGrossVolume");
  if (readPositiveOverride(request, &kThirdName, S::kVolume, value)) return value;
  // The gross volume takes the record's scaled length as the extent, whereas VolumeCalculator
  // takes its scaled height.
  return request.extrusion ? extrudedVolume(request.extrusion, request.extrusion->getScaledLength())
                           : std::nullopt;
}

Result VolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyVolume");
  if (readPositiveOverride(request, &kThirdName, S::kVolume, value)) return value;
  // Only the extent differs from the gross volume; the profile area is the same.
  return request.extrusion ? extrudedVolume(request.extrusion, request.extrusion->getScaledHeight())
                           : std::nullopt;
}

Result NetVolumeCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyNetVolume");
  if (readPositiveOverride(request, &kThirdName, S::kVolume, value)) return value;
  if (!request.element) return std::nullopt;
  // The measured volume is taken as internal units and converted once, here; an override is
  // returned just as it was read.
  return positiveValue(toExport(S::kVolume, getElementMeasures(*request.element).volume));
}

Result NetSurfaceAreaCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyNetSurfaceArea");
  if (readPositiveOverride(request, &kThirdName, S::kArea, value)) return value;
  if (!request.element) return std::nullopt;
  // The surface comes from the same measures as the net volume, but needs the area conversion.
  return positiveValue(toExport(S::kArea, getElementMeasures(*request.element).surfaceArea));
}

Result GrossWeightCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyGrossWeight");
  if (readPositiveOverride(request, &kThirdName, S::kMass, value)) return value;
  // No weight is derived from volume and density: without an override there is no value.
  return std::nullopt;
}

Result NetWeightCalculator::calculate(const CalculationRequest& request) const {
  double value = 0.0;
  static const ParameterName kThirdName(L"IfcQtyNetWeight");
  if (readPositiveOverride(request, &kThirdName, S::kMass, value)) return value;
  // As with the gross weight, only an override supplies a value.
  return std::nullopt;
}

}  // namespace WQ_IFCEXPORT
