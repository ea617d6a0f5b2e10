// MEP in the model file: connectors of runs and family instances with their
// frames, flow and systems, connections made both ways, systems with their
// own connectors and base equipment, classifications, gutters and fascias,
// and the files the reader refuses.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_hosted_sweeps.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_system_classification.h"
#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {
namespace Domain = VkHv::ConnectorDomain;
namespace Flow = VkHv::FlowDirection;
namespace SC = VkHv::MEPSystemClassification;

// The part that most of the models here share, kept without its outer braces so that model() and
// the electrical test can add their own elements after it. It takes ids 1 to 7, so elements are
// numbered from 10. Type 3 serves ducts, type 7 family instances, and type 5 is the system type
// whose classification systems fall back on.
const std::string kHead = R"("version": 1, "units": {"length": "m"},
  "levels": [{"id": 1, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 2, "name": "Duct", "kind": "system", "category": "DUCT_CURVES", "types": [{"id": 3, "name": "D"}]},
    {"id": 4, "name": "Systems", "kind": "system", "category": "DUCT_SYSTEM",
     "types": [{"id": 5, "name": "Supply Air", "classification": "supplyAir"}]},
    {"id": 6, "name": "Elbow", "category": "DUCT_FITTING", "types": [{"id": 7, "name": "E"}]}])";

// Takes the elements as a comma-separated list without brackets. Their order matters to the
// refusal tests, because the position in this list is the number in a message such as
// "elements[1]".
std::string model(const std::string& elements) {
  return "{" + kHead + R"(, "elements": [)" + elements + "]}";
}

// A duct from (0, 0, 0) to (2, 0, 0) whose end names the connector of an
// elbow further down the file, placed at (2.1, 0, 0) and turned a quarter
// about Z; the system is the duct's.
const std::string kRun = model(R"(
  {"id": 10, "class": "duct", "type": 3, "level": 1, "system": 30,
   "connectors": [{"origin": [0, 0, 0], "direction": [-1, 0, 0], "flow": "in"},
                  {"origin": [2, 0, 0], "direction": [1, 0, 0], "flow": "out",
                   "connectedTo": {"element": 20, "connector": 2}}]},
  {"id": 20, "class": "familyInstance", "type": 7, "level": 1, "origin": [2.1, 0, 0], "rotation": 90,
   "connectors": [{"domain": "duct", "origin": [0, -0.1, 0], "direction": [0, -1, 0], "flow": "in"},
                  {"domain": "duct", "origin": [0, 0.1, 0], "direction": [0, 1, 0], "xAxis": [0, 0, 1],
                   "system": 30, "classification": "exhaustAir"}]},
  {"id": 30, "class": "mepSystem", "type": 5, "members": [20, 10], "baseEquipment": 10})");

// The model text is in metres and the database answers in feet, so an expected point is written
// with the numbers of the text and converted here.
VkGePoint3d metres(double x, double y, double z) {
  return VkGePoint3d(x / hvtest::kFoot, y / hvtest::kFoot, z / hvtest::kFoot);
}

// The ids of the file are the handles of the database, so a test opens an element by the number
// written in its JSON. The class is the caller's claim and nothing is checked here.
template <class T>
VkSmartPtr<T> element(const VkHvDatabase& db, VkHvHandle handle) {
  return db.getObjectId(handle, false).openAs<T>();
}

