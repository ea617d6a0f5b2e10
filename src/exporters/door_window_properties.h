#pragma once
// The predefined property sets of door and window types (lining and panel
// properties) and the enumerations of the IFC2X3 door and window styles,
// read from the parameters of the family symbol (then its type, also under
// the name with "[Type]"). Lengths are written in export units.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_model.h"
#include "exporters/door_window_type_info.h"
#include "kernel/vk_array.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// Always made, also when no dimension was found. Lining, threshold, transom
// and casing dimensions count only when positive and written in pairs;
// the offsets count whatever their value.
VkDAIObjectId createDoorLiningProperties(VkDAI::Model& model, const VkHvElement& element);
// One per panel ("PanelDepth1", "PanelWidth1", ...), at least one.
VkArray<VkDAIObjectId> createDoorPanelProperties(VkDAI::Model& model, const DoorWindowTypeInfo& door,
                                                 const VkHvElement& element);
VkDAI::Enum getDoorStyleConstructionType(VkDAI::Model& model, const VkHvElement* element);
// The positive value of "<base><index>" (for panel 1 also "<base>"): true
// when found.
bool getIndexedPanelParameter(const VkHvElement& element, const VkString& base, int index, double& value);
VkDAI::Enum getDoorPanelPosition(VkDAI::Model& model, const VkHvElement& element, int index, bool mirrored);
VkDAI::Enum getDoorPanelOperation(VkDAI::Model& model, const VkAnsiString& operationType);

// Window dimensions count whatever their value.
VkDAIObjectId createWindowLiningProperties(VkDAI::Model& model, const VkHvElement& element,
                                           const VkString& description);
// One per panel that has an operation or a position; may be empty.
VkArray<VkDAIObjectId> createWindowPanelProperties(VkDAI::Model& model, const VkHvElement& element,
                                                   const VkString& description);
VkDAI::Enum getWindowPanelOperation(VkDAI::Model& model, const VkHvElement& element, int index);
VkDAI::Enum getWindowPanelPosition(VkDAI::Model& model, const VkHvElement& element, int index);
VkDAI::Enum getWindowStyleConstructionType(VkDAI::Model& model, const VkHvElement* element);
VkDAI::Enum getWindowStyleOperationType(VkDAI::Model& model, const VkHvElement* element);

}  // namespace WQ_IFCEXPORT
