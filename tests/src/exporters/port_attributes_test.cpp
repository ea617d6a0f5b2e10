// Port placement and attributes: a port lies at its connector relative to
// its host with Axis along the way the medium flows (the connector's Z, or
// against it for a SINK) and RefDirection along the connector's X; names,
// port and system types, and the modeller's "PortDescription <n>" entries.

#include <gtest/gtest.h>

#include <cmath>

#include "exporters/element_connectors.h"
#include "exporters/port_attributes.h"
#include "ifc/creators_elements.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/snapped_geometry.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/export_state.h"
#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Metres in a foot. Connector frames are given in feet, so a length in metres is divided by this:
// 1 m becomes about 3.28.
constexpr double kFoot = 0.3048;

// The enumeration value comes from the model's own schema. The result of setTextValue is dropped,
// so a misspelt literal is not reported here.
VkDAI::Enum flow(VkDAI::Model* model, const char* literal) {
  VkDAI::Enum value = createEnumValue(model, "IfcFlowDirectionEnum");
  static_cast<void>(value.setTextValue(literal));
  return value;
}

// A fitting per description text, with the text as its "PortDescription 1"
// (its first connector's), and a duct with the first text as its
// "PortDescription 1" (its connector 0's).
std::string describedModel(const std::vector<std::string>& texts, const char* domain = "duct") {
  // Fittings are numbered from 10 in the order of the texts, and the duct is always 50, so more
  // than 40 texts would make the ids collide. The texts go into the JSON unescaped.
  std::string elements;
  int id = 10;
  for (const std::string& text : texts) {
    elements += R"({"id": )" + std::to_string(id++) + R"(, "class": "familyInstance", "type": 105, "level": 1,
       "parameters": {"PortDescription 1": ")" +
                text + R"("},
       "connectors": [{"domain": ")" +
                domain + R"(", "origin": [0, 0, 0], "direction": [1, 0, 0]}]}, )";
  }
  // Each fitting ends in a comma, which the duct entry relies on as the last one. At least one
  // text is needed, because front() of an empty vector is undefined.
  elements +=
      R"({"id": 50, "class": "duct", "type": 101, "level": 1, "parameters": {"PortDescription 1": ")" +
      texts.front() + R"("}, "connectors": [{"origin": [0, 0, 0], "direction": [1, 0, 0]}]})";
  return mepModel(elements);
}

// Each test builds its model with start, which sets the run up but exports no elements, and then
// calls the port functions directly on connectors of the database or on one made by hand.
class PortAttributesTest : public ::testing::Test {
 protected:
  // A second call replaces the run, so model pointers and connectors taken from the earlier one
  // must be fetched again.
  void start(const std::string& model, int fileVersion) {
    m_run = std::make_unique<MepRun>(model, fileVersion);
    m_run->setUp();
  }
  // The index is the connector's own number, not a position: a fitting's first connector is 1, a
  // duct's is 0.
  VkHvConnectorPtr connectorOf(VkHvHandle element, int index) {
    return findElementConnector(*m_run->database().getObjectId(element, false).openAs<VkHvElement>(), index);
  }
  std::unique_ptr<MepRun> m_run;
};

// An empty value stands both for a key that is not found and for one with nothing after its equals
// sign.
struct DescriptionCase {
  const char* text;
  const char* key;
  const char* value;
};

