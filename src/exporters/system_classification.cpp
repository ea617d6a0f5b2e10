/*
 * Translates the classifications of building service systems and connectors into
 * IfcDistributionSystemEnum values, and lists the elements of a system. A system or connector
 * yields a number, the number a label, and the label a value in a map filled from the row table.
 * The label is the only link between the two halves, so the table must spell labels as the label
 * utilities return them. The map is export state, shared by the look-ups of a run.
 */
#include "exporters/system_classification.h"

#include <initializer_list>
#include <map>

#include "hv/vk_hv_connector_manager.h"
#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_mep.h"
#include "hv/vk_hv_object.h"
#include "ifc/entity_factory.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// An initializer_list does not own its values. Those of the table live as long as the table
// itself, as they are created with it at namespace scope.
struct ClassificationRow {
  const wchar_t* label;
  std::initializer_list<const char*> candidates;
};

// The labels of system classifications and the IfcDistributionSystemEnum
// values they stand for, the first one the schema accepts being used.
const ClassificationRow kClassificationRows[] = {
    {L"UndefinedSystemClassification",
     {"NOTDEFINED", "CHEMICAL", "CHILLEDWATER", "DISPOSAL", "EARTHING", "FUEL", "GAS", "HAZARDOUS",
      "LIGHTNINGPROTECTION", "VACUUM"}},
    {L"Undefined", {"NOTDEFINED"}},
    {L"Supply Air", {"VENTILATION"}},
    {L"Return Air", {"VENTILATION"}},
    {L"Exhaust Air", {"EXHAUST"}},
    {L"Other Air", {"USERDEFINED", "AIRCONDITIONING", "COMPRESSEDAIR"}},
    {L"Data", {"DATA", "SIGNAL"}},
    {L"Power", {"ELECTRICAL", "LIGHTING"}},
    {L"Hydronic Supply", {"HEATING"}},
    {L"Hydronic Return", {"HEATING"}},
    {L"Telephone", {"TELEPHONE", "COMMUNICATION", "ELECTROACOUSTIC"}},
    {L"Security", {"SECURITY"}},
    {L"Fire Alarm", {"ELECTROACOUSTIC"}},
    {L"Nurse Call", {"COMMUNICATION"}},
    {L"Controls", {"CONTROL"}},
    {L"Communication", {"COMMUNICATION", "AUDIOVISUAL", "TV"}},
    // Condensate drains carry the water of cooling coils away; condenser
    // water is the cooling-tower loop.
    {L"Condensate Drain", {"DRAINAGE", "CONDENSERWATER"}},
    {L"Sanitary", {"SEWAGE", "WASTEWATER"}},
    {L"Vent", {"VENT"}},
    {L"Storm", {"STORMWATER", "RAINWATER", "DRAINAGE"}},
    {L"Domestic Hot Water", {"DOMESTICHOTWATER"}},
    {L"Domestic Cold Water", {"DOMESTICCOLDWATER", "WATERSUPPLY"}},
    // Recirculation may be of hot water or of a hydronic loop: no one value.
    {L"Recirculation", {"NOTDEFINED"}},
    {L"Other", {"USERDEFINED"}},
    {L"Fire Protection Wet", {"FIREPROTECTION"}},
    {L"Fire Protection Dry", {"FIREPROTECTION"}},
    {L"Fire Protection Pre-Action", {"FIREPROTECTION"}},
    {L"Fire Protection Other", {"FIREPROTECTION"}},
    {L"Switch Topology", {"CONTROL"}},
    {L"Power - Balanced", {"ELECTRICAL"}},
    {L"Power - Unbalanced", {"ELECTRICAL"}},
    {L"Cable Tray Conduit", {"CONVEYING"}},
};

// The values of the run's schema that each label's candidates give, built
// on the first look-up of a run (export-wide state).
struct SystemClassificationMap {
  // Accepted values keep the order of the row's candidates, so the first is the preferred one. A
  // label whose candidates were all refused has an empty array.
  std::map<VkString, VkArray<VkDAI::Enum>> values;
};

