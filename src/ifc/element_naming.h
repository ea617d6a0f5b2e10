#pragma once
// The texts that name an exported element: default names from the element's
// own names and handle, and the override rules by which users set IFC texts
// through parameters ("IfcName", "NameOverride", "IfcName[Type]";
// "IfcLongName", "LongNameOverride"; "IfcObjectType", "ObjectTypeOverride",
// "IfcObjectType[Type]"). An override that is empty or equals the default
// (ignoring case) counts as not set. A null element never throws: its handle
// text is "NULL", its names are empty and the override rules give the default.

#include <array>

#include "hv/vk_hv_element.h"
#include "ifc/parameter_getters.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// "NULL" for a null element, else its handle in decimal.
VkString getElementHandleText(const VkHvElement* element);
// Room for a handle in decimal, with its sign and an ending NUL.
using HandleDigits = std::array<char, 24>;
// The element's handle in decimal, written in the room given and ended by a
// NUL: the text of getElementHandleText without a wide text made, for the
// Tag of every element.
const char* writeElementHandle(const VkHvElement& element, HandleDigits& room);
// "Family:Type", or whichever of the two is not empty.
VkString getFamilyTypeName(const VkHvElement* element);
// A type: its name, else its family's name. Any other element: "Family:Name"
// (either part may be missing, "???" counts as missing) followed by ":" and
// the handle, or the handle alone.
VkString getElementDescriptiveName(const VkHvElement* element);
// The descriptive name followed by ":index" when index is 0 or more.
VkString getElementDescriptiveNameWithIndex(const VkHvElement* element, int index);
// A family instance: the name of its family type. Any other element with a
// type: "Family:Type:typeHandle", or the type handle alone.
VkString getTypeNameWithHandle(const VkHvElement* element);
// The name of the element's family type (the element itself must be a family
// type unless it is a family instance), or the default when that is empty.
VkString getSymbolNameOrDefault(const VkHvElement& element, const VkString& defaultText);
// The parameter's non-empty text, else the default.
VkString getParameterTextOrDefault(const VkHvElement* element, const VkString& parameterName,
                                   const VkString& defaultText);
VkString getParameterTextOrDefault(const VkHvElement* element, const ParameterName& parameterName,
                                   const VkString& defaultText);

VkString getIfcName(const VkHvElement* element, const VkString& defaultText);
VkString getIfcLongName(const VkHvElement* element, const VkString& defaultText);
VkString getIfcObjectType(const VkHvElement* element, const VkString& defaultText);

// 0 when equal ignoring case, else negative or positive.
int compareNoCase(const VkString& a, const VkString& b);
// Removes every ' ' and '_' in place (enumeration texts before matching).
VkString& removeSpacesAndUnderscores(VkString& text);
VkAnsiString& removeSpacesAndUnderscoresA(VkAnsiString& text);

}  // namespace WQ_IFCEXPORT
