// The calculated properties and quantities (areas, volumes, lengths of an
// element) are still to be written; until then no calculator derives a
// value.
#include "properties/property_calculator.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId PropertyCalculator::calculateProperty(const CalculationRequest&) const {
  return {};
}

}  // namespace WQ_IFCEXPORT