// The duct's connectors in kRun give only a place, a direction and a flow. Domain, owner and
// system must therefore come from the run: the class "duct" gives kHvac, and the run's "system":
// 30 reaches both connectors.
TEST(HvMepModel, RunConnectorsAreNumberedFromZeroAndTakeTheRunsDomainAndSystem) {
  const auto db = hvtest::readText(kRun);
  const auto duct = element<VkHvRbsDuctCurve>(*db, 10);
  const auto& connectors = duct->getConnectorManager()->getConnectors();
  ASSERT_EQ(connectors.size(), 2u);
  // In the order of the file: the start of the duct takes air in, its end lets it out.
  const int flows[] = {Flow::kIn, Flow::kOut};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(connectors[i]->getIndex(), i);
    EXPECT_EQ(connectors[i]->getDomain(), Domain::kHvac);
    EXPECT_EQ(connectors[i]->getConnectorType(), VkHv::ConnectorType::kEnd);
    EXPECT_EQ(connectors[i]->getOwnerId(), duct->objectId());
    int flow = -1;
    EXPECT_EQ(connectors[i]->getDirection(flow), eOk);
    EXPECT_EQ(flow, flows[i]);
    VkHvObjectId system;
    EXPECT_EQ(connectors[i]->getMEPSystem(system), eOk);
    EXPECT_EQ(system.getHandle(), 30);
    // Without a classification of its own, the connector's is its system type's.
    int classification = -1;
    EXPECT_EQ(connectors[i]->getSystemType(classification), eOk);
    EXPECT_EQ(classification, SC::kSupplyAir);
  }
  // The run answers with the same system as its connectors, since theirs was taken from it.
  EXPECT_EQ(duct->getMEPSystemId().getHandle(), 30);
}

// A reference must use the numbering of the element it points at: the second connector of a duct
// is 1, but the second of a family instance is 2. Instance connectors are also written in the
// family's own coordinates, so origin and rotation of the instance apply to them, which is not so
// for a run.
TEST(HvMepModel, InstanceConnectorsAreNumberedFromOneAndPlacedByTheInstance) {
  const auto db = hvtest::readText(kRun);
  const auto elbow = element<VkHvFamilyInstance>(*db, 20);
  const auto& connectors = elbow->getBaseConnectorManager()->getConnectors();
  ASSERT_EQ(connectors.size(), 2u);
  EXPECT_EQ(connectors[0]->getIndex(), 1);
  EXPECT_EQ(connectors[1]->getIndex(), 2);
  // Connector 2 faces +Y of the elbow, which the quarter turn makes -X in the
  // model; its X axis stays up; it lies 0.1 m before the elbow's origin.
  VkGeMatrix3d frame;
  ASSERT_EQ(connectors[1]->getCoordinateSystem(frame), eOk);
  const VkGeTol tol(1e-9, 1e-9);
  // Traced: (0, 0.1, 0) turned by 90 degrees about Z is (-0.1, 0, 0), and adding the elbow's
  // origin (2.1, 0, 0) gives (2, 0, 0), exactly the end of the duct it is joined to.
  EXPECT_TRUE(frame.getCsOrigin().isEqualTo(metres(2, 0, 0), tol));
  EXPECT_TRUE(frame.getCsZAxis().isEqualTo(VkGeVector3d(-1, 0, 0), tol));
  EXPECT_TRUE(frame.getCsXAxis().isEqualTo(VkGeVector3d(0, 0, 1), tol));
  // The frame is right-handed with Z along the connector: (-1, 0, 0) cross (0, 0, 1) gives Y = (0,
  // 1, 0).
  EXPECT_TRUE(frame.getCsYAxis().isEqualTo(frame.getCsZAxis().cross(frame.getCsXAxis()), tol));
  // Its own classification wins over its system's; the first has no system
  // and no flow, and so no classification either.
  int classification = -1;
  EXPECT_EQ(connectors[1]->getSystemType(classification), eOk);
  EXPECT_EQ(classification, SC::kExhaustAir);
  VkHvObjectId system;
  // System 30 lists the elbow as a member, but that alone puts no connector into the system: only
  // a "system" on the connector or on its run does. A system that is absent is eKeyNotFound, while
  // a classification that cannot be derived is eNotApplicable.
  EXPECT_EQ(connectors[0]->getMEPSystem(system), eKeyNotFound);
  EXPECT_EQ(connectors[0]->getSystemType(classification), eNotApplicable);
  int flow = -1;
  // This connector leaves out "flow", and the reader reports that instead of assuming a direction.
  // The elbow's other connector does give one.
  EXPECT_EQ(connectors[1]->getDirection(flow), eNotApplicable);
}

