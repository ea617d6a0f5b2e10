#pragma once
// The text-to-literal tables the door and window properties share: a
// parameter text, stripped of spaces and underscores, compared without
// regard to case with the names of a table.

#include <span>
#include <utility>

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

using LiteralTable = std::span<const std::pair<const char*, const char*>>;

// How a window is divided into panels: the literals of the window style's
// operation (before IFC4) and of the window type's partitioning (IFC4 on).
extern const LiteralTable kWindowPartitionings;

// A value of the enumeration set to "NOTDEFINED".
VkDAI::Enum undefinedEnumValue(VkDAI::Model& model, const char* enumName);
// The value set to the literal of the first name equal to the stripped text;
// fallback (may be null: "NOTDEFINED") when none is.
VkDAI::Enum enumFromTable(VkDAI::Model& model, const char* enumName, VkString text, LiteralTable table,
                          const char* fallback = nullptr);
// The construction type of a door or window style from its names, then the
// built-in construction parameter; any other non-empty text is
// "OTHER_CONSTRUCTION".
VkDAI::Enum styleConstructionType(VkDAI::Model& model, const VkHvElement* element, const char* enumName,
                                  const char* styleAttributeName, LiteralTable table);

}  // namespace WQ_IFCEXPORT