void fillClassificationMap(VkDAI::Model* model, SystemClassificationMap& map) {
  for (const ClassificationRow& row : kClassificationRows) {
    // Creates the entry even if nothing is accepted below, so the map is no longer empty after one
    // fill and is not filled again.
    VkArray<VkDAI::Enum>& accepted = map.values[row.label];
    for (const char* candidate : row.candidates) {
      VkDAI::Enum value = createEnumValue(model, "IfcDistributionSystemEnum");
      // Texts the schema does not know are left out. If it refuses USERDEFINED but knows
      // AIRCONDITIONING, "Other Air" gives AIRCONDITIONING.
      if (value.setTextValue(candidate)) accepted.append(value);
    }
  }
}

// The label utilities of the label module while it is loaded; null
// otherwise. VkError_NotThatKindOfClass for an extension of another class.
VkHvLabelUtilsPEPtr labelUtilities() {
  return VkHvLabelUtilsPEPtr(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get());
}

// The label of a classification, "UndefinedSystemClassification" without
// label utilities.
VkString classificationLabel(int classification) {
  const VkHvLabelUtilsPEPtr labels = labelUtilities();
  if (!labels) return L"UndefinedSystemClassification";
  return labels->getLabelFor(static_cast<VkHv::MEPSystemClassification::Enum>(classification));
}

}  // namespace

VkDAI::Enum getSystemClassificationEnum(VkDAI::Model* model, const VkString& label) {
  VkDAI::Enum value = createEnumValue(model, "IfcDistributionSystemEnum");
  static_cast<void>(value.setTextValue("NOTDEFINED"));
  SystemClassificationMap& map = exportStateItem<SystemClassificationMap>();
  // Uses the model of the first call; later calls reuse these values whatever model they pass.
  if (map.values.empty()) fillClassificationMap(model, map);
  if (label.isEmpty()) return value;
  const auto found = map.values.find(label);
  // An unknown label and a label without accepted values both give the NOTDEFINED value prepared
  // above.
  return found == map.values.end() || found->second.isEmpty() ? value : found->second[0];
}

// An electrical system holds its classification itself, any other takes it from its type element.
// Without a type the classification stays 0, and the label of 0 is looked up like any other.
VkDAI::Enum getDistributionSystemEnum(VkDAI::Model* model, const VkHvRbsSystem& system) {
  int classification = 0;
  if (system.isA() == VkHvRbsElectricalSystem::desc()) {
    classification = static_cast<const VkHvRbsElectricalSystem&>(system).getSystemType();
  } else if (const VkRxObjectPtr type = system.getTypeID().openObject()) {
    classification = VkSmartPtr<VkHvRbsSystemType>(type.get())->getBasicSystemType();
  }
  return getSystemClassificationEnum(model, classificationLabel(classification));
}

VkDAI::Enum getPortSystemEnum(VkDAI::Model* model, const VkHvConnector& connector) {
  // The domain alone decides here, so the system type of such a connector is not asked for.
  if (connector.getDomain() == VkHv::ConnectorDomain::kCableTrayConduit)
    return getSystemClassificationEnum(model, L"Cable Tray Conduit");
  int classification = 0;
  // A connector that cannot tell its system type is looked up under the undefined label and does
  // not fail the export.
  if (connector.getSystemType(classification) != eOk)
    return getSystemClassificationEnum(model, L"UndefinedSystemClassification");
  return getSystemClassificationEnum(model, classificationLabel(classification));
}

// Reaches the members through the system's connectors, taking the owner of the first reference of
// each. An element reached through two connectors is listed twice.
VkArray<VkHvObjectId> getSystemMemberIds(const VkHvRbsSystem* system) {
  VkArray<VkHvObjectId> members;
  if (!system) return members;
  const VkHvConnectorManagerPtr connectors = system->getConnectorMgr();
  if (!connectors) return members;
  // Limits the connectors visited, not the ids found: one without a usable reference also uses up
  // a place. With 3 elements and a second connector that has no reference, 2 ids come back.
  int remaining = system->getNumberOfElements();
  for (const VkHvConnectorPtr& connector : connectors->getConnectors()) {
    if (remaining == 0) break;
    const VkArray<VkHvConnectorId>& refs = connector->getRefs();
    if (!refs.isEmpty() && !refs[0].getId().isNull()) members.append(refs[0].getId());
    --remaining;
  }
  return members;
}

}  // namespace WQ_IFCEXPORT
