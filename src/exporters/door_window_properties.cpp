/*
 * Reads the lining, panel and style parameters of doors and windows and writes them as IFC
 * property entities. Small readers look a value up under several names and return an empty
 * optional when it is missing or out of range, which reaches the creators as a null pointer.
 * Panels are found by counting up numbered parameter names until one is missing. Lining and panels
 * of one element draw their GUIDs from the same indexed series, so their index ranges must not
 * overlap.
 */
#include "exporters/door_window_properties.h"

#include <optional>

#include "exporters/door_window_enums.h"
#include "geometry/export_length.h"
#include "hv/vk_hv_element.h"
#include "ifc/creators_types.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/parameter_getters.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using Length = std::optional<double>;

// The pointer refers into the optional passed in, so that must be a variable that outlives the
// creator call, not a temporary.
const double* valueOf(const Length& length) {
  return length ? &*length : nullptr;
}

// Gives the qualified name first, then the bare one: "IfcDoorLiningProperties.LiningDepth",
// "LiningDepth".
VkArray<VkString> prefixedNames(const char* entity, const char* attribute) {
  return {VkString::fromUtf8(entity) + L"." + VkString::fromUtf8(attribute), VkString::fromUtf8(attribute)};
}

// A dimension found by one of its names, in export units.
Length anyLength(const VkHvElement& element, const VkArray<VkString>& names) {
  // Takes zero and negative values too, as an offset may go either way; sizes go through
  // positiveLength instead.
  double value = 0.0;
  if (!getParameterAsDoubleFromNames(&element, names, value)) return std::nullopt;
  return toExportLength(value);
}

Length positiveLength(const VkHvElement& element, const VkArray<VkString>& names) {
  double value = 0.0;
  if (!getPositiveParameterFromNames(&element, names, value)) return std::nullopt;
  return toExportLength(value);
}

// A ratio of the lining (an offset as a share of the window's size): no
// length, so not converted, and none outside 0 to 1.
std::optional<double> normalisedRatio(const VkHvElement& element, const VkArray<VkString>& names) {
  double value = 0.0;
  // Both bounds are allowed. A value such as 25, meant as a percentage, is dropped and not clamped
  // to 1.
  if (!getParameterAsDoubleFromNames(&element, names, value) || value < 0.0 || value > 1.0)
    return std::nullopt;
  return value;
}

// Two dimensions written together or not at all; the second is read only
// when the first was found.
using LengthReader = Length (*)(const VkHvElement&, const VkArray<VkString>&);
void readPair(LengthReader read, const VkHvElement& element, const VkArray<VkString>& firstNames,
              const VkArray<VkString>& secondNames, Length& first, Length& second) {
  first = read(element, firstNames);
  second = first ? read(element, secondNames) : std::nullopt;
  // With a LiningDepth but no LiningThickness, the depth found above is taken back, so both stay
  // empty.
  if (!second) first.reset();
}

VkArray<VkString> doorNames(const char* attribute) {
  return prefixedNames("IfcDoorLiningProperties", attribute);
}
VkArray<VkString> windowNames(const char* attribute) {
  return prefixedNames("IfcWindowLiningProperties", attribute);
}

VkString indexedName(const char* format, int index) {
  VkString name;
  name.format(VkString::fromUtf8(format).c_str(), index);
  return name;
}

// The text of "<prefix>.<name>" or "<name>"; false when neither exists.
bool prefixedText(const VkHvElement& element, const char* prefix, const VkString& name, VkString& text) {
  const VkArray<VkString> names{VkString::fromUtf8(prefix) + L"." + name, name};
  return getParameterStringFromNames(&element, names, text) != nullptr;
}

