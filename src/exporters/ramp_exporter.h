#pragma once
// Ramps: a ramp of simple solids becomes a container IfcRamp with its
// flights and landings; any other ramp one IfcRamp with its body, or, when
// it spans several storeys or has railings, a container IfcRamp whose part
// carries the body, copied onto each further storey.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class ProductCollector;
struct ElementGeometry;

// The element's header category is the ramps category.
bool isRamp(const VkHvElement& element);
// The IfcRampTypeEnum literal of a shape text ("straight run", ...).
VkAnsiString rampTypeFromShape(const VkAnsiString& shape);
// The storeys the ramp spans by its level parameters.
int getRampStoreyCount(const VkHvElement& ramp);
// The height a ramp without top level is given (database units).
double getDefaultRampHeight();
// The height from the ramp's base to its top.
double getRampHeight(const VkHvElement& ramp);
void createRamp(VkDAI::Model& model, const VkAnsiString& predefinedType, const VkHvElement& ramp,
                const ElementGeometry& geometry, int storeyCount, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
