#pragma once
// Geometry that exporters place without building it: the symbol geometry of
// the instance that stands at elevation 0 (stairs, ramps, railings), and the
// representation maps of an exported type object.

#include "dai/vk_dai_object_id.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// The geometry of the symbol of the first instance node of root (filters not
// entered) whose origin lies within 1e-10 of elevation 0 and whose symbol
// has geometry, placed by root's transform times the instance's; root
// unchanged when selector is 1 or no instance qualifies; a null node for a
// null root. A symbol that opens as something other than an element, or a
// symbol geometry that is no group, throws VkError_NotThatKindOfClass.
PlacedGroup getInstanceSymbolGeometry(const PlacedGroup& root, int selector);

// The RepresentationMaps of the type object; empty when unset. The id must
// name an instance of the run's model (else VkError_NotThatKindOfClass).
VkArray<VkDAIObjectId> getRepresentationMaps(const VkDAIObjectId& typeObject);

}  // namespace WQ_IFCEXPORT
