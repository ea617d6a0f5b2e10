/*
 * Keeps one table that ties each classification's number to its model-file name and its user
 * label, and serves it whole or by single row. Both functions refer to static storage, so callers
 * may keep the result and must not free it.
 */
#include "hv/vk_hv_system_classification.h"

namespace {
using namespace VkHv::MEPSystemClassification;

// Rows run through the values 0 to 29 without gaps. Callers are promised ascending order, so a new
// row goes in at its value's place. The file name can differ from the enumerator: kDataCircuit is
// "data".
const VkHvSystemClassificationInfo kClassifications[] = {
    {kUndefined, "undefined", L"Undefined"},
    {kSupplyAir, "supplyAir", L"Supply Air"},
    {kReturnAir, "returnAir", L"Return Air"},
    {kExhaustAir, "exhaustAir", L"Exhaust Air"},
    {kOtherAir, "otherAir", L"Other Air"},
    {kHydronicSupply, "hydronicSupply", L"Hydronic Supply"},
    {kHydronicReturn, "hydronicReturn", L"Hydronic Return"},
    {kDomesticHotWater, "domesticHotWater", L"Domestic Hot Water"},
    {kDomesticColdWater, "domesticColdWater", L"Domestic Cold Water"},
    {kSanitary, "sanitary", L"Sanitary"},
    {kVent, "vent", L"Vent"},
    {kStorm, "storm", L"Storm"},
    {kCondensateDrain, "condensateDrain", L"Condensate Drain"},
    {kRecirculation, "recirculation", L"Recirculation"},
    {kFireProtectionWet, "fireProtectionWet", L"Fire Protection Wet"},
    {kFireProtectionDry, "fireProtectionDry", L"Fire Protection Dry"},
    {kFireProtectionPreAction, "fireProtectionPreAction", L"Fire Protection Pre-Action"},
    {kFireProtectionOther, "fireProtectionOther", L"Fire Protection Other"},
    {kOther, "other", L"Other"},
    {kPower, "power", L"Power"},
    {kPowerBalanced, "powerBalanced", L"Power - Balanced"},
    {kPowerUnbalanced, "powerUnbalanced", L"Power - Unbalanced"},
    {kDataCircuit, "data", L"Data"},
    {kTelephone, "telephone", L"Telephone"},
    {kSecurity, "security", L"Security"},
    {kFireAlarm, "fireAlarm", L"Fire Alarm"},
    {kNurseCall, "nurseCall", L"Nurse Call"},
    {kControls, "controls", L"Controls"},
    {kCommunication, "communication", L"Communication"},
    {kSwitchTopology, "switchTopology", L"Switch Topology"},
};
}  // namespace

std::span<const VkHvSystemClassificationInfo> vkhvSystemClassifications() {
  return kClassifications;
}

// Matches on the value instead of indexing, so -1 or 30 runs off the loop and gives null, while 0
// finds the kUndefined row.
const VkHvSystemClassificationInfo* vkhvFindSystemClassification(int value) {
  for (const auto& row : kClassifications) {
    if (row.value == value) return &row;
  }
  return nullptr;
}
