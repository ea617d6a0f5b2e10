// System classifications and the MEP registries: what each classification
// label stands for in IFC4 and IFC4X3, the predefined types of systems and
// the system types of ports, the elements a system leads to, and how the
// registries of connectors and system members take what they are given.

#include <gtest/gtest.h>

#include "exporters/element_connectors.h"
#include "exporters/system_classification.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_mep.h"
#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "kernel/vk_error.h"
#include "run/connector_registries.h"
#include "run/export_state.h"
#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

struct LabelCase {
  const wchar_t* label;
  const char* value;
};

TEST(SystemClassification, EachLabelStandsForItsValueInIfc4AndIfc4x3) {
  const LabelCase cases[] = {
      {L"UndefinedSystemClassification", "NOTDEFINED"},
      {L"Undefined", "NOTDEFINED"},
      {L"Supply Air", "VENTILATION"},
      {L"Return Air", "VENTILATION"},
      {L"Exhaust Air", "EXHAUST"},
      {L"Other Air", "USERDEFINED"},
      {L"Data", "DATA"},
      {L"Power", "ELECTRICAL"},
      {L"Hydronic Supply", "HEATING"},
      {L"Hydronic Return", "HEATING"},
      {L"Telephone", "TELEPHONE"},
      {L"Security", "SECURITY"},
      {L"Fire Alarm", "ELECTROACOUSTIC"},
      {L"Nurse Call", "COMMUNICATION"},
      {L"Controls", "CONTROL"},
      {L"Communication", "COMMUNICATION"},
      {L"Condensate Drain", "DRAINAGE"},
      {L"Sanitary", "SEWAGE"},
      {L"Vent", "VENT"},
      {L"Storm", "STORMWATER"},
      {L"Domestic Hot Water", "DOMESTICHOTWATER"},
      {L"Domestic Cold Water", "DOMESTICCOLDWATER"},
      {L"Recirculation", "NOTDEFINED"},
      {L"Other", "USERDEFINED"},
      {L"Fire Protection Wet", "FIREPROTECTION"},
      {L"Fire Protection Dry", "FIREPROTECTION"},
      {L"Fire Protection Pre-Action", "FIREPROTECTION"},
      {L"Fire Protection Other", "FIREPROTECTION"},
      {L"Switch Topology", "CONTROL"},
      {L"Power - Balanced", "ELECTRICAL"},
      {L"Power - Unbalanced", "ELECTRICAL"},
      {L"Cable Tray Conduit", "CONVEYING"},
      // Labels are compared exactly.
      {L"supply air", "NOTDEFINED"},
      {L"Supply Air ", "NOTDEFINED"},
      {L"", "NOTDEFINED"},
  };
  for (const int fileVersion : {10, 11}) {
    MepRun run(mepModel(""), fileVersion);
    run.setUp();
    for (const LabelCase& c : cases) {
      EXPECT_EQ(getSystemClassificationEnum(run.model(), c.label).getTextValue(), VkAnsiString(c.value))
          << fileVersion << " " << VkString(c.label).toUtf8();
    }
  }
}

// A supply-air system of a duct and a fitting, with the duct as its base
// equipment too; a power circuit; a system typed by a type of another class.
std::string systemsModel() {
  return mepModel(ductJson(10, 0, 1, "", R"("system": 30)") +
                  R"(, {"id": 11, "class": "familyInstance", "type": 105, "level": 1,
       "connectors": [{"domain": "duct", "origin": [0, 0, 0], "direction": [1, 0, 0], "system": 30},
                      {"domain": "cableTrayConduit", "origin": [0, 0, 0], "direction": [-1, 0, 0], "system": 30}]},
     {"id": 12, "class": "familyInstance", "type": 105, "level": 1,
       "connectors": [{"domain": "duct", "origin": [0, 0, 0], "direction": [1, 0, 0]}]},
     {"id": 30, "class": "mepSystem", "type": 103, "members": [10, 11, 12], "baseEquipment": 10},
     {"id": 31, "class": "electricalSystem", "classification": "power", "members": []},
     {"id": 32, "class": "mepSystem", "type": 101, "members": []})");
}