TEST_F(PortAttributesTest, AnEntryAnswersItsKeyOnlyFromTheStartOfTheEntry) {
  // Entries are separated by commas, spaces around them are ignored, and the key must match in
  // case. "XFlow=SINK,Flow=SOURCE" answers Flow with SOURCE, since the first entry merely ends in
  // the key. In "PortName=A=B,PortName=C" the first entry wins and its value runs from the first
  // equals sign, giving "A=B".
  const DescriptionCase cases[] = {
      {"Flow=SOURCE,PortName=Main,SystemType=heating", "PortName", "Main"},
      {"Flow=SOURCE,PortName=Main,SystemType=heating", "SystemType", "heating"},
      {"Flow=SOURCE, PortName=Main ", "PortName", "Main"},
      {"XFlow=SINK", "Flow", ""},
      {"XFlow=SINK,Flow=SOURCE", "Flow", "SOURCE"},
      {"PortName=", "PortName", ""},
      {"PortName", "PortName", ""},
      {"SystemType=heating", "PortName", ""},
      {"PortName=A=B,PortName=C", "PortName", "A=B"},
      {"portname=Main", "PortName", ""},
  };
  std::vector<std::string> texts;
  for (const DescriptionCase& c : cases) texts.push_back(c.text);
  start(describedModel(texts), 10);
  // Case i was written to fitting 10 + i, so each text is read from an element of its own.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].text) + " / " + cases[i].key);
    EXPECT_EQ(getConnectorDescriptionValue(connectorOf(10 + static_cast<int>(i), 1),
                                           VkString::fromUtf8(cases[i].key)),
              VkString::fromUtf8(cases[i].value));
  }
  // An empty key and a null connector are both accepted and answer with an empty text.
  EXPECT_TRUE(getConnectorDescriptionValue(connectorOf(10, 1), VkString()).isEmpty());
  EXPECT_TRUE(getConnectorDescriptionValue(VkHvConnectorPtr(), L"PortName").isEmpty());
}

TEST_F(PortAttributesTest, DuctsNumberTheirDescriptionsFromOneFittingsByTheirIndexAndTheTextIsReadOnce) {
  start(describedModel({"PortName=Main"}), 10);
  // The duct's connector 0 and the fitting's connector 1 both read "PortDescription 1".
  EXPECT_EQ(getConnectorDescriptionValue(connectorOf(50, 0), L"PortName"), VkString(L"Main"));
  // The pointer is kept, so the later question goes to the same connector object that has already
  // read its text.
  const VkHvConnectorPtr fitting = connectorOf(10, 1);
  EXPECT_EQ(getConnectorDescriptionValue(fitting, L"PortName"), VkString(L"Main"));
  // Parameter 90 is "PortDescription 1" in mepModel. The old answer after this change shows that
  // the parameter is not read again.
  m_run->database().getObjectId(10, false).openAs<VkHvElement>()->setParam(
      90, VkHvParamValue(VkString(L"PortName=Other")));
  EXPECT_EQ(getConnectorDescriptionValue(fitting, L"PortName"), VkString(L"Main"));
}

TEST_F(PortAttributesTest, PortNamesTellTheFlowTheElementAndTheConnector) {
  start(mepModel(""), 10);
  VkDAI::Model* model = m_run->model();
  // The level serves as the element here, as the model has no others and the name uses just the
  // id.
  const VkHvObjectId element = m_run->database().getObjectId(1, false);
  EXPECT_EQ(makePortName(flow(model, "SINK"), element, 2), VkString(L"InPort_1_2"));
  EXPECT_EQ(makePortName(flow(model, "SOURCE"), element, 0), VkString(L"OutPort_1_0"));
  EXPECT_EQ(makePortName(flow(model, "SOURCEANDSINK"), element, 7), VkString(L"Port_1_7"));
  // An enumeration value that was never set gets the neutral prefix, like SOURCEANDSINK.
  EXPECT_EQ(makePortName(VkDAI::Enum(), element, 7), VkString(L"Port_1_7"));
}

TEST_F(PortAttributesTest, PortTypesByDomain) {
  start(mepModel(""), 10);
  // The last two pairs lie outside the mapped domains 1 to 4 and fall back to NOTDEFINED.
  const std::pair<int, const char*> cases[] = {{1, "DUCT"},         {2, "CABLE"},      {3, "PIPE"},
                                               {4, "CABLECARRIER"}, {0, "NOTDEFINED"}, {7, "NOTDEFINED"}};
  for (const auto& [domain, literal] : cases)
    EXPECT_EQ(getPortTypeEnum(m_run->model(), domain).getTextValue(), VkAnsiString(literal)) << domain;
}