// The names are the operation literals without underscores: "SINGLE_SWING_LEFT" is stripped to
// "SINGLESWINGLEFT", which equals the first row without regard to case and gives "SWINGING".
constexpr std::pair<const char*, const char*> kDoorPanelOperations[] = {
    {"SingleSwingLeft", "SWINGING"},
    {"SingleSwingRight", "SWINGING"},
    {"DoubleDoorSingleSwing", "SWINGING"},
    {"DoubleDoorSingleSwingOppositeLeft", "SWINGING"},
    {"DoubleDoorSingleSwingOppositeRight", "SWINGING"},
    {"DoubleSwingLeft", "DOUBLE_ACTING"},
    {"DoubleSwingRight", "DOUBLE_ACTING"},
    {"DoubleDoorDoubleSwing", "DOUBLE_ACTING"},
    {"SlidingToLeft", "SLIDING"},
    {"SlidingToRight", "SLIDING"},
    {"DoubleDoorSliding", "SLIDING"},
    {"FoldingToLeft", "FOLDING"},
    {"FoldingToRight", "FOLDING"},
    {"DoubleDoorFolding", "FOLDING"},
    {"Revolving", "REVOLVING"},
    {"RollingUp", "ROLLINGUP"},
    {"UserDefined", "USERDEFINED"},
};

// Both spellings of the metal lead to the one spelling that IFC uses.
constexpr std::pair<const char*, const char*> kDoorConstructions[] = {
    {"Aluminum", "ALUMINIUM"},
    {"Aluminium", "ALUMINIUM"},
    {"HighGradeSteel", "HIGH_GRADE_STEEL"},
    {"Steel", "STEEL"},
    {"Wood", "WOOD"},
    {"AluminumWood", "ALUMINIUM_WOOD"},
    {"AluminiumWood", "ALUMINIUM_WOOD"},
    {"AluminumPlastic", "ALUMINIUM_PLASTIC"},
    {"AluminiumPlastic", "ALUMINIUM_PLASTIC"},
    {"Plastic", "PLASTIC"},
};

// Unlike the door table this has no row for aluminium with plastic, since the IFC window
// enumeration has no such literal; that text becomes OTHER_CONSTRUCTION.
constexpr std::pair<const char*, const char*> kWindowConstructions[] = {
    {"Aluminum", "ALUMINIUM"},
    {"Aluminium", "ALUMINIUM"},
    {"HighGradeSteel", "HIGH_GRADE_STEEL"},
    {"Steel", "STEEL"},
    {"Wood", "WOOD"},
    {"AluminumWood", "ALUMINIUM_WOOD"},
    {"AluminiumWood", "ALUMINIUM_WOOD"},
    {"Plastic", "PLASTIC"},
};

// Used without a fallback, so an unknown text gives NOTDEFINED; OTHEROPERATION is written only
// when the parameter names it.
constexpr std::pair<const char*, const char*> kWindowPanelOperations[] = {
    {"SideHungRightHand", "SIDEHUNGRIGHTHAND"},
    {"SideHungLeftHand", "SIDEHUNGLEFTHAND"},
    {"TiltAndTurnRightHand", "TILTANDTURNRIGHTHAND"},
    {"TiltAndTurnLeftHand", "TILTANDTURNLEFTHAND"},
    {"TopHung", "TOPHUNG"},
    {"BottomHung", "BOTTOMHUNG"},
    {"PivotHorizontal", "PIVOTHORIZONTAL"},
    {"PivotVertical", "PIVOTVERTICAL"},
    {"SlidingHorizontal", "SLIDINGHORIZONTAL"},
    {"SlidingVertical", "SLIDINGVERTICAL"},
    {"RemovableCasement", "REMOVABLECASEMENT"},
    {"FixedCasement", "FIXEDCASEMENT"},
    {"OtherOperation", "OTHEROPERATION"},
};

constexpr std::pair<const char*, const char*> kWindowPanelPositions[] = {
    {"Left", "LEFT"}, {"Middle", "MIDDLE"}, {"Right", "RIGHT"}, {"Bottom", "BOTTOM"}, {"Top", "TOP"},
};

// What is read for one door panel, collected for the whole door before any entity is created.
struct DoorPanel {
  Length depth;
  // A share of the door's width; none when the panel has no width parameter.
  std::optional<double> width;
  VkDAI::Enum operation;
  VkDAI::Enum position;
};

}  // namespace