TEST(SystemClassification, SystemsTakeTheirTypesClassificationAndPortsTheirConnectors) {
  MepRun run(systemsModel(), 10);
  run.setUp();
  VkDAI::Model* model = run.model();
  const auto open = [&](VkHvHandle handle) {
    return run.database().getObjectId(handle, false).openAs<VkHvElement>();
  };
  const auto system = [&](VkHvHandle handle) { return VkSmartPtr<VkHvRbsSystem>(open(handle).get()); };
  EXPECT_EQ(getDistributionSystemEnum(model, *system(30)).getTextValue(), VkAnsiString("VENTILATION"));
  EXPECT_EQ(getDistributionSystemEnum(model, *system(31)).getTextValue(), VkAnsiString("ELECTRICAL"));
  EXPECT_THROW(static_cast<void>(getDistributionSystemEnum(model, *system(32))), VkError);
  const VkHvConnectorPtr duct = findElementConnector(*open(11), 1), tray = findElementConnector(*open(11), 2);
  EXPECT_EQ(getPortSystemEnum(model, *duct).getTextValue(), VkAnsiString("VENTILATION"));
  // Cable tray and conduit connectors convey, whatever their system.
  EXPECT_EQ(getPortSystemEnum(model, *tray).getTextValue(), VkAnsiString("CONVEYING"));
  // A connector of no system has no classification.
  EXPECT_EQ(getPortSystemEnum(model, *findElementConnector(*open(12), 1)).getTextValue(),
            VkAnsiString("NOTDEFINED"));
  // Without the label utilities no label is known (the run's end finds
  // them gone).
  VkHvObject::desc()->delX(VkHvLabelUtilsPE::desc());
  EXPECT_EQ(getDistributionSystemEnum(model, *system(30)).getTextValue(), VkAnsiString("NOTDEFINED"));
}

TEST(SystemClassification, ASystemLeadsToAtMostItsMembersNotItsBaseEquipment) {
  MepRun run(systemsModel(), 10);
  run.setUp();
  const VkSmartPtr<VkHvRbsSystem> system(run.database().getObjectId(30, false).openAs<VkHvElement>().get());
  // Three members and the base equipment's connector: the members only.
  EXPECT_EQ(system->getConnectorMgr()->getConnectors().size(), 4u);
  const VkArray<VkHvObjectId> members = getSystemMemberIds(system.get());
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].getHandle(), 10);
  EXPECT_EQ(members[2].getHandle(), 12);
  EXPECT_TRUE(getSystemMemberIds(nullptr).isEmpty());
}

TEST(MepRegistries, SystemMembersKeepTheirOrderAndRepeatsAndRefuseWhatHasNoSystem) {
  MepRun run(systemsModel(), 10);
  run.setUp();
  ConnectionRegistry& connections = getConnectionRegistry();
  const VkHvObjectId system = run.database().getObjectId(30, false),
                     circuit = run.database().getObjectId(31, false);
  const VkDAIObjectId a =
      createIfcBuildingElementProxy(run.model(), nullptr, generateGuid(), getOwnerHistory(), {}, {}, "");
  connections.addSystemMember(system, a);
  connections.addSystemMember(system, VkDAIObjectId());
  connections.addSystemMember(system, a);
  EXPECT_EQ(connections.systemMembers().at(system), VkArray<VkDAIObjectId>({a, a}));
  try {
    connections.addSystemMember(VkHvObjectId(), a);
    ADD_FAILURE() << "a member of no system was taken";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eNotInRegistry);
  }
  try {
    connections.addElectricalSystemMember(circuit, a);
    ADD_FAILURE() << "a member of an unregistered circuit was taken";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eDuplicateKey);
  }
  connections.registerElectricalSystem(circuit);
  connections.addElectricalSystemMember(circuit, a);
  connections.registerElectricalSystem(circuit);
  EXPECT_EQ(connections.electricalSystems().at(circuit).size(), 1u);
}

TEST(MepRegistries, AnElementIsRecordedOnceWithItsFirstProductAndConnectors) {
  MepRun run(systemsModel(), 10);
  run.setUp();
  PortRegistry& ports = getPortRegistry();
  const auto open = [&](VkHvHandle handle) {
    return run.database().getObjectId(handle, false).openAs<VkHvElement>();
  };
  const auto proxy = [&] {
    return createIfcBuildingElementProxy(run.model(), nullptr, generateGuid(), getOwnerHistory(), {}, {}, "");
  };
  const VkDAIObjectId first = proxy(), second = proxy();
  registerElementConnectors(ports, *open(11), first);
  registerElementConnectors(ports, *open(11), second);
  EXPECT_EQ(ports.findInstanceIdForBimId(open(11)->objectId()), first);
  ASSERT_EQ(ports.pendingConnectors().size(), 1u);
  EXPECT_EQ(ports.pendingConnectors()[0].size(), 2u);
  // An element without connectors is recorded and queues nothing; one never
  // recorded is not found.
  registerElementConnectors(ports, *open(30), second);
  EXPECT_EQ(ports.findInstanceIdForBimId(open(30)->objectId()), second);
  EXPECT_EQ(ports.pendingConnectors().size(), 1u);
  EXPECT_TRUE(ports.findInstanceIdForBimId(open(12)->objectId()).isNull());
  // Runs hand out their connectors, systems and other elements none.
  EXPECT_EQ(getElementConnectors(*open(10)).size(), 2u);
  EXPECT_TRUE(getElementConnectors(*open(30)).isEmpty());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
