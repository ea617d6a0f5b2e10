// The connector phase: each joint between connectors of two exported
// elements gives one port on each side and one IfcRelConnectsPorts, whatever
// the flows, the connector indices and the order the joint is met in;
// unjoined connectors get ports of their own; wires are followed through;
// ports are tied to their hosts by the schema's relation, join their
// system, and keep their GlobalIds from run to run.

#include <gtest/gtest.h>

#include <set>

#include "exporters/connector_ports.h"
#include "exporters/element_connectors.h"
#include "hv/vk_hv_mep.h"
#include "module/export_run.h"
#include "run/connector_registries.h"
#include "run/export_state.h"
#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Two ducts joined end to start, A's end (connector 1) to B's start
// (connector 0): the connectors' indices differ.
std::string joinedDucts(int a, int b, const std::string& flowA, const std::string& flowB) {
  // An empty flow leaves the member out altogether, which is a case of its own in the table below.
  // The comma before the link has to go with it, or the JSON would be broken.
  const auto flow = [](const std::string& value) {
    return value.empty() ? std::string() : R"("flow": ")" + value + "\"";
  };
  const std::string link = R"("connectedTo": {"element": )" + std::to_string(b) + R"(, "connector": 0})";
  // A runs from 0 to 1 and B from 1 to 2, so they meet at 1. Only A's connector names the link.
  return mepModel(ductJson(a, 0, 1, "", flow(flowA) + (flowA.empty() ? "" : ", ") + link) + ", " +
                  ductJson(b, 1, 2, flow(flowB), ""));
}

// The flows of A and B go into the model, an empty one meaning that none is stated. The other two
// are the directions expected on the RelatingPort and the RelatedPort. Where these are equal the
// last field is not read, because the ids then decide the sides.
struct JointCase {
  const char* what;
  const char* flowA;
  const char* flowB;
  const char* inFlow;
  const char* outFlow;
  bool inIsA;  // the InPort (RelatingPort) is on A's product
};

class JointTest : public ::testing::TestWithParam<JointCase> {};

// One joint, met from both sides in either order of the elements.
TEST_P(JointTest, OneJointWithAPortOnEachSideInEitherOrder) {
  const JointCase& c = GetParam();
  // A stays first in the model text and only the ids are swapped, so the lesser id falls once on A
  // and once on B.
  for (const auto& [a, b] : {std::pair{10, 11}, std::pair{11, 10}}) {
    SCOPED_TRACE(std::string(c.what) + (a < b ? ", A first" : ", B first"));
    MepRun run(joinedDucts(a, b, c.flowA, c.flowB), 10);
    run.runAll();
    const VkArray<VkDAIObjectId> joints = run.instances("IfcRelConnectsPorts");
    ASSERT_EQ(joints.size(), 1u);
    const VkDAIObjectId in = run.ref(joints[0], "RelatingPort"), out = run.ref(joints[0], "RelatedPort");
    // A tie in the flows goes to the lesser connector: A's for A first.
    const bool inIsA = std::string(c.inFlow) == c.outFlow ? a < b : c.inIsA;
    // For "out into in" the directions differ and the RelatingPort is on B in both orders. For
    // "out against out" both are SOURCE: with ids 10 and 11 it is on A, with 11 and 10 it is on B,
    // so it belongs to element 10 each time.
    EXPECT_EQ(run.hostOf(in), run.productOf(inIsA ? a : b));
    EXPECT_EQ(run.hostOf(out), run.productOf(inIsA ? b : a));
    EXPECT_EQ(run.text(in, "FlowDirection"), c.inFlow);
    EXPECT_EQ(run.text(out, "FlowDirection"), c.outFlow);
    // The two open ends have ports of their own.
    EXPECT_EQ(run.instances("IfcDistributionPort").size(), 4u);
    // Each duct has one port at the joint and one at its open end.
    EXPECT_EQ(run.portsOf(run.productOf(a)).size(), 2u);
    EXPECT_EQ(run.portsOf(run.productOf(b)).size(), 2u);
  }
}

