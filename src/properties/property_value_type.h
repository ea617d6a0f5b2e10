#pragma once
// The IFC value type of a property, as the position of its defined type in
// the byte-ordered list of the IFC defined value types, and the kind of a
// base quantity.

#include <cstdint>

namespace WQ_IFCEXPORT {

using PropertyValueType = std::uint32_t;

namespace PropertyValueTypes {
inline constexpr PropertyValueType kAreaMeasure = 5;
inline constexpr PropertyValueType kBoolean = 6;
inline constexpr PropertyValueType kCountMeasure = 12;
inline constexpr PropertyValueType kIdentifier = 40;
inline constexpr PropertyValueType kInteger = 43;
inline constexpr PropertyValueType kLabel = 48;
inline constexpr PropertyValueType kLengthMeasure = 50;
inline constexpr PropertyValueType kPlaneAngleMeasure = 81;
inline constexpr PropertyValueType kPositiveLengthMeasure = 82;
inline constexpr PropertyValueType kPowerMeasure = 85;
inline constexpr PropertyValueType kText = 109;
inline constexpr PropertyValueType kThermalTransmittanceMeasure = 118;
inline constexpr PropertyValueType kVolumeMeasure = 126;
}  // namespace PropertyValueTypes

// Which IFC quantity a quantity entry becomes; kNone creates nothing.
namespace QuantityKinds {
inline constexpr int kNone = 0;
inline constexpr int kLength = 2;
inline constexpr int kArea = 3;
inline constexpr int kVolume = 4;
inline constexpr int kWeight = 5;
}  // namespace QuantityKinds

}  // namespace WQ_IFCEXPORT
