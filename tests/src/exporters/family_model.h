#pragma once
// A small model for the family-instance tests: one storey level, a layered
// straight wall, a door and a window hosted by it and two chairs of one
// type, with the door type's parameters given by the test.

#include <string>

namespace WQ_IFCEXPORT::testing {

// doorTypeParameters: the members of the door type's "parameters" object
// (may be empty); extraElements: further element entries, each with a
// leading comma; windowTypeParameters: the members of the window type's
// "parameters" object (may be empty).
std::string familyModelText(const std::string& doorTypeParameters = "", const std::string& extraElements = "",
                            const std::string& windowTypeParameters = "");

// Handles of the model's elements.
constexpr int kWallId = 1000;
constexpr int kDoorId = 1001;
constexpr int kWindowId = 1002;
constexpr int kFirstChairId = 1003;
constexpr int kSecondChairId = 1004;
constexpr int kDoorTypeId = 141;

}  // namespace WQ_IFCEXPORT::testing
