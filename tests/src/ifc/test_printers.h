#pragma once
// Readable values in the failure messages of the instance-layer tests.

#include <ostream>

#include "kernel/vk_string.h"

inline void PrintTo(const VkString& text, std::ostream* os) {
  *os << '"' << text.toUtf8() << '"';
}
inline void PrintTo(const VkAnsiString& text, std::ostream* os) {
  *os << '"' << text.str() << '"';
}
