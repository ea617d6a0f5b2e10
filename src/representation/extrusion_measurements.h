#pragma once
// What a body build measures of the extrusion it wrote and leaves in the
// element's extrusion record for the exporters and the quantities: slope,
// length, direction, the sides of the profile's box, its area and its outer
// and inner perimeters, all in export units.

#include "geometry/extrusion_creation_data.h"
#include "geometry/extrusion_profile_data.h"

namespace WQ_IFCEXPORT {

// Sets the record's measurements from the extrusion. Height and width only
// when the first loop has a plane; area only when the loops' area can be
// computed and exceeds 1e-10; each perimeter only when greater than 0.
void recordExtrusionMeasurements(IFCExtrusionCreationData& record, const ExtrusionProfileData& extrusion);

// The unsigned area one closed loop encloses in its plane (internal units);
// false when it has no plane or no points.
bool computeAreaOfCurveLoop(const VkHvCurveLoop& loop, double& area);
// The area enclosed by the first loop less the areas of the loops after it
// (internal units); false when a loop has no plane or there are no loops.
bool computeAreaOfCurveLoops(const CurveLoopArray& loops, double& area);

}  // namespace WQ_IFCEXPORT
