#pragma once
// The slope of an extrusion from its direction.

#include "ge/vk_ge_vector3d.h"

namespace WQ_IFCEXPORT {

// asin(|z|), or its complement pi/2 - asin(|z|) for loop kind 2, in the
// export angle unit.
double slopeAngleFromDirection(const VkGeVector3d& direction, int loopKind);
// asin, with arguments up to 1e-10 beyond +-1 giving +-pi/2.
double clampedAsin(double x);

}  // namespace WQ_IFCEXPORT
