#pragma once
// The texts of IfcLabel and IfcIdentifier values, which hold at most 255
// characters.

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

inline constexpr std::size_t kMaxLabelLength = 255;

// The narrow (UTF-8) text, cut to at most 255 bytes at a character boundary.
VkAnsiString narrowLabelText(const VkString& text);
// The wide text cut to at most 255 code units.
VkString wideLabelText(const VkString& text);

}  // namespace WQ_IFCEXPORT