// Lining, threshold, transom and casing are each read as a pair, so one missing half drops the
// other. The lining and threshold offsets stand alone and are written even when the sizes they
// belong to are missing.
VkDAIObjectId createDoorLiningProperties(VkDAI::Model& model, const VkHvElement& element) {
  Length liningDepth, liningThickness, thresholdDepth, thresholdThickness, transomOffset, transomThickness,
      casingDepth, casingThickness;
  readPair(positiveLength, element, doorNames("LiningDepth"), doorNames("LiningThickness"), liningDepth,
           liningThickness);
  const Length liningOffset = anyLength(element, doorNames("LiningOffset"));
  readPair(positiveLength, element, doorNames("ThresholdDepth"), doorNames("ThresholdThickness"),
           thresholdDepth, thresholdThickness);
  const Length thresholdOffset = anyLength(element, doorNames("ThresholdOffset"));
  readPair(positiveLength, element, doorNames("TransomOffset"), doorNames("TransomThickness"), transomOffset,
           transomThickness);
  readPair(positiveLength, element, doorNames("CasingDepth"), doorNames("CasingThickness"), casingDepth,
           casingThickness);
  // The creator takes the transom and casing thicknesses before the transom offset and casing
  // depth, the reverse of the order in which they were read; all are pointers to double, so the
  // compiler would not notice a swap.
  return createIfcDoorLiningProperties(
      &model, getElementIndexedGuid(&element, 1), getOwnerHistory(), getElementDescriptiveName(&element),
      VkString(), valueOf(liningDepth), valueOf(liningThickness), valueOf(thresholdDepth),
      valueOf(thresholdThickness), valueOf(transomThickness), valueOf(transomOffset), valueOf(liningOffset),
      valueOf(thresholdOffset), valueOf(casingThickness), valueOf(casingDepth), VkDAIObjectId());
}

// Looks for the numbered name and, for index 1 only, for the bare one as well: "PanelDepth1" then
// "PanelDepth", but just "PanelDepth2" for the second. Otherwise a door with one unnumbered depth
// would seem to have a panel for every index.
bool getIndexedPanelParameter(const VkHvElement& element, const VkString& base, int index, double& value) {
  value = 0.0;
  VkString name;
  name.format(L"%ls%d", base.c_str(), index);
  if (getPositiveParameterOrType(&element, name, value)) return true;
  return index == 1 && getPositiveParameterOrType(&element, base, value);
}

// Here the bare "PanelPosition" serves every index, not just the first. The text is compared
// without stripping, and anything but left, middle or right leaves NOTDEFINED.
VkDAI::Enum getDoorPanelPosition(VkDAI::Model& model, const VkHvElement& element, int index, bool mirrored) {
  VkDAI::Enum value = undefinedEnumValue(model, "IfcDoorPanelPositionEnum");
  VkString text;
  if (!prefixedText(element, "IfcDoorPanelProperties", indexedName("PanelPosition%d", index), text) &&
      !prefixedText(element, "IfcDoorPanelProperties", L"PanelPosition", text))
    return value;
  // A mirrored door shows its left panel on the right, so the two sides trade places; the middle
  // stays.
  if (text.iEquals(L"left"))
    value.setTextValue(mirrored ? "RIGHT" : "LEFT");
  else if (text.iEquals(L"middle"))
    value.setTextValue("MIDDLE");
  else if (text.iEquals(L"right"))
    value.setTextValue(mirrored ? "LEFT" : "RIGHT");
  return value;
}

// Derives the panel's operation from that of the whole door, so all panels of one door share it.
VkDAI::Enum getDoorPanelOperation(VkDAI::Model& model, const VkAnsiString& operationType) {
  return enumFromTable(model, "IfcDoorPanelOperationEnum", VkString(operationType), kDoorPanelOperations);
}

