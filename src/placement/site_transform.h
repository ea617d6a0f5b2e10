#pragma once
// Where the site sits in the exported coordinates for the project-origin
// choice (option ProjOrigin), from the project base point and the survey
// point and their places in the shared coordinates.

#include "ge/vk_ge_matrix3d.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// The transform of the site's local placement (internal units): R is the
// turn by the base point's angle about Z. Choice 0 shared coordinates (R and
// the base point's shared position less R applied to its position), 1 the
// survey point (R, less R applied to the survey point), 2 the base point
// (less its position), 3 internal (identity), 4 the base point to true north
// (R, less R applied to the base point), 5 internal to true north (R). The
// identity without an active geo location of a geo site or without both
// points. Geo objects of the wrong class throw VkError_NotThatKindOfClass.
VkGeMatrix3d computeSiteTransform(const VkHvDatabase& database);

}  // namespace WQ_IFCEXPORT
