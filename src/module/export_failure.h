#pragma once
// A failure that is not the system's own error of one element (VkError) ends
// the whole export: memory that ran out leaves the model half-built, so
// nothing of it may be written.

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

// Thrown once such a failure has been reported, to end the run.
struct ExportAborted {};

// Names the exception being handled ("out of memory", or the system's
// description of its error); call it in a catch.
VkString describeFailure();

}  // namespace WQ_IFCEXPORT
