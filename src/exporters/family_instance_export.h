#pragma once
// The routing of elements by their mapped IFC class: the classes that have
// an exporter of their own (walls, slabs, roofs, stairs, ramps, railings) go
// there; every other family instance becomes a product with a type object.

#include "dai/vk_dai_model.h"
#include "geometry/element_geometry.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// True when a dedicated exporter took the element (or a railing was put
// aside for the cached-railing phase); false when the caller is to export
// it itself. Entities compare by definition: a subtype is not routed.
bool exportByMappedEntity(VkDAI::Model& model, const VkHvElement& element, const ElementGeometry& geometry,
                          const EntityTypeInfo& entityType, const VkAnsiString& predefinedType,
                          ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
