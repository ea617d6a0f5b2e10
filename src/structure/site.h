#pragma once
// The site of the run (see spatial_exporters.h for its two entry points).

#include "dai/vk_dai_model.h"
#include "geometry/element_geometry.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

class ProductCollector;

// Creates the run's IfcSite, from the site surface when one is given (its
// body, name and GlobalId), else from the project information; a further
// surface only adds its geometry to the site's body. Nothing when IfcSite is
// excluded. The site is registered with the collector and published as the
// run's site.
void createSite(const VkHvDatabase& database, VkDAI::Model* model, const VkHvElement* surface,
                const ElementGeometry& geometry, ProductCollector& collector);

// An angle in degrees (at most 360 either way) as degrees, minutes, seconds
// and (when asked) millionths of a second, from the nearest whole
// microsecond, so that every part has the angle's sign. The site writes the
// latitude and longitude of its geographic location this way; a location
// beyond -90 to 90 degrees of latitude or -180 to 180 of longitude is
// reported and left out.
VkArray<int> compoundPlaneAngle(double degrees, bool withMillionths);

}  // namespace WQ_IFCEXPORT
