#pragma once
// Models of stairs, ramps and railings for the exporter tests, and an export
// run with the readers those tests need: the parts aggregated under a
// container, the storey that contains a product and a product's height.
//
// Every model has three storeys, Level 0 to Level 2 at 0, 3 and 6 m, a roof
// level at 9 m that is no storey, a stringer type (3851) and a rail post
// type (3853).

#include <string>

#include "src/exporters/host_exporter_run.h"

namespace WQ_IFCEXPORT::testing {

std::string stairModel(const std::string& elements);

// The component stair S (3000) of Level 0: run 3001 up along +y, landing
// 3002, run 3003 back along -y and stringer 3004, 3 m high; fields are added
// to the stair's entry.
std::string componentStair(const std::string& fields = "", bool firstRunWithoutGeometry = false);
// The railing 3010 of S along its first run, with a top rail (3011) on two
// posts (3012, 3013).
std::string stairRailing();
// A stair drawn as one element (3020) on Level 0 with the level parameters given.
std::string sketchedStair(const std::string& parameters);
// A generic model (3040) mapped to IfcStair with the type given.
std::string stairMappedInstance(const std::string& exportAs);

class StairRun : public HostExporterRun {
 public:
  // The stair model of the elements given, or a model given whole.
  StairRun(const std::string& elements, int fileVersion);
  StairRun(const WholeModel& model, int fileVersion);

  // The parts of the container's aggregation, in their order there.
  VkArray<VkDAIObjectId> partsOf(const VkDAIObjectId& container) const;
  // The Name of the storey that contains the product; empty when none does.
  std::string storeyOf(const VkDAIObjectId& product) const;
  // The z of the product's placement in the project, its parents' included.
  double absoluteZ(const VkDAIObjectId& product) const;
  // An integer attribute; -1 when unset.
  int integer(const VkDAIObjectId& id, const char* attribute) const;
  // The instance the export registered for the element.
  VkDAIObjectId registeredInstanceOf(VkHvHandle element) const;
};

}  // namespace WQ_IFCEXPORT::testing
