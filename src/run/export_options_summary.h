#pragma once
// The option summary printed at the start of a run: the target schema, the
// property sets and quantities asked for, the level of detail, the view and
// phase, the element lists, bounding boxes, annotations and excluded types.

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// The summary of the run's settings for the run's model. Errors: a phase
// that is not an element (VkError_NotThatKindOfClass).
void printExportOptions(const VkDAI::Model& model);

}  // namespace WQ_IFCEXPORT
