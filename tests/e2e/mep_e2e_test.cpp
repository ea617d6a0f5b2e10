// vkhost exports of the MEP content: the house's supply-air system (a unit,
// two ducts, a tee and two diffusers) as the schema's distribution classes
// with types, ports nested once per host (tied one by one in IFC2X3), one
// IfcRelConnectsPorts per joint and one system holding every member and
// serving the building; a terminal's port where its connector is, Axis along
// the flow; and the MEP sample (pipes, a wired circuit, cable carriers,
// gutters) in every schema; every file passes the checkers and its MEP
// products mesh where they belong.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/sample_export.h"
#include "e2e/written_model.h"

namespace {

// The products of the file by their Tag (the BIM element id).
std::map<std::string, VkDAIObjectId> productsByTag(const WrittenModel& model) {
  std::map<std::string, VkDAIObjectId> products;
  for (const VkDAIObjectId& product : model.all("IfcProduct", true)) {
    if (model.open(product)->testAttr("Tag")) products[model.text(product, "Tag")] = product;
  }
  return products;
}

// Each port's host, from the nesting (IFC4 and later) or the port's own tie.
std::map<VkDAIObjectId, VkDAIObjectId> portHosts(const WrittenModel& model) {
  std::map<VkDAIObjectId, VkDAIObjectId> hosts;
  for (const VkDAIObjectId& nest : model.all("IfcRelNests")) {
    for (const VkDAIObjectId& port : model.refs(nest, "RelatedObjects"))
      EXPECT_TRUE(hosts.emplace(port, model.ref(nest, "RelatingObject")).second) << "a port nested twice";
  }
  for (const VkDAIObjectId& tie : model.all("IfcRelConnectsPortToElement")) {
    EXPECT_TRUE(hosts.emplace(model.ref(tie, "RelatingPort"), model.ref(tie, "RelatedElement")).second)
        << "a port tied twice";
  }
  return hosts;
}

struct SupplyAirElement {
  const char* tag;
  const char* ifc2x3Class;
  const char* ifc4Class;
};

const SupplyAirElement kSupplyAir[] = {{"4550", "IfcEnergyConversionDevice", "IfcUnitaryEquipment"},
                                       {"1059", "IfcFlowSegment", "IfcDuctSegment"},
                                       {"1060", "IfcFlowFitting", "IfcDuctFitting"},
                                       {"1061", "IfcFlowSegment", "IfcDuctSegment"},
                                       {"1062", "IfcFlowTerminal", "IfcAirTerminal"},
                                       {"4551", "IfcFlowTerminal", "IfcAirTerminal"}};

// web-ifc meshes every MEP product (segments, fittings, terminals,
// equipment), and ifc-geometry finds nothing wrong with any; with all, with
// nothing in the whole file (the house has faults of other kinds).
void expectMepMeshedWithoutProblems(const std::string& path, bool all) {
  nlohmann::json report;
  std::string why;
  if (!readIfcGeometry(path, report, why)) SKIP_OR_FAIL_IN_CI(why);
  const auto isMep = [](const std::string& entity) {
    for (const char* part :
         {"Duct", "Pipe", "Cable", "Flow", "Terminal", "Unitary", "Energy", "Sanitary", "LightFixture"})
      if (entity.find(part) != std::string::npos) return true;
    return false;
  };
  int meshed = 0;
  for (const auto& product : report["products"]) {
    const std::string entity = product["class"];
    if (!isMep(entity)) continue;
    EXPECT_GT(product["triangles"].get<int>(), 0) << entity << " " << product["name"];
    ++meshed;
  }
  EXPECT_GT(meshed, 0);
  for (const auto& problem : report["problems"]) {
    if (all || isMep(problem["class"])) ADD_FAILURE() << problem.dump();
  }
}

class HouseSupplyAir : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseSupplyAir, DistributionElementsPortsJointsAndOneSystem) {
  const bool ifc2x3 = std::string(GetParam()) == "4";
  const std::string& path = houseExport(GetParam()).path;
  const WrittenModel model(path);
  const std::map<std::string, VkDAIObjectId> products = productsByTag(model);
  std::set<VkDAIObjectId> typed;
  for (const VkDAIObjectId& relation : model.all("IfcRelDefinesByType")) {
    for (const VkDAIObjectId& related : model.refs(relation, "RelatedObjects")) typed.insert(related);
  }
  std::set<VkDAIObjectId> members;
  for (const SupplyAirElement& element : kSupplyAir) {
    ASSERT_TRUE(products.count(element.tag)) << element.tag;
    const VkDAIObjectId product = products.at(element.tag);
    EXPECT_EQ(model.entity(product), ifc2x3 ? element.ifc2x3Class : element.ifc4Class) << element.tag;
    EXPECT_TRUE(typed.count(product)) << element.tag << " has no type";
    members.insert(product);
  }

