#pragma once
// What the stair exporter and its neighbours ask of a stair element: is it
// a stair, what are its runs, landings and supports, what kind of run is a
// run, and which stair and flight predefined types they get.

#include <span>

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// The kind of a run's first known run cell.
enum class RunCellKind { kNone = 0, kWinder = 1, kSketched = 2, kStraight = 3, kSpiral = 4 };

// A shape name and the predefined type it stands for.
struct ShapeName {
  const char* name;
  const char* type;
};
// The type of the first name equal to the shape once spaces and
// underscores are dropped, letter case ignored; NOTDEFINED for none.
VkAnsiString typeFromShapeName(const VkAnsiString& shape, std::span<const ShapeName> names);

// The element's header category is the stairs category.
bool isStair(const VkHvElement& element);
// A stair element that is no component stair, family instance or direct shape.
bool isOtherStairElement(const VkHvElement& element);
// The IfcStairTypeEnum literal of a shape name ("Straight Run",
// "two_quarter_turn_stair", ...): spaces and underscores dropped, letter
// case ignored; NOTDEFINED for any other text.
VkAnsiString stairTypeFromShape(const VkAnsiString& shape);
RunCellKind getRunCellKind(const VkHvElement& run);
// The IfcStairFlightTypeEnum literal of a run.
VkAnsiString flightTypeFromRun(const VkHvElement& run);
// The runs and landings of a stair, bottom first; its supports. Taken from
// the stair itself, else from its group helper cell.
VkArray<VkHvObjectId> getStairRunsAndLandings(const VkHvElement& stair);
VkArray<VkHvObjectId> getStairSupports(const VkHvElement& stair);
// The IfcStairTypeEnum literal from the number of straight, curved and
// winder runs and landings and the directions of the runs' base lines. An id
// that opens to something other than an element throws
// VkError_NotThatKindOfClass.
VkAnsiString stairTypeFromRuns(const VkHvElement& stair);
// The total length of the base lines of the element's run cells (feet).
double getRunBaseLineLength(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
