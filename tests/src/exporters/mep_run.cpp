/*
 * Builds the JSON text of a small MEP model, drives a whole export of it and reads ports, hosts
 * and types back from the result. A test writes its element entries, with ductJson for ducts,
 * wraps them with mepModel and hands the text to a MepRun. runAll comes before the readers, since
 * they search the registry and the relations that the export fills. The label utilities are
 * registered for the lifetime of the run.
 */
#include "src/exporters/mep_run.h"

#include "exporters/connector_ports.h"
#include "hv/vk_hv_object.h"
#include "module/export_run.h"
#include "run/connector_registries.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT::testing {

namespace {

std::string box(double size) {
  const std::string half = std::to_string(-size / 2), side = std::to_string(size);
  return R"({"kind": "extrusion", "origin": [)" + half + ", " + half + ", " + half +
         R"(], "loops": [[[0, 0], [)" + side + ", 0], [" + side + ", " + side + "], [0, " + side +
         R"(], [0, 0]]], "depth": )" + side + "}";
}

// The type takes the family's name with " Type" added, as in "Elbow Type". Names are pasted
// unescaped, so they must not hold quotes.
std::string familyType(int family, const char* name, const char* category, int type) {
  return R"({"id": )" + std::to_string(family) + R"(, "name": ")" + name + R"(", "category": ")" + category +
         R"(", "types": [{"id": )" + std::to_string(type) + R"(, "name": ")" + name +
         R"( Type", "geometry": [)" + box(0.2) + "]}]}";
}

}  // namespace

// The entries are pasted between the brackets as they stand and bring their own separating commas;
// an empty text gives a model without elements.
std::string mepModel(const std::string& elements) {
  return modelText(R"(, "levels": [{"id": 1, "name": "Ground", "elevation": 0}],
    "parameters": [{"id": 90, "name": "PortDescription 1", "storage": "text"},
                   {"id": 91, "name": "PortDescription 2", "storage": "text"}],
    "families": [
      {"id": 100, "name": "Duct", "kind": "system", "category": "DUCT_CURVES", "types": [{"id": 101, "name": "D"}]},
      {"id": 102, "name": "Systems", "kind": "system", "category": "DUCT_SYSTEM",
       "types": [{"id": 103, "name": "Supply Air", "classification": "supplyAir"}]},
      )" + familyType(104, "Elbow", "DUCT_FITTING", 105) +
                   ", " + familyType(106, "Panel", "ELECTRICAL_EQUIPMENT", 107) + ", " +
                   familyType(108, "Light", "LIGHTING_FIXTURES", 109) + R"(],
    "elements": [)" +
                   elements + "]");
}

std::string ductJson(int id, double x0, double x1, const std::string& start, const std::string& end,
                     bool body) {
  const std::string from = "[" + std::to_string(x0) + ", 0, 0]", to = "[" + std::to_string(x1) + ", 0, 0]";
  std::string text = R"({"id": )" + std::to_string(id) + R"(, "class": "duct", "type": 101, "level": 1,)";
  // The geometry text ends in its own comma, so the object stays well formed with or without it.
  if (body) {
    text +=
        R"( "geometry": [{"kind": "sweep", "profile": [[[-0.1, -0.1], [0.1, -0.1], [0.1, 0.1], [-0.1, 0.1],)"
        R"( [-0.1, -0.1]]], "path": [)" +
        from + ", " + to + "]}],";
  }
  // An empty members text also drops the comma before it, leaving just origin and direction.
  const auto connector = [](const std::string& origin, const char* direction, const std::string& members) {
    return R"({"origin": )" + origin + R"(, "direction": )" + direction + (members.empty() ? "" : ", ") +
           members + "}";
  };
  // The directions are fixed, so the connectors face outwards only while x0 is less than x1.
  return text + R"( "connectors": [)" + connector(from, "[-1, 0, 0]", start) + ", " +
         connector(to, "[1, 0, 0]", end) + "]}";
}

MepRun::MepRun(const std::string& model, int fileVersion) : StructureRun(model) {
  options().m_FileVersion = fileVersion;
  VkHvObject::desc()->addX(VkHvLabelUtilsPE::desc(), &m_labels);
}

// m_labels is destroyed with the run, so its registration on the class descriptor has to be
// removed first.
MepRun::~MepRun() {
  VkHvObject::desc()->delX(VkHvLabelUtilsPE::desc());
}

void MepRun::runAll() {
  setUp();
  exportSpatialElements();
  WQ_IFCEXPORT::exportNonSpatialElements();
  WQ_IFCEXPORT::exportCachedGroups();
  // Ports follow the element and group phases and precede the final relations.
  exportConnectorPorts(*model());
  createFinalRelations();
}

VkDAIObjectId MepRun::productOf(VkHvHandle element) {
  return getPortRegistry().findInstanceIdForBimId(database().getObjectId(element, false));
}

// Both kinds of relation are searched whatever the file version, so one reader serves every
// schema; nested objects are taken without checking that they are ports.
VkArray<VkDAIObjectId> MepRun::portsOf(const VkDAIObjectId& host) const {
  VkArray<VkDAIObjectId> ports;
  for (const VkDAIObjectId& nest : instances("IfcRelNests")) {
    if (ref(nest, "RelatingObject") == host) ports.append(refs(nest, "RelatedObjects"));
  }
  for (const VkDAIObjectId& tie : instances("IfcRelConnectsPortToElement")) {
    if (ref(tie, "RelatedElement") == host) ports.append(ref(tie, "RelatingPort"));
  }
  return ports;
}

// The first match wins, with nestings searched before one-to-one ties.
VkDAIObjectId MepRun::hostOf(const VkDAIObjectId& port) const {
  for (const VkDAIObjectId& nest : instances("IfcRelNests")) {
    for (const VkDAIObjectId& nested : refs(nest, "RelatedObjects"))
      if (nested == port) return ref(nest, "RelatingObject");
  }
  for (const VkDAIObjectId& tie : instances("IfcRelConnectsPortToElement")) {
    if (ref(tie, "RelatingPort") == port) return ref(tie, "RelatedElement");
  }
  return VkDAIObjectId();
}

VkDAIObjectId MepRun::typeOf(const VkDAIObjectId& product) const {
  for (const VkDAIObjectId& relation : instances("IfcRelDefinesByType")) {
    for (const VkDAIObjectId& related : refs(relation, "RelatedObjects"))
      if (related == product) return ref(relation, "RelatingType");
  }
  return VkDAIObjectId();
}

// Repeated ids are kept, so a test can detect duplicates.
VkArray<std::string> MepRun::globalIds(const char* entity) const {
  VkArray<std::string> ids;
  for (const VkDAIObjectId& instance : instances(entity)) ids.append(text(instance, "GlobalId"));
  return ids;
}

VkString MepRun::Labels::getLabelFor(VkHv::BuiltInCategory::Enum category) const {
  // A category without an entry in the table gives an empty label.
  const VkHvBuiltInCategoryInfo* info = vkhvFindBuiltInCategory(category);
  return info ? VkString(info->label) : VkString();
}

VkString MepRun::Labels::getLabelFor(VkHv::MEPSystemClassification::Enum classification) const {
  const VkHvSystemClassificationInfo* info = vkhvFindSystemClassification(classification);
  return info ? VkString(info->label) : VkString();
}

}  // namespace WQ_IFCEXPORT::testing
