#pragma once
// The classifications of MEP systems (what a system carries: supply air,
// domestic cold water, power, ...). System types, electrical systems and
// connectors hold one as an integer; users know them by their labels,
// which the label utility hands out.

#include <span>

namespace VkHv {
namespace MEPSystemClassification {
enum Enum : int {
  kUndefined = 0,
  kSupplyAir = 1,
  kReturnAir = 2,
  kExhaustAir = 3,
  kOtherAir = 4,
  kHydronicSupply = 5,
  kHydronicReturn = 6,
  kDomesticHotWater = 7,
  kDomesticColdWater = 8,
  kSanitary = 9,
  kVent = 10,
  kStorm = 11,
  kCondensateDrain = 12,
  kRecirculation = 13,
  kFireProtectionWet = 14,
  kFireProtectionDry = 15,
  kFireProtectionPreAction = 16,
  kFireProtectionOther = 17,
  kOther = 18,
  kPower = 19,
  kPowerBalanced = 20,
  kPowerUnbalanced = 21,
  kDataCircuit = 22,
  kTelephone = 23,
  kSecurity = 24,
  kFireAlarm = 25,
  kNurseCall = 26,
  kControls = 27,
  kCommunication = 28,
  kSwitchTopology = 29,
};
}  // namespace MEPSystemClassification
}  // namespace VkHv

struct VkHvSystemClassificationInfo {
  VkHv::MEPSystemClassification::Enum value;
  const char* name;      // the model file's name, "supplyAir"
  const wchar_t* label;  // what users see, "Supply Air"
};

// Every classification, ascending by value.
std::span<const VkHvSystemClassificationInfo> vkhvSystemClassifications();
// The classification of a value; null for a value that names none.
const VkHvSystemClassificationInfo* vkhvFindSystemClassification(int value);