  // Ports: each tied to one host, nested once per host from IFC4 on.
  const std::map<VkDAIObjectId, VkDAIObjectId> hosts = portHosts(model);
  std::map<VkDAIObjectId, int> portsPerHost;
  for (const auto& [port, host] : hosts) {
    ++portsPerHost[host];
    if (!members.count(host)) continue;
    members.insert(port);
    const std::string flow = model.text(port, "FlowDirection");
    EXPECT_TRUE(flow == "SINK" || flow == "SOURCE") << flow;
    if (!ifc2x3) {
      EXPECT_EQ(model.text(port, "PredefinedType"), "DUCT");
      EXPECT_EQ(model.text(port, "SystemType"), "VENTILATION");
    }
  }
  EXPECT_EQ(hosts.size(), model.all("IfcDistributionPort").size());
  if (ifc2x3) {
    EXPECT_TRUE(model.all("IfcRelNests").isEmpty());
  } else {
    EXPECT_EQ(model.all("IfcRelNests").size(), portsPerHost.size());
    for (const VkDAIObjectId& nest : model.all("IfcRelNests"))
      EXPECT_EQ(model.text(nest, "Name"), "NestedPorts");
  }

  // One IfcRelConnectsPorts per joint of the supply air, between the hosts the model joins.
  const std::set<std::pair<std::string, std::string>> expectedJoints = {
      {"1059", "4550"}, {"1059", "1060"}, {"1060", "1061"}, {"1060", "4551"}, {"1061", "1062"}};
  std::set<std::pair<std::string, std::string>> joints;
  for (const VkDAIObjectId& joint : model.all("IfcRelConnectsPorts")) {
    std::string a = model.text(hosts.at(model.ref(joint, "RelatingPort")), "Tag");
    std::string b = model.text(hosts.at(model.ref(joint, "RelatedPort")), "Tag");
    if (b < a) std::swap(a, b);
    if (members.count(hosts.at(model.ref(joint, "RelatingPort")))) {
      EXPECT_TRUE(joints.insert({a, b}).second) << a << "-" << b << " joined twice";
    }
  }
  EXPECT_EQ(joints, expectedJoints);

  // One system holds every member and serves the building.
  VkDAIObjectId supplyAir;
  for (const VkDAIObjectId& system : model.all(ifc2x3 ? "IfcSystem" : "IfcDistributionSystem")) {
    if (model.text(system, "Name") == "Supply Air 1") {
      EXPECT_TRUE(supplyAir.isNull()) << "two supply-air systems";
      supplyAir = system;
    }
  }
  ASSERT_FALSE(supplyAir.isNull());
  if (!ifc2x3) {
    EXPECT_EQ(model.text(supplyAir, "PredefinedType"), "VENTILATION");
  }
  std::set<VkDAIObjectId> grouped;
  for (const VkDAIObjectId& assignment : model.all("IfcRelAssignsToGroup")) {
    if (model.ref(assignment, "RelatingGroup") != supplyAir) continue;
    for (const VkDAIObjectId& member : model.refs(assignment, "RelatedObjects")) grouped.insert(member);
  }
  EXPECT_EQ(grouped, members);
  bool serves = false;
  for (const VkDAIObjectId& service : model.all("IfcRelServicesBuildings")) {
    serves = serves || (model.ref(service, "RelatingSystem") == supplyAir &&
                        model.refs(service, "RelatedBuildings") == model.all("IfcBuilding"));
  }
  EXPECT_TRUE(serves);

  expectHouseCheckersFindNothing(GetParam());
  expectMepMeshedWithoutProblems(path, false);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, HouseSupplyAir, ::testing::Values("4", "9", "10", "11"));

// A placement read from the file: a 3x3 rotation (columns X, Y, Z) and an origin.
struct Frame {
  std::array<std::array<double, 3>, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::array<double, 3> origin{0, 0, 0};

  Frame then(const Frame& inner) const {
    Frame result;
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) {
        result.axes[c][r] = 0;
        for (int k = 0; k < 3; ++k) result.axes[c][r] += axes[k][r] * inner.axes[c][k];
      }
    }
    for (int r = 0; r < 3; ++r) {
      result.origin[r] = origin[r];
      for (int k = 0; k < 3; ++k) result.origin[r] += axes[k][r] * inner.origin[k];
    }
    return result;
  }
};

std::array<double, 3> unit(const VkArray<double>& ratios) {
  const double length = std::sqrt(ratios[0] * ratios[0] + ratios[1] * ratios[1] + ratios[2] * ratios[2]);
  return {ratios[0] / length, ratios[1] / length, ratios[2] / length};
}