// Reads the panels first, then writes one entity for each. The first panel is written even without
// any size, so that operation and position are not lost; each later one needs both a depth and a
// width. PanelDepth, PanelWidth, PanelDepth2 and PanelWidth2 give two panels, as the search ends
// at index 3.
VkArray<VkDAIObjectId> createDoorPanelProperties(VkDAI::Model& model, const DoorWindowTypeInfo& door,
                                                 const VkHvElement& element) {
  VkArray<DoorPanel> panels;
  for (int i = 1; i < 64; ++i) {
    double depth = 0.0, width = 0.0;
    const bool depthFound = getIndexedPanelParameter(element, L"PanelDepth", i, depth);
    // Index 1 passes this check and the one on the width, so the list always holds at least one
    // panel.
    if (!depthFound && i > 1) break;
    const bool widthFound = depthFound && getIndexedPanelParameter(element, L"PanelWidth", i, width);
    if (!widthFound && i > 1) break;
    DoorPanel panel;
    if (depthFound) panel.depth = toExportLength(depth);
    // The width is a share and not a length, so it is not converted; 1.2 becomes 1.0.
    if (widthFound) panel.width = std::clamp(width, 0.0, 1.0);
    panel.operation = getDoorPanelOperation(model, door.operationType);
    // Flipping along one axis mirrors the door; flipping along both is a half turn, which keeps
    // left and right. Hence the test for unequal flags.
    panel.position = getDoorPanelPosition(model, element, i, door.flippedX != door.flippedY);
    panels.append(panel);
    // Reached only by a first panel without width; numbered panels after it are not looked for.
    if (!widthFound) break;
  }
  const VkString nameBase = getElementDescriptiveName(&element);
  VkArray<VkDAIObjectId> result;
  for (unsigned k = 1; k <= panels.size(); ++k) {
    const DoorPanel& panel = panels[k - 1];
    // The width is written only together with a depth, so a panel without depth carries neither.
    const bool withSize = panel.depth && *panel.depth > 1e-10;
    VkString name;
    name.format(L"%ls:%d", nameBase.c_str(), static_cast<int>(k));
    // Index 1 belongs to the lining, so panel 1 takes index 2. The loop above stops at 63 panels,
    // and the highest index, 64, fits the 16-bit cast.
    result.append(createIfcDoorPanelProperties(
        &model, getElementIndexedGuid(&element, static_cast<std::int16_t>(k + 1)), getOwnerHistory(), name,
        VkString(), withSize ? &*panel.depth : nullptr, panel.operation,
        withSize ? valueOf(panel.width) : nullptr, panel.position, VkDAIObjectId()));
  }
  return result;
}

VkDAI::Enum getDoorStyleConstructionType(VkDAI::Model& model, const VkHvElement* element) {
  return styleConstructionType(model, element, "IfcDoorStyleConstructionEnum",
                               "IfcDoorStyle.ConstructionType", kDoorConstructions);
}

// Only the lining depth and thickness depend on each other. Transom and mullion values are read
// one by one, so an offset can be written without its thickness.
VkDAIObjectId createWindowLiningProperties(VkDAI::Model& model, const VkHvElement& element,
                                           const VkString& description) {
  Length liningDepth, liningThickness;
  // Depths and thicknesses are sizes, so only positive ones are written; the
  // offsets are ratios.
  readPair(positiveLength, element, windowNames("LiningDepth"), windowNames("LiningThickness"), liningDepth,
           liningThickness);
  const Length transomThickness = positiveLength(element, windowNames("TransomThickness"));
  const std::optional<double> firstTransomOffset =
      normalisedRatio(element, windowNames("FirstTransomOffset"));
  const std::optional<double> secondTransomOffset =
      normalisedRatio(element, windowNames("SecondTransomOffset"));
  const Length mullionThickness = positiveLength(element, windowNames("MullionThickness"));
  const std::optional<double> firstMullionOffset =
      normalisedRatio(element, windowNames("FirstMullionOffset"));
  const std::optional<double> secondMullionOffset =
      normalisedRatio(element, windowNames("SecondMullionOffset"));
  // Takes index 1 of the element's GUID series; the window panels start at 3.
  return createIfcWindowLiningProperties(
      &model, getElementIndexedGuid(&element, 1), getOwnerHistory(), getElementDescriptiveName(&element),
      description, valueOf(liningDepth), valueOf(liningThickness), valueOf(transomThickness),
      valueOf(mullionThickness), valueOf(firstTransomOffset), valueOf(secondTransomOffset),
      valueOf(firstMullionOffset), valueOf(secondMullionOffset), VkDAIObjectId());
}