// kRun names the joint on the duct only, and the elbow stands further down the file, so the
// reference can be resolved only once the later element is known. Both ends must then hold a
// reference to the other, each with the index in the other's numbering: 2 on the duct's side, 1 on
// the elbow's.
TEST(HvMepModel, AConnectionIsMadeBothWaysOnceWhicheverSideNamesIt) {
  const auto db = hvtest::readText(kRun);
  const auto ductEnd = element<VkHvRbsDuctCurve>(*db, 10)->getConnectorManager()->lookupConnector(1);
  const auto elbow = element<VkHvFamilyInstance>(*db, 20)->getBaseConnectorManager();
  ASSERT_EQ(ductEnd->getRefs().size(), 1u);
  EXPECT_EQ(ductEnd->getRefs()[0].getId().getHandle(), 20);
  EXPECT_EQ(ductEnd->getRefs()[0].getIndex(), 2);
  EXPECT_EQ(ductEnd->getRefs()[0].getConnectorType(), VkHv::ConnectorType::kEnd);
  const auto elbowEnd = elbow->lookupConnector(2);
  ASSERT_EQ(elbowEnd->getRefs().size(), 1u);
  EXPECT_EQ(elbowEnd->getRefs()[0].getId().getHandle(), 10);
  EXPECT_EQ(elbowEnd->getRefs()[0].getIndex(), 1);
  // The joint touches only the two connectors it names; the far ends of both elements stay free.
  EXPECT_FALSE(elbow->lookupConnector(1)->isConnected());
  EXPECT_FALSE(element<VkHvRbsDuctCurve>(*db, 10)->getConnectorManager()->lookupConnector(0)->isConnected());
  // The elbow's numbers are 1 and 2, so 3 lies past the end. Looking it up gives null, not an
  // error.
  EXPECT_TRUE(elbow->lookupConnector(3).isNull());

  // Named on both sides, and twice on one, the joint is made once.
  const auto both = hvtest::readText(model(R"(
    {"id": 10, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
     "connectedTo": [{"element": 11, "connector": 0}, {"element": 11, "connector": 0}]}]},
    {"id": 11, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [-1, 0, 0],
     "connectedTo": {"element": 10, "connector": 0}}]})"));
  // The text names this joint three times, twice from element 10 and once from element 11. Each
  // end must still hold a single reference, or anything walking the network would meet the
  // neighbour more than once. It also shows that "connectedTo" takes one object or a list.
  for (VkHvHandle handle : {10, 11}) {
    const auto end = element<VkHvRbsDuctCurve>(*both, handle)->getConnectorManager()->lookupConnector(0);
    ASSERT_EQ(end->getRefs().size(), 1u) << handle;
    EXPECT_EQ(end->getRefs()[0].getId().getHandle(), handle == 10 ? 11 : 10);
  }
}

TEST(HvMepModel, ASystemLeadsToEachMemberAndThenToItsBaseEquipment) {
  const auto db = hvtest::readText(kRun);
  const auto system = element<VkHvRbsSystem>(*db, 30);
  // Only members count. Element 10 is both member and base equipment, which leaves the number at 2
  // although the system has three connectors.
  EXPECT_EQ(system->getNumberOfElements(), 2);
  const auto& connectors = system->getConnectorMgr()->getConnectors();
  ASSERT_EQ(connectors.size(), 3u);
  struct Expected {
    VkHvHandle element;
    int index;  // the member's first connector in the system, else its first
  };
  // Member 20 gives 2, because its connector 1 has no system and connector 2 names system 30.
  // Member 10 gives 0, since both its connectors are in the system. The last row is the base
  // equipment, which gets a connector of its own even when it is already a member. Members keep
  // the order of the file, 20 before 10.
  const Expected expected[] = {{20, 2}, {10, 0}, {10, 0}};
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(connectors[i]->getIndex(), static_cast<int>(i));
    EXPECT_EQ(connectors[i]->getConnectorType(), VkHv::ConnectorType::kLogical);
    VkGeMatrix3d frame;
    // A logical connector only links elements and has no place in the model, so it has no frame to
    // give.
    EXPECT_EQ(connectors[i]->getCoordinateSystem(frame), eNotApplicable);
    ASSERT_EQ(connectors[i]->getRefs().size(), 1u) << i;
    EXPECT_EQ(connectors[i]->getRefs()[0].getId().getHandle(), expected[i].element) << i;
    EXPECT_EQ(connectors[i]->getRefs()[0].getIndex(), expected[i].index) << i;
  }
  ASSERT_EQ(system->getBaseConnectorIdArray().size(), 1u);
  // The base connector is named by the system's own id and index, not by those of the equipment.
  // The reference of connector 2 then leads on to element 10.
  EXPECT_EQ(system->getBaseConnectorIdArray()[0].getId(), system->objectId());
  EXPECT_EQ(system->getBaseConnectorIdArray()[0].getIndex(), 2);
}

