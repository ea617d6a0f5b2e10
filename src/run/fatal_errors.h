#pragma once
// Memory running out is no error of one element, item or property: a place
// that falls back when the system reports an error passes this one on, so
// that the export ends instead of writing a model with parts missing.

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

// Rethrows the error being handled when memory ran out; call it first in a
// catch of VkError that goes on without the failed part.
inline void passOnOutOfMemory(const VkError& error) {
  if (error.code() == eOutOfMemory) throw;
}

}  // namespace WQ_IFCEXPORT