// The rows with one bidirectional side show that it takes the RelatingPort against a source,
// whichever element it is on.
INSTANTIATE_TEST_SUITE_P(
    Flows, JointTest,
    ::testing::Values(
        JointCase{"out into in", "out", "in", "SINK", "SOURCE", false},
        JointCase{"in from out", "in", "out", "SINK", "SOURCE", true},
        JointCase{"out against out", "out", "out", "SOURCE", "SOURCE", false},
        JointCase{"in against in", "in", "in", "SINK", "SINK", false},
        JointCase{"bidirectional with out", "bidirectional", "out", "SOURCEANDSINK", "SOURCE", true},
        JointCase{"out with bidirectional", "out", "bidirectional", "SOURCEANDSINK", "SOURCE", false},
        JointCase{"no flow on either side", "", "", "SOURCEANDSINK", "SOURCEANDSINK", false}));

// B runs back from 1 to 0, so its end meets A's start and its start meets A's end. Both joints
// have the same pair of elements and differ only in their connectors.
TEST(ConnectorPorts, TwoJointsBetweenOnePairOfElementsAreBothWrittenWithTheirOwnGlobalIds) {
  // A's start and end both join B: a loop of two ducts.
  MepRun run(mepModel(ductJson(10, 0, 1, R"("connectedTo": {"element": 11, "connector": 1})",
                               R"("connectedTo": {"element": 11, "connector": 0})") +
                      ", " + ductJson(11, 1, 0, "", "")),
             10);
  run.runAll();
  EXPECT_EQ(run.instances("IfcRelConnectsPorts").size(), 2u);
  const VkArray<std::string> ports = run.globalIds("IfcDistributionPort");
  EXPECT_EQ(ports.size(), 4u);
  // A set drops repeats, so equal sizes mean that the four ids differ. Ids built from the two
  // elements alone, without the connectors, would collide here.
  EXPECT_EQ(std::set<std::string>(ports.begin(), ports.end()).size(), ports.size());
}

TEST(ConnectorPorts, AConnectorJoinedToAnElementNotExportedGetsAPortOfItsOwn) {
  MepRun run(
      mepModel(ductJson(10, 0, 1, "", R"("flow": "out", "connectedTo": {"element": 11, "connector": 0})") +
               ", " + ductJson(11, 1, 2, "", "", false)),
      10);
  run.runAll();
  // The last argument of ductJson keeps duct 11 out of the export, and this makes sure that it
  // did.
  EXPECT_TRUE(run.productOf(11).isNull());
  EXPECT_TRUE(run.instances("IfcRelConnectsPorts").isEmpty());
  const VkArray<VkDAIObjectId> ports = run.portsOf(run.productOf(10));
  ASSERT_EQ(ports.size(), 2u);
  // The ports are expected in connector order, so index 1 is the connector with the link. It is
  // named and directed like an open end, by its own flow.
  EXPECT_EQ(run.text(ports[1], "Name"), "OutPort_10_1");
  EXPECT_EQ(run.text(ports[1], "FlowDirection"), "SOURCE");
}

// The first field is raw JSON for connector 1 of the duct; the others are what its port must show.
struct OwnPortCase {
  const char* members;
  const char* name;
  const char* flow;
};

TEST(ConnectorPorts, UnjoinedConnectorsArePortsNamedByTheirFlowElementAndIndex) {
  // The name is a prefix chosen by the flow, then the element id and the connector index: "in" on
  // connector 1 of element 10 gives InPort_10_1. A connector without a flow is treated like a
  // bidirectional one.
  const OwnPortCase cases[] = {{R"("flow": "in")", "InPort_10_1", "SINK"},
                               {R"("flow": "out")", "OutPort_10_1", "SOURCE"},
                               {R"("flow": "bidirectional")", "Port_10_1", "SOURCEANDSINK"},
                               {"", "Port_10_1", "SOURCEANDSINK"}};
  for (const OwnPortCase& c : cases) {
    SCOPED_TRACE(c.members);
    MepRun run(mepModel(ductJson(10, 0, 1, R"("type": "reference")", c.members)), 4);
    run.runAll();
    // A reference connector is no port.
    const VkArray<VkDAIObjectId> ports = run.instances("IfcDistributionPort");
    ASSERT_EQ(ports.size(), 1u);
    // Connector 0 gives no port, yet the name still ends in 1: the number is the connector's index
    // and not a count of the ports written.
    EXPECT_EQ(run.text(ports[0], "Name"), c.name);
    EXPECT_EQ(run.text(ports[0], "FlowDirection"), c.flow);
    EXPECT_EQ(run.text(ports[0], "Description"), "Flow");
  }
}