// A duct without "connectors" has no connector manager at all, rather than an empty one, so
// callers must test for null. The system still makes a logical connector for such a member, and
// without base equipment it adds none after the members.
TEST(HvMepModel, MembersWithoutConnectorsAndSystemsWithoutBaseEquipment) {
  const auto db = hvtest::readText(model(R"(
    {"id": 10, "class": "duct", "type": 3},
    {"id": 30, "class": "mepSystem", "type": 5, "members": [10]})"));
  const auto system = element<VkHvRbsSystem>(*db, 30);
  EXPECT_TRUE(element<VkHvRbsDuctCurve>(*db, 10)->getConnectorManager().isNull());
  EXPECT_TRUE(system->getBaseConnectorIdArray().isEmpty());
  const auto& connectors = system->getConnectorMgr()->getConnectors();
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->getRefs()[0].getId().getHandle(), 10);
  // The link names the element alone: -1 cannot be mistaken for 0, which is the first connector of
  // a run.
  EXPECT_EQ(connectors[0]->getRefs()[0].getIndex(), -1);
}

TEST(HvMepModel, ElectricalSystemsWiresAndSystemTypes) {
  const auto db = hvtest::readText("{" + kHead + R"(,
    "elements": [
      {"id": 10, "class": "familyInstance", "type": 7,
       "connectors": [{"domain": "electrical", "origin": [0, 0, 0], "direction": [0, 0, 1], "system": 30}]},
      {"id": 11, "class": "wire", "system": 30,
       "connectors": [{"origin": [0, 0, 0], "direction": [0, 0, -1], "connectedTo": {"element": 10, "connector": 1}}]},
      {"id": 30, "class": "electricalSystem", "classification": "power", "members": [10]},
      {"id": 31, "class": "electricalSystem", "members": []}]})");
  const auto wire = element<VkHvRbsWireCurve>(*db, 11);
  const auto end = wire->getConnectorManager()->lookupConnector(0);
  EXPECT_EQ(end->getDomain(), Domain::kElectrical);
  EXPECT_EQ(end->getRefs()[0].getId().getHandle(), 10);
  int classification = -1;
  EXPECT_EQ(end->getSystemType(classification), eOk);
  // The wire takes "power" from system 30, which it names itself though the system does not list
  // it as a member. An electrical system carries its classification on the element, not on a type.
  EXPECT_EQ(classification, SC::kPower);
  EXPECT_EQ(element<VkHvRbsElectricalSystem>(*db, 30)->getSystemType(), SC::kPower);
  // Leaving out the classification is allowed and gives kUndefined; an empty member list is
  // accepted too.
  EXPECT_EQ(element<VkHvRbsElectricalSystem>(*db, 31)->getSystemType(), SC::kUndefined);
  EXPECT_EQ(element<VkHvRbsElectricalSystem>(*db, 30)->getHeaderCategoryId().getHandle(),
            VkHv::BuiltInCategory::kElectricalCircuit);
  EXPECT_EQ(element<VkHvRbsSystemType>(*db, 5)->getBasicSystemType(), SC::kSupplyAir);
}