// The world frame of an IfcLocalPlacement, its chain composed.
Frame worldFrame(const WrittenModel& model, const VkDAIObjectId& placement) {
  const VkDAIObjectId relative = model.ref(placement, "RelativePlacement");
  Frame local;
  const VkArray<double> location = [&] {
    VkArray<double> value;
    model.open(model.ref(relative, "Location"))->getAttr("Coordinates").getValue(value);
    return value;
  }();
  for (int r = 0; r < 3; ++r) local.origin[r] = location[r];
  if (model.open(relative)->testAttr("Axis")) {
    VkArray<double> z, x;
    model.open(model.ref(relative, "Axis"))->getAttr("DirectionRatios").getValue(z);
    model.open(model.ref(relative, "RefDirection"))->getAttr("DirectionRatios").getValue(x);
    local.axes[2] = unit(z);
    local.axes[0] = unit(x);
    const auto& a = local.axes[2];
    const auto& b = local.axes[0];
    local.axes[1] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  }
  if (!model.open(placement)->testAttr("PlacementRelTo")) return local;
  return worldFrame(model, model.ref(placement, "PlacementRelTo")).then(local);
}

TEST(MepE2e, ATerminalsPortLiesAtItsConnectorWithAxisAlongTheFlow) {
  const WrittenModel model(houseExport("9").path);
  const std::map<std::string, VkDAIObjectId> products = productsByTag(model);
  // The diffuser under the tee takes air in from above through its connector at (10.5, 3.5, 2.4) m.
  const VkDAIObjectId diffuser = products.at("4551");
  VkDAIObjectId port;
  for (const auto& [candidate, host] : portHosts(model))
    if (host == diffuser) port = candidate;
  ASSERT_FALSE(port.isNull());
  EXPECT_EQ(model.text(port, "FlowDirection"), "SINK");
  const Frame portFrame = worldFrame(model, model.ref(port, "ObjectPlacement"));
  // Relative to the ground storey, in the file's millimetres.
  VkDAIObjectId ground;
  for (const VkDAIObjectId& storey : model.all("IfcBuildingStorey"))
    if (model.text(storey, "Name") == "Ground Floor") ground = storey;
  const Frame storeyFrame = worldFrame(model, model.ref(ground, "ObjectPlacement"));
  const std::array<double, 3> expected{10500, 3500, 2400};
  for (int r = 0; r < 3; ++r)
    EXPECT_NEAR(portFrame.origin[r] - storeyFrame.origin[r], expected[r], 1e-6) << r;
  // Air flows down into the diffuser.
  const std::array<double, 3> down{0, 0, -1};
  for (int r = 0; r < 3; ++r) EXPECT_NEAR(portFrame.axes[2][r], down[r], 1e-9) << r;
}

class MepSample : public ::testing::TestWithParam<const char*> {};

TEST_P(MepSample, PipesCircuitsCableCarriersAndGuttersPassEveryChecker) {
  const E2eFolder folder;
  const std::string path = exportSample(folder, "mep", GetParam());
  const WrittenModel model(path);
  const std::map<std::string, VkDAIObjectId> products = productsByTag(model);
  const std::map<VkDAIObjectId, VkDAIObjectId> hosts = portHosts(model);
  // The wire joins the panel and the light directly and has no port of its own.
  std::set<std::pair<std::string, std::string>> joints;
  for (const VkDAIObjectId& joint : model.all("IfcRelConnectsPorts")) {
    std::string a = model.text(hosts.at(model.ref(joint, "RelatingPort")), "Tag");
    std::string b = model.text(hosts.at(model.ref(joint, "RelatedPort")), "Tag");
    if (b < a) std::swap(a, b);
    joints.insert({a, b});
  }
  EXPECT_EQ(joints, (std::set<std::pair<std::string, std::string>>{{"4200", "4201"},
                                                                   {"4201", "4202"},
                                                                   {"4202", "4203"},
                                                                   {"4203", "4204"},
                                                                   {"4210", "4211"},
                                                                   {"4211", "4212"},
                                                                   {"4212", "4213"},
                                                                   {"4220", "4221"}}));
  EXPECT_FALSE(products.count("4222"));
  // The two gutters of one type share one type object.
  int gutterTypes = 0;
  for (const VkDAIObjectId& type : model.all("IfcPipeSegmentType"))
    gutterTypes += model.text(type, "PredefinedType") == "GUTTER" ? 1 : 0;
  EXPECT_EQ(gutterTypes, 1);
  expectCheckersFindNothing(path);
  expectMepMeshedWithoutProblems(path, true);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, MepSample, ::testing::Values("4", "9", "10", "11"));

}  // namespace