// The expected directions are in the host's coordinates, not the model's.
struct PlacementCase {
  const char* flow;
  VkGeVector3d axis, refDirection;
};

// A host placed at (1, 0, 0) m turned a quarter about Z; a connector at
// (1, 2, 0) m facing +Y of the model with its X up. The run exports
// millimetres.
TEST_F(PortAttributesTest, APortLiesAtItsConnectorWithAxisAlongTheFlow) {
  start(mepModel(""), 10);
  VkDAI::Model* model = m_run->model();
  // The host's origin is already in export millimetres, while the connector's frame below is in
  // feet. The host's X points along the model's Y, and its Y therefore along the model's -X.
  const VkGePoint3d hostOrigin(1000, 0, 0);
  const VkGeVector3d hostZ(0, 0, 1), hostX(0, 1, 0);
  const VkDAIObjectId host =
      createIfcBuildingElementProxy(model, nullptr, generateGuid(), getOwnerHistory(),
                                    createLocalPlacementAt(model, {}, &hostOrigin, &hostZ, &hostX), {}, "");
  auto connector = VkRxObjectImpl<VkHvConnector>::createObject(VkHvObjectId(), 1, VkHv::ConnectorType::kEnd,
                                                               VkHv::ConnectorDomain::kHvac);
  VkGeMatrix3d frame;
  // The connector lies 2 m from the host along the model's Y, which is the host's X, hence the
  // expected location (2000, 0, 0). Its Z also points that way, giving an Axis of (1, 0, 0), while
  // its X stays up.
  frame.setCoordSystem(VkGePoint3d(1 / kFoot, 2 / kFoot, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(-1, 0, 0),
                       VkGeVector3d(0, 1, 0));
  connector->setFrame(frame);
  const PlacementCase cases[] = {{"SOURCE", VkGeVector3d(1, 0, 0), VkGeVector3d(0, 0, 1)},
                                 {"SOURCEANDSINK", VkGeVector3d(1, 0, 0), VkGeVector3d(0, 0, 1)},
                                 {"SINK", VkGeVector3d(-1, 0, 0), VkGeVector3d(0, 0, -1)}};
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.flow);
    const VkDAIObjectId placement = computePortPlacement(model, *connector, host, flow(model, c.flow));
    // The port must hang on the host's placement; otherwise the relative coordinates below would
    // mean another point.
    EXPECT_EQ(m_run->ref(placement, "PlacementRelTo"), m_run->ref(host, "ObjectPlacement"));
    const VkDAIObjectId axes = m_run->ref(placement, "RelativePlacement");
    const VkArray<double> location = m_run->coordinates(m_run->ref(axes, "Location"));
    ASSERT_EQ(location.size(), 3u);
    EXPECT_NEAR(location[0], 2000.0, 1e-9);
    EXPECT_NEAR(location[1], 0.0, 1e-9);
    EXPECT_NEAR(location[2], 0.0, 1e-9);
    // Both attributes are optional, so their presence is asserted before their ratios are read.
    ASSERT_TRUE(m_run->isSet(axes, "Axis"));
    ASSERT_TRUE(m_run->isSet(axes, "RefDirection"));
    const VkArray<double> axis = m_run->reals(m_run->ref(axes, "Axis"), "DirectionRatios");
    const VkArray<double> refDirection = m_run->reals(m_run->ref(axes, "RefDirection"), "DirectionRatios");
    ASSERT_EQ(axis.size(), 3u);
    ASSERT_EQ(refDirection.size(), 3u);
    EXPECT_TRUE(VkGeVector3d(axis[0], axis[1], axis[2]).isEqualTo(c.axis));
    EXPECT_TRUE(VkGeVector3d(refDirection[0], refDirection[1], refDirection[2]).isEqualTo(c.refDirection));
  }
  // A connector on the host's own frame needs no directions; one without a frame gets no placement.
  VkGeMatrix3d own;
  // This frame equals the host's in origin and axes, and SOURCE reverses nothing, so the relative
  // placement has no rotation to write.
  own.setCoordSystem(VkGePoint3d(1 / kFoot, 0, 0), VkGeVector3d(0, 1, 0), VkGeVector3d(-1, 0, 0),
                     VkGeVector3d(0, 0, 1));
  connector->setFrame(own);
  const VkDAIObjectId axes =
      m_run->ref(computePortPlacement(model, *connector, host, flow(model, "SOURCE")), "RelativePlacement");
  EXPECT_FALSE(m_run->isSet(axes, "Axis"));
  EXPECT_FALSE(m_run->isSet(axes, "RefDirection"));
  const auto unplaced = VkRxObjectImpl<VkHvConnector>::createObject();
  EXPECT_TRUE(computePortPlacement(model, *unplaced, host, flow(model, "SOURCE")).isNull());
}

