#pragma once
// What the calculators read through the folders above this one: the finish
// materials of a host's layers (materials) and the base-line length of a
// stair run (the stair analysis of the exporters). The module sets them at
// the start of every run; unset, the calculators derive nothing from them.

#include <set>

#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

struct CalculatorSources {
  // The materials of the finish layers of the element's type, by id; throws
  // when the type does not open.
  std::set<VkHvObjectId> (*finishLayerMaterialIds)(const VkHvElement& element) = nullptr;
  // The summed length of a run's base lines, in internal units.
  double (*runBaseLineLength)(const VkHvElement& run) = nullptr;
};
void setCalculatorSources(const CalculatorSources& sources);
const CalculatorSources& getCalculatorSources();

}  // namespace WQ_IFCEXPORT
