/*
 * Small shared steps of the host exporters, from placing an element to attaching its product to a
 * type object.
 */
#include "exporters/host_exporter_support.h"

#include "exporters/exporter_registries.h"
#include "ifc/instance_utilities.h"
#include "placement/container_override.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

ElementPlacement placeHostElement(VkDAI::Model& model, const VkHvElement& element) {
  VkDAIObjectId container;
  // The call returns the level and fills container as well, so it has to come before the placement
  // that uses both.
  const VkHvObjectId level = getSpatialContainerOverride(element, container);
  return ElementPlacement::fromLevelOrContainer(&model, element, nullptr, nullptr, level, container);
}

PlacedNode asPlacedNode(const ElementGeometry& geometry) {
  return PlacedNode{VkSmartPtr<VkHvGNode>(geometry.geometry.get()), geometry.transform};
}

VkAnsiString predefinedTypeOr(const VkAnsiString& predefinedType, const char* fallback) {
  return predefinedType.isEmpty() ? VkAnsiString(fallback) : predefinedType;
}

VkDAIObjectId addToElementType(VkDAI::Model& model, const VkHvElement& element, const EntityTypeInfo& choice,
                               const VkDAIObjectId& product, ProductCollector& collector) {
  // A product whose element yields no type object stays untyped; callers get the null id back and
  // can tell.
  const VkDAIObjectId type = getOrCreateElementType(element, choice, &model, collector);
  if (!type.isNull()) addTypeOccurrence(type, product);
  return type;
}

bool isFacetedBody(const ElementExportRecord& record) {
  // The body builder's recorded kind decides, so the record must come from a finished body build.
  return record.getKindCode() == kBrepKind || record.getKindCode() == kTessellationKind;
}

}  // namespace WQ_IFCEXPORT
