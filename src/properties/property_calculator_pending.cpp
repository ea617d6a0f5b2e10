// Pending: provided by the property calculators of subsystem 11 (property
// values and calculated properties); until then no calculator derives a value.
#include "properties/property_calculator.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId PropertyCalculator::calculateProperty(const CalculationRequest&) const {
  return {};
}

}  // namespace WQ_IFCEXPORT
