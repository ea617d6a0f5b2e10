#pragma once
// The exporter of elements no dedicated exporter takes: as an instance of a
// symbol whose body a type object shares with every element of that symbol,
// else through the exporter of its mapped class, else as a product of its
// mapped class (IfcBuildingElementProxy without one) with a body of its own.
// exportGenericElement, exportProxyElement and createProxyElement are
// declared with the other element exporters.

#include "dai/vk_dai_model.h"
#include "geometry/element_geometry.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_rx_value.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// True when the element's geometry is one instance of a symbol and the
// element was handled that way (also when the view allowed no product).
bool exportMappedSymbolInstance(VkDAI::Model& model, const VkHvElement& element,
                                const ElementGeometry& geometry, EntityTypeInfo entityType,
                                ProductCollector& collector);

// The value as a narrow text, directly or through a registered conversion;
// false, text unchanged, when it is none.
bool rxValueToAnsiString(const VkRxValue& value, VkAnsiString& text);

}  // namespace WQ_IFCEXPORT