TEST(ConnectorPorts, PortsAreNestedOncePerHostFromIfc4AndTiedOneByOneBefore) {
  for (const int fileVersion : {4, 9, 11}) {
    SCOPED_TRACE(fileVersion);
    MepRun run(joinedDucts(10, 11, "out", "in"), fileVersion);
    run.runAll();
    const VkArray<VkDAIObjectId> nests = run.instances("IfcRelNests");
    const VkArray<VkDAIObjectId> ties = run.instances("IfcRelConnectsPortToElement");
    if (fileVersion == 4) {
      EXPECT_TRUE(nests.isEmpty());
      // Two ducts with two connectors each make four ports, and each has a relation of its own.
      ASSERT_EQ(ties.size(), 4u);
      const VkDAIObjectId tie = ties[0];
      // The name is the host's element id, a bar and the relation's GlobalId. Which host comes
      // first is not fixed, so the id is worked out from the related element.
      EXPECT_EQ(run.text(tie, "Name"),
                std::to_string(run.productOf(10) == run.ref(tie, "RelatedElement") ? 10 : 11) + "|" +
                    run.text(tie, "GlobalId"));
    } else {
      EXPECT_TRUE(ties.isEmpty());
      // The same four ports need only two relations here, one for each duct with both of its
      // ports.
      ASSERT_EQ(nests.size(), 2u);
      for (const VkDAIObjectId& nest : nests) {
        EXPECT_EQ(run.text(nest, "Name"), "NestedPorts");
        EXPECT_EQ(run.refs(nest, "RelatedObjects").size(), 2u);
      }
    }
  }
}

