#pragma once
// A full export run of a small model of host elements (one storey level,
// a wall type of one 0.3 m layer, a floor type and a roof type), with the
// readers the exporter tests need.

#include <string>

#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

// The model with the elements given (JSON array members), and the families
// given (JSON array members) after its own.
std::string hostModel(const std::string& elements, const std::string& families = "");

// Elements of the model's types on its level: a 5 by 4 m floor slab below
// it, a flat roof extruded at 3 m, and a roof of facets (a closed
// tetrahedron: no extrusion to be found).
extern const char* const kFloor;
extern const char* const kFlatRoof;
extern const char* const kMeshRoof;

// A model text given whole.
struct WholeModel {
  std::string text;
};

class HostExporterRun : public StructureRun {
 public:
  // The model of the elements and of the families given after its own.
  HostExporterRun(const std::string& elements, int fileVersion, const std::string& families = "");
  HostExporterRun(const WholeModel& model, int fileVersion);

  // The instances of the entity, subtypes excluded.
  unsigned count(const char* entity) const { return instances(entity).size(); }
  // The representations of the product, by their identifier.
  VkDAIObjectId representation(const VkDAIObjectId& product, const char* identifier) const;
  // The location and the X axis of the product's placement, relative to its parent.
  VkArray<double> placementOrigin(const VkDAIObjectId& product) const;
  VkArray<double> placementXAxis(const VkDAIObjectId& product) const;
  // Whether the storey contains the product.
  bool isContainedInStorey(const VkDAIObjectId& product) const;
  // The entities of the materials associated with the object.
  VkArray<std::string> materialEntitiesOf(const VkDAIObjectId& object) const;
  // The type objects the product is typed by.
  VkArray<VkDAIObjectId> typesOf(const VkDAIObjectId& product) const;
};

}  // namespace WQ_IFCEXPORT::testing