// One row gives the file version, the connector's domain and its description text, then what the
// port must hold afterwards.
struct AttributeCase {
  int fileVersion;
  const char* domain;
  const char* description;
  const char* flow;            // FlowDirection afterwards
  const char* predefinedType;  // "" when not written
  // Empty when not written, as with the predefined type.
  const char* systemType;
};

TEST_F(PortAttributesTest, AttributesBySchemaDomainAndDescription) {
  // The duct keeps SOURCE despite its Flow=SINK, while the electrical connector takes SINK from
  // its entry, though not the lower-case "sink". System types match in either case: "heating" and
  // "Heating" both give HEATING, and "steam" or no entry gives NOTDEFINED. Version 4 writes
  // neither the port type nor the system type.
  const AttributeCase cases[] = {
      {10, "duct", "PortName=Main,SystemType=heating,Flow=SINK", "SOURCE", "DUCT", "HEATING"},
      {11, "duct", "PortName=Main,SystemType=Heating", "SOURCE", "DUCT", "HEATING"},
      {4, "duct", "PortName=Main,SystemType=heating", "SOURCE", "", ""},
      {10, "electrical", "Flow=SINK", "SINK", "CABLE", "NOTDEFINED"},
      {10, "electrical", "Flow=sink", "SOURCE", "CABLE", "NOTDEFINED"},
      {10, "pipe", "SystemType=steam", "SOURCE", "PIPE", "NOTDEFINED"},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileVersion) + " " + c.domain + " " + c.description);
    start(describedModel({c.description}, c.domain), c.fileVersion);
    VkDAI::Model* model = m_run->model();
    // The direction goes in as SOURCE and may be changed by setPortAttributes, so the variable and
    // the port's FlowDirection are both checked.
    VkDAI::Enum direction = flow(model, "SOURCE");
    const VkDAIObjectId port =
        createIfcDistributionPort(model, nullptr, generateGuid(), getOwnerHistory(), {}, {}, direction);
    const VkHvConnectorPtr connector = connectorOf(10, 1);
    // "Flow" is here the text for the port's Description, not the key of an entry.
    setPortAttributes(model, port, connector, L"Flow", m_run->database().getObjectId(10, false), direction);
    EXPECT_EQ(direction.getTextValue(), VkAnsiString(c.flow));
    EXPECT_EQ(m_run->text(port, "FlowDirection"), c.flow);
    EXPECT_EQ(m_run->text(port, "Description"), "Flow");
    const std::string name = m_run->text(port, "Name");
    // Without a PortName entry the name is built from the final direction: the electrical row with
    // Flow=SINK starts as SOURCE yet is named InPort_10_1.
    EXPECT_EQ(name, std::string(c.description).find("PortName=Main") == 0
                        ? "Main"
                        : (c.flow == std::string("SINK") ? "InPort_10_1" : "OutPort_10_1"));
    EXPECT_EQ(m_run->text(port, "PredefinedType"), c.predefinedType);
    EXPECT_EQ(m_run->text(port, "SystemType"), c.systemType);
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
