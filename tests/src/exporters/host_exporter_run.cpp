/*
 * Builds the JSON text of a small model around the elements and families a test supplies, sets up
 * an export run on it and reads back the IFC instances that run produced. Both constructors end in
 * the one taking a whole model text, which also stores the file version in the options. The
 * readers either follow attribute references from a product or search the relation instances for
 * one that names it, so they have results to find only after the export has run.
 */
#include "src/exporters/host_exporter_run.h"

namespace WQ_IFCEXPORT::testing {

// The fragment opens with a comma because it continues a JSON object begun by modelText. Extra
// families get a leading comma only when there are some, and empty elements leave a valid empty
// array.
std::string hostModel(const std::string& elements, const std::string& families) {
  return modelText(R"(,
    "materials": [{"id": 1, "name": "Concrete"}],
    "levels": [{"id": 30, "name": "Ground", "elevation": 0.0}],
    "families": [
      {"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [
        {"id": 101, "name": "Wall 300", "function": "exterior",
         "layers": [{"function": "structure", "width": 0.3, "material": 1}]}]},
      {"id": 105, "name": "Floor", "kind": "system", "category": "FLOORS", "types": [
        {"id": 106, "name": "Slab 250", "layers": [{"function": "structure", "width": 0.25, "material": 1}]}]},
      {"id": 107, "name": "Basic Roof", "kind": "system", "category": "ROOFS", "types": [
        {"id": 108, "name": "Roof 200", "layers": [{"function": "structure", "width": 0.2, "material": 1}]}]})" +
                   (families.empty() ? std::string() : ", " + families) + R"(],
    "elements": [)" +
                   elements + "]");
}

const char* const kFloor = R"({"id": 2000, "class": "floor", "name": "Slab", "type": 106, "level": 30,
    "geometry": [{"kind": "extrusion", "origin": [0, 0, -0.25],
                  "loops": [[[0, 0], [5, 0], [5, 4], [0, 4], [0, 0]]], "depth": 0.25}]})";

const char* const kFlatRoof = R"({"id": 3000, "class": "roof", "name": "Flat Roof", "type": 108, "level": 30,
    "geometry": [{"kind": "extrusion", "origin": [0, 0, 3],
                  "loops": [[[0, 0], [5, 0], [5, 4], [0, 4], [0, 0]]], "depth": 0.2}]})";

// The four facets use each edge twice, once in each direction (0 to 2 in the first, 2 to 0 in the
// last), so the surface is closed and evenly oriented.
const char* const kMeshRoof = R"({"id": 3001, "class": "roof", "name": "Mesh Roof", "type": 108, "level": 30,
    "geometry": [{"kind": "mesh", "points": [[0, 0, 3], [4, 0, 3], [0, 4, 3], [0, 0, 5]],
                  "facets": [[0, 2, 1], [0, 1, 3], [1, 2, 3], [2, 0, 3]]}]})";

// The WholeModel wrapper selects the other constructor; a bare string would match this one again.
HostExporterRun::HostExporterRun(const std::string& elements, int fileVersion, const std::string& families)
    : HostExporterRun(WholeModel{hostModel(elements, families)}, fileVersion) {}

HostExporterRun::HostExporterRun(const WholeModel& model, int fileVersion) : StructureRun(model.text) {
  options().m_FileVersion = fileVersion;
}

// Takes the first representation whose identifier matches exactly, and gives a null id when the
// product has no shape or none matches.
VkDAIObjectId HostExporterRun::representation(const VkDAIObjectId& product, const char* identifier) const {
  const VkDAIObjectId shape = ref(product, "Representation");
  if (shape.isNull()) return VkDAIObjectId();
  for (const VkDAIObjectId& candidate : refs(shape, "Representations"))
    if (text(candidate, "RepresentationIdentifier") == identifier) return candidate;
  return VkDAIObjectId();
}

VkArray<double> HostExporterRun::placementOrigin(const VkDAIObjectId& product) const {
  const VkDAIObjectId axes = ref(ref(product, "ObjectPlacement"), "RelativePlacement");
  return coordinates(ref(axes, "Location"));
}

VkArray<double> HostExporterRun::placementXAxis(const VkDAIObjectId& product) const {
  const VkDAIObjectId axes = ref(ref(product, "ObjectPlacement"), "RelativePlacement");
  const VkDAIObjectId direction = ref(axes, "RefDirection");
  // RefDirection is optional in IFC, and leaving it out means the parent's X axis.
  return direction.isNull() ? VkArray<double>{1.0, 0.0, 0.0} : reals(direction, "DirectionRatios");
}

bool HostExporterRun::isContainedInStorey(const VkDAIObjectId& product) const {
  for (const VkDAIObjectId& relation : instances("IfcRelContainedInSpatialStructure")) {
    // Containment in any other spatial element, such as the building, does not count.
    if (entityName(ref(relation, "RelatingStructure")) != "IfcBuildingStorey") continue;
    for (const VkDAIObjectId& element : refs(relation, "RelatedElements"))
      if (element == product) return true;
  }
  return false;
}

// Adds one entry per relation that lists the object, without removing duplicates, so a material
// associated twice shows up twice.
VkArray<std::string> HostExporterRun::materialEntitiesOf(const VkDAIObjectId& object) const {
  VkArray<std::string> entities;
  for (const VkDAIObjectId& relation : instances("IfcRelAssociatesMaterial"))
    for (const VkDAIObjectId& related : refs(relation, "RelatedObjects"))
      if (related == object) entities.append(entityName(ref(relation, "RelatingMaterial")));
  return entities;
}

// More than one entry means several relations type the product; an untyped one gives an empty
// array.
VkArray<VkDAIObjectId> HostExporterRun::typesOf(const VkDAIObjectId& product) const {
  VkArray<VkDAIObjectId> types;
  for (const VkDAIObjectId& relation : instances("IfcRelDefinesByType"))
    for (const VkDAIObjectId& object : refs(relation, "RelatedObjects"))
      if (object == product) types.append(ref(relation, "RelatingType"));
  return types;
}

}  // namespace WQ_IFCEXPORT::testing
