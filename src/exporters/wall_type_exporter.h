#pragma once
// The type object of every wall product: one IfcWallType (IfcFootingType for
// footings) per type element and entity, shared by all walls of that type
// through the run's type-object cache, with the material given, else the
// layer set recorded for the type element. The wall-sweep entry exportWallSweep
// is declared with the other element exporters.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// Nothing for a null product or an element whose type cannot be opened; a
// type that opens as no element throws VkError_NotThatKindOfClass.
void exportWallType(VkDAI::Model& model, ProductCollector& collector, const VkDAIObjectId& product,
                    const VkHvElement& element, const VkHvObjectId& material, bool footing,
                    const VkAnsiString& predefinedType);

}  // namespace WQ_IFCEXPORT