// The rows must stand in the order of their values, from 0 without gaps. Keys and labels must be
// unique, since a key that two rows shared could not tell which value a file means.
TEST(HvMepModel, SystemClassificationsHaveOneKeyAndLabelEach) {
  std::set<std::string> keys;
  std::set<std::wstring> labels;
  int expected = 0;
  for (const VkHvSystemClassificationInfo& row : vkhvSystemClassifications()) {
    EXPECT_EQ(row.value, expected++);
    EXPECT_TRUE(keys.insert(row.name).second) << row.name;
    EXPECT_TRUE(labels.insert(row.label).second) << row.name;
    EXPECT_EQ(vkhvFindSystemClassification(row.value), &row);
  }
  // After the loop this is the number of rows, and so the first value past the table.
  EXPECT_EQ(vkhvFindSystemClassification(expected), nullptr);
  EXPECT_EQ(VkString(vkhvFindSystemClassification(SC::kDomesticColdWater)->label),
            VkString(L"Domestic Cold Water"));
}

TEST(HvMepModel, GuttersAndFasciasAreTheirProfileSweptAlongThePath) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "materials": [{"id": 2, "name": "Aluminium"}],
    "families": [{"id": 3, "name": "Gutter", "kind": "system", "category": "GUTTERS", "types": [{"id": 4, "name": "G"}]}],
    "elements": [
      {"id": 10, "class": "gutter", "type": 4, "material": 2,
       "profile": [[[-0.05, -0.05], [0.05, -0.05], [0.05, 0.05], [-0.05, 0.05], [-0.05, -0.05]]],
       "path": [[0, 0, 3], [4, 0, 3]]},
      {"id": 11, "class": "fascia",
       "profile": [[[-0.01, -0.1], [0.01, -0.1], [0.01, 0.1], [-0.01, 0.1], [-0.01, -0.1]]],
       "path": [[0, 1, 3], [4, 1, 3]]}]})");
  const auto gutter = element<VkHvGutter>(*db, 10);
  const auto fascia = element<VkHvFascia>(*db, 11);
  EXPECT_TRUE(gutter->isKindOf(VkHvSweepHost::desc()));
  // The gutter has a type in the GUTTERS family, whereas the fascia has neither type nor category
  // and must get its category from its class.
  EXPECT_EQ(gutter->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kGutters);
  EXPECT_EQ(fascia->getHeaderCategoryId().getHandle(), VkHv::BuiltInCategory::kFascias);
  EXPECT_EQ(gutter->getMaterialIds(false), VkArray<VkHvObjectId>{db->getObjectId(2, false)});
  const VkGeExtents3d box = gutter->getBBox();
  const VkGeTol tol(1e-9, 1e-9);
  // The profile reaches 0.05 m to each side of the path, which runs from x = 0 to 4 at z = 3. That
  // gives y from -0.05 to 0.05 and z from 2.95 to 3.05, with the ends cut flush at x = 0 and 4.
  EXPECT_TRUE(box.minPoint().isEqualTo(metres(0, -0.05, 2.95), tol));
  EXPECT_TRUE(box.maxPoint().isEqualTo(metres(4, 0.05, 3.05), tol));
}

// One model that must be refused. The elements go through model(), and the message needs to be
// only a part of the real one, so it may stop before a number such as the upper bound of an index.
struct Refusal {
  const char* what;
  std::string elements;
  std::string message;
};

