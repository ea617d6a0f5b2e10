#pragma once
// Turning the interactive command's text answers into option values.

#include <cstdint>

#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// Element handles separated by ';', each a decimal 64-bit number (a leading
// '-' for built-in handles), blanks around it allowed. Empty pieces are
// skipped, so "12;13;" gives 12 and 13. A piece that is not a number throws
// VkError(eInvalidInput) naming it.
VkArray<std::uint64_t> parseIdList(const VkString& text);

// "day.month.year" as a packed time stamp, starting from the platform's
// default date: each piece read as a leading decimal number (0 when it has
// none), pieces after the third ignored, a text without '.' changes nothing.
std::int64_t parseEditionDate(const VkString& text);

// The names of the IFC types to exclude, separated by ';': each piece
// trimmed, empty pieces (an empty answer, a trailing ';') left out.
VkArray<VkString> splitExcludeList(const VkString& text);

}  // namespace WQ_IFCEXPORT