// Read for each panel from its own numbered parameter, not derived from the whole window as for
// doors. There is no bare name to fall back on, even for the first panel.
VkDAI::Enum getWindowPanelOperation(VkDAI::Model& model, const VkHvElement& element, int index) {
  VkString text;
  if (!prefixedText(element, "IfcWindowPanelProperties", indexedName("PanelOperation%d", index), text))
    return undefinedEnumValue(model, "IfcWindowPanelOperationEnum");
  return enumFromTable(model, "IfcWindowPanelOperationEnum", text, kWindowPanelOperations);
}

VkDAI::Enum getWindowPanelPosition(VkDAI::Model& model, const VkHvElement& element, int index) {
  VkString text;
  if (!prefixedText(element, "IfcWindowPanelProperties", indexedName("PanelPosition%d", index), text))
    return undefinedEnumValue(model, "IfcWindowPanelPositionEnum");
  return enumFromTable(model, "IfcWindowPanelPositionEnum", text, kWindowPanelPositions);
}

// The count ends at the first index where neither operation nor position is recognised, so panels
// 1 and 3 without a 2 give only the first. Unlike a door, a window without such parameters yields
// an empty list.
VkArray<VkDAIObjectId> createWindowPanelProperties(VkDAI::Model& model, const VkHvElement& element,
                                                   const VkString& description) {
  VkArray<VkDAIObjectId> result;
  for (int i = 1; i < 1000; ++i) {
    const VkDAI::Enum operation = getWindowPanelOperation(model, element, i);
    const VkDAI::Enum position = getWindowPanelPosition(model, element, i);
    // One recognised value is enough to keep the panel; the other is then written as NOTDEFINED.
    // An unknown text counts the same as a missing one.
    if (operation.getTextValue() == "NOTDEFINED" && position.getTextValue() == "NOTDEFINED") break;
    Length depth, thickness;
    // Only the first panel may use the unnumbered frame names; otherwise one frame size would be
    // repeated on every panel.
    if (i == 1) {
      readPair(positiveLength, element, {L"FrameDepth1", L"FrameDepth"},
               {L"FrameThickness1", L"FrameThickness"}, depth, thickness);
    } else {
      readPair(positiveLength, element, {indexedName("FrameDepth%d", i)},
               {indexedName("FrameThickness%d", i)}, depth, thickness);
    }
    // Panel i takes index i + 2, clear of the lining's 1; the highest, 1001, still fits the 16-bit
    // cast.
    result.append(createIfcWindowPanelProperties(
        &model, getElementIndexedGuid(&element, static_cast<std::int16_t>(i + 2)), getOwnerHistory(),
        getElementDescriptiveNameWithIndex(&element, i), description, operation, position, valueOf(depth),
        valueOf(thickness), VkDAIObjectId()));
  }
  return result;
}

// Passes the window table, while the names tried and the OTHER_CONSTRUCTION fallback are those
// shared with doors.
VkDAI::Enum getWindowStyleConstructionType(VkDAI::Model& model, const VkHvElement* element) {
  return styleConstructionType(model, element, "IfcWindowStyleConstructionEnum",
                               "IfcWindowStyle.ConstructionType", kWindowConstructions);
}

// Asks only the element passed in, with no step to its type, so a caller should pass the type
// element. A null element, an unreadable parameter and a text outside the table all give
// NOTDEFINED.
VkDAI::Enum getWindowStyleOperationType(VkDAI::Model& model, const VkHvElement* element) {
  VkString text;
  if (!element || element->getParam(VkHv::BuiltInParameter::kTypeConstructionType, text) != eOk)
    return undefinedEnumValue(model, "IfcWindowStyleOperationEnum");
  return enumFromTable(model, "IfcWindowStyleOperationEnum", text, kWindowPartitionings);
}

}  // namespace WQ_IFCEXPORT