TEST(HvMepModel, RefusedConnectionsConnectorsAndSystemsNameThePath) {
  // Ends in a comma because another element always follows it. It becomes elements[0] with the
  // single connector 0, so the faulty element of such a case is elements[1].
  const std::string duct = R"({"id": 10, "class": "duct", "type": 3,
    "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0]}]},)";
  // The path follows the way the text is written: a single object is "connectedTo", an entry of a
  // list "connectedTo[0]". An x axis of (-2, 0, 0) against the direction (1, 0, 0) shows that
  // neither its length nor its opposite sense makes a parallel axis acceptable.
  const Refusal refusals[] = {
      {"a connector that does not exist", duct + R"(
         {"id": 11, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
          "connectedTo": {"element": 10, "connector": 5}}]})",
       "elements[1].connectors[0].connectedTo.connector: element 10 has no connector 5"},
      {"a connection between domains", duct + R"(
         {"id": 11, "class": "pipe", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
          "connectedTo": [{"element": 10, "connector": 0}]}]})",
       "elements[1].connectors[0].connectedTo[0]: joins a pipe connector to a duct one"},
      {"a connector joined to itself", R"(
         {"id": 11, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
          "connectedTo": {"element": 11, "connector": 0}}]})",
       "elements[0].connectors[0].connectedTo: a connector cannot join itself"},
      {"an element that has no connectors", R"(
         {"id": 11, "class": "wall"},
         {"id": 12, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
          "connectedTo": {"element": 11, "connector": 0}}]})",
       "elements[1].connectors[0].connectedTo.element: element 11 has no connectors"},
      {"a negative connector index", duct + R"(
         {"id": 11, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0],
          "connectedTo": {"element": 10, "connector": -1}}]})",
       "elements[1].connectors[0].connectedTo.connector: must be from 0 to"},
      {"a system that is no MEP system", R"({"id": 11, "class": "wall"},
         {"id": 12, "class": "duct", "system": 11})",
       "elements[1].system: id 11 is not an MEP system"},
      {"a connector's system that is no MEP system", R"({"id": 11, "class": "wall"},
         {"id": 12, "class": "familyInstance", "type": 7,
          "connectors": [{"domain": "duct", "origin": [0, 0, 0], "direction": [1, 0, 0], "system": 11}]})",
       "elements[1].connectors[0].system: id 11 is not an MEP system"},
      {"a family instance connector without domain", R"(
         {"id": 12, "class": "familyInstance", "type": 7, "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0]}]})",
       "elements[0].connectors[0].domain: missing"},
      {"an unknown domain", R"(
         {"id": 12, "class": "duct", "connectors": [{"domain": "steam", "origin": [0, 0, 0], "direction": [1, 0, 0]}]})",
       "elements[0].connectors[0].domain: unknown value \"steam\""},
      {"an unknown flow", R"(
         {"id": 12, "class": "duct", "connectors": [{"flow": "up", "origin": [0, 0, 0], "direction": [1, 0, 0]}]})",
       "elements[0].connectors[0].flow: unknown value \"up\""},
      {"a connector without direction", R"(
         {"id": 12, "class": "duct", "connectors": [{"origin": [0, 0, 0]}]})",
       "elements[0].connectors[0].direction: missing"},
      {"an x axis along the direction", R"(
         {"id": 12, "class": "duct", "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0], "xAxis": [-2, 0, 0]}]})",
       "elements[0].connectors[0].xAxis: parallel to the direction"},
      {"an unknown classification", R"(
         {"id": 12, "class": "electricalSystem", "members": [], "classification": "steam"})",
       "elements[0].classification: unknown value \"steam\""},
      {"a member that does not exist", R"({"id": 12, "class": "mepSystem", "members": [99]})",
       "elements[0].members[0]: no element has id 99"},
      {"base equipment that does not exist",
       R"({"id": 12, "class": "mepSystem", "members": [], "baseEquipment": 99})",
       "elements[0].baseEquipment: no element has id 99"},
  };
  // Each case has its own try block and records failures without stopping, so one model that is
  // read by mistake does not hide the results of the others.
  for (const Refusal& r : refusals) {
    try {
      hvtest::readText(model(r.elements));
      ADD_FAILURE() << r.what << ": the file was read";
    } catch (const VkError& e) {
      const std::string message = e.description().toUtf8();
      EXPECT_EQ(e.code(), eInvalidInput) << r.what;
      EXPECT_NE(message.find("test.json: " + r.message), std::string::npos) << r.what << ": " << message;
    }
  }
}

// "supplyAir" is a valid value, so the refusal is about where it stands: the type belongs to a
// furniture family, while type 5 in kHead may have one because its family is of the category
// DUCT_SYSTEM.
TEST(HvMepModel, OnlySystemTypesHaveAClassification) {
  try {
    hvtest::readText(R"({"version": 1, "units": {"length": "m"}, "families": [{"id": 2, "name": "Chair",
      "category": "FURNITURE", "types": [{"id": 3, "name": "C", "classification": "supplyAir"}]}]})");
    FAIL() << "the file was read";
  } catch (const VkError& e) {
    EXPECT_NE(e.description().toUtf8().find(
                  "families[0].types[0].classification: only system types have a classification"),
              std::string::npos)
        << e.description().toUtf8();
  }
}

}  // namespace
