#pragma once
// The shared geometric constants of a run (origin points and axis
// directions, made once and reused by every placement and direction), the
// origin placement under which the facility and the storeys are placed, and
// the representation contexts of the project: "Model" with its sub-contexts
// "Axis", "Body", "Box" and "FootPrint" (found by name through
// findNamedInstance), and, when 2D plan-view elements are exported,
// "Annotation" with its plan-view sub-context (getAnnotationContext).

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// The points (0, 0) then (0, 0, 0), stored as the run's shared origins.
void createGlobalOrigins(VkDAI::Model* model);
// +X, -X, +Y, -Y, +Z, -Z, stored as the run's shared 3D directions.
void createAxisDirections3D(VkDAI::Model* model);
// +X, -X, +Y, -Y, stored as the run's shared 2D directions.
void createAxisDirections2D(VkDAI::Model* model);
// A new IfcLocalPlacement at the global origin without PlacementRelTo.
VkDAIObjectId createOriginLocalPlacement(VkDAI::Model* model);

// The top-level contexts of the project (Model, then Annotation when made).
// The Model context's precision follows the export length unit, its world
// coordinate system the project origin (at the global origin when the run is
// georeferenced, which then carries the offsets), its true north the
// project's angle; the georeferencing is written from it.
VkArray<VkDAIObjectId> createRepresentationContexts(const VkHvDatabase& database, VkDAI::Model* model);

}  // namespace WQ_IFCEXPORT