// Panel connector 1 - wire - light connector 1.
std::string wiredLight(const char* farEnd) {
  // The far end is raw JSON placed inside the wire's second connector, so it starts with a comma,
  // or is empty to leave that end free. Connectors of family instances are numbered from 1, unlike
  // those of the ducts, and the links are written on the wire only.
  return mepModel(std::string(R"(
    {"id": 20, "class": "familyInstance", "type": 107, "level": 1,
     "connectors": [{"domain": "electrical", "origin": [0, 0, 0.1], "direction": [0, 0, 1], "system": 30}]},
    {"id": 21, "class": "familyInstance", "type": 109, "level": 1, "origin": [3, 0, 0],
     "connectors": [{"domain": "electrical", "origin": [0, 0, 0.1], "direction": [0, 0, 1], "system": 30}]},
    {"id": 22, "class": "wire", "system": 30,
     "connectors": [{"origin": [0, 0, 0.1], "direction": [0, 0, -1], "connectedTo": {"element": 20, "connector": 1}},
                    {"origin": [3, 0, 0.1], "direction": [0, 0, -1])") +
                  farEnd + R"(}]},
    {"id": 30, "class": "electricalSystem", "classification": "power", "members": [21], "baseEquipment": 20})");
}

TEST(ConnectorPorts, AWireJoinsTheElementsAtItsEndsAndGetsNoPort) {
  MepRun run(wiredLight(R"(, "connectedTo": {"element": 21, "connector": 1})"), 10);
  run.runAll();
  const VkArray<VkDAIObjectId> joints = run.instances("IfcRelConnectsPorts");
  ASSERT_EQ(joints.size(), 1u);
  // A set is compared because neither side has a flow that would make it the RelatingPort for
  // certain.
  const std::set<VkDAIObjectId> hosts = {run.hostOf(run.ref(joints[0], "RelatingPort")),
                                         run.hostOf(run.ref(joints[0], "RelatedPort"))};
  EXPECT_EQ(hosts, (std::set<VkDAIObjectId>{run.productOf(20), run.productOf(21)}));
  EXPECT_EQ(run.instances("IfcDistributionPort").size(), 2u);
  // The circuit holds both ends, their ports and its base equipment.
  const SystemMemberMap& circuits = getConnectionRegistry().electricalSystems();
  ASSERT_EQ(circuits.size(), 1u);
  // Element 20 is both an end of the wire and the base equipment, so it counts once: two products
  // and two ports make four.
  EXPECT_EQ(circuits.begin()->second.size(), 4u);
}

TEST(ConnectorPorts, AWireLeadingNowhereLeavesNoPortWithoutAHost) {
  MepRun run(wiredLight(""), 10);
  run.runAll();
  // The wire's free end has no exported host: no port is made for it; the
  // light's connector, joined to nothing, has its own.
  const VkArray<VkDAIObjectId> ports = run.instances("IfcDistributionPort");
  // The panel's connector is joined to the wire and so does not count as unjoined; it gets no port
  // either, which leaves only the light's.
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(run.hostOf(ports[0]), run.productOf(21));
}

TEST(ConnectorPorts, AnElectricalConnectorJoinedWithinItsElementGivesNothing) {
  MepRun run(mepModel(R"({"id": 20, "class": "familyInstance", "type": 107, "level": 1,
     "connectors": [{"domain": "electrical", "origin": [0, 0, 0.1], "direction": [0, 0, 1],
                     "connectedTo": {"element": 20, "connector": 2}},
                    {"domain": "electrical", "origin": [0, 0, -0.1], "direction": [0, 0, -1]}]})"),
             10);
  run.runAll();
  // The link is named on connector 1 only, yet connector 2 must not be taken for an open one and
  // given a port.
  EXPECT_TRUE(run.instances("IfcDistributionPort").isEmpty());
  EXPECT_TRUE(run.instances("IfcRelConnectsPorts").isEmpty());
}

TEST(ConnectorPorts, PortsAndTheirHostsJoinTheSystemOfTheirConnectors) {
  // Only the two connectors at the joint name system 30; the open ends name none.
  MepRun run(mepModel(ductJson(10, 0, 1, "", R"("flow": "out", "system": 30,
                 "connectedTo": {"element": 11, "connector": 0})") +
                      ", " + ductJson(11, 1, 2, R"("flow": "in", "system": 30)", "") +
                      R"(, {"id": 30, "class": "mepSystem", "type": 103, "members": [10, 11]})"),
             10);
  run.runAll();
  const VkDAIObjectId system = run.only("IfcDistributionSystem");
  ASSERT_FALSE(system.isNull());
  EXPECT_EQ(run.text(system, "PredefinedType"), "VENTILATION");
  const VkDAIObjectId joint = run.only("IfcRelConnectsPorts");
  // The ports of the open ends are left out, since their connectors belong to no system. The hosts
  // come in with the ports at the joint.
  const std::set<VkDAIObjectId> expected = {run.productOf(10), run.productOf(11),
                                            run.ref(joint, "RelatingPort"), run.ref(joint, "RelatedPort")};
  for (const VkDAIObjectId& assignment : run.instances("IfcRelAssignsToGroup")) {
    // Assignments to other groups may be in the file and are passed over.
    if (run.ref(assignment, "RelatingGroup") != system) continue;
    const VkArray<VkDAIObjectId> members = run.refs(assignment, "RelatedObjects");
    EXPECT_EQ(std::set<VkDAIObjectId>(members.begin(), members.end()), expected);
  }
}

TEST(ConnectorPorts, TheSameModelGivesTheSameGlobalIdsEveryRun) {
  const char* entities[] = {"IfcDistributionPort", "IfcRelConnectsPorts", "IfcRelNests"};
  VkArray<std::string> first;
  for (int round = 0; round < 2; ++round) {
    MepRun run(joinedDucts(10, 11, "out", "in"), 10);
    run.runAll();
    VkArray<std::string> ids;
    for (const char* entity : entities) ids.append(run.globalIds(entity));
    // Four ports, one joint and two nestings. Checking the count first keeps two empty lists from
    // passing as equal.
    EXPECT_EQ(ids.size(), 4u + 1u + 2u);
    if (round == 0)
      first = ids;
    else
      EXPECT_EQ(ids, first);
  }
}

TEST(ConnectorPorts, APhaseLeftHalfwayLeavesNothingForTheNextRun) {
  {
    MepRun run(joinedDucts(10, 11, "out", "in"), 10);
    // The phases are called one by one in place of runAll(), so that the run can be dropped before
    // the connector phase writes its joints.
    run.setUp();
    run.exportSpatialElements();
    WQ_IFCEXPORT::exportNonSpatialElements();
    // The joint is recorded, and the phase never gets to its end.
    const VkHvConnectorPtr end =
        findElementConnector(*run.database().getObjectId(10, false).openAs<VkHvElement>(), 1);
    exportDistributionPort(*run.model(), end, VkHvConnectorPtr());
  }
  // The second model uses the same element ids, so a joint still recorded from the first run would
  // concern the very same connectors and could change the count.
  MepRun next(joinedDucts(10, 11, "out", "in"), 10);
  next.runAll();
  EXPECT_EQ(next.instances("IfcRelConnectsPorts").size(), 1u);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
