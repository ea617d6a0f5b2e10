#pragma once
// Where the project lies on the map: the offsets of the project origin for
// the project-origin choice (option ProjOrigin), and, in IFC4 and IFC4X3,
// the projected coordinate system of the Model context with its map
// conversion.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_point3d.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// A point of the project placed on the shared coordinates by the active
// location: east and north offsets and elevation (feet), angle (radians).
struct ProjectPosition {
  double east = 0.0;
  double north = 0.0;
  double elevation = 0.0;
  double angle = 0.0;
};

// The positions of the survey point A and the project base point B; all zero
// without an active location (or when it cannot be opened).
void getBasePointProjectPositions(const VkHvDatabase& database, const VkGePoint3d& a, const VkGePoint3d& b,
                                  ProjectPosition& positionA, ProjectPosition& positionB);

// The origin of the exported coordinates for the choice (0 shared
// coordinates, 1 survey point, 2 project base point, 3 internal, 4 base point
// oriented to true north, 5 internal oriented to true north), in internal
// units, with the rotation to apply and the base point's angle.
struct ProjectOriginOffsets {
  double eastings = 0.0;
  double northings = 0.0;
  double height = 0.0;
  double rotation = 0.0;
  double basePointAngle = 0.0;
};
ProjectOriginOffsets getProjectOriginOffsets(const VkHvDatabase& database, int choice);

// The projected coordinate system of the run, from the options and, when
// option GeoRefEPSGCode is empty, from the geo site's definition; the texts
// of the project information add the datum, projection, zone and scale.
// Before IFC4, or without a name, crsName is empty: no georeferencing.
struct GeoReference {
  VkString crsName;
  VkString description;
  VkString geodeticDatum;
  VkString verticalDatum;
  VkString mapProjection;
  VkString mapZone;
  VkString mapUnit;
  bool hasScale = false;
  double scale = 1.0;
};
GeoReference resolveGeoReference(const VkHvDatabase& database);

// Ties the Model context to the coordinate system: an IfcProjectedCRS and an
// IfcMapConversion whose offsets are those of the run's project origin in the
// map unit. Nothing without a name; returns true when the map conversion was
// written. trueNorth holds the two ratios of the context's true north, or is
// null.
bool createGeoreferencing(const VkHvDatabase& database, VkDAI::Model* model, const GeoReference& reference,
                          const VkDAIObjectId& modelContext, const VkArray<double>* trueNorth);

}  // namespace WQ_IFCEXPORT
