#pragma once
// The option summary printed at the start of a run: the target schema, the
// property sets and quantities asked for, the level of detail, the view and
// phase, the element lists, bounding boxes, annotations and excluded types.

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

// Errors: a phase that is not an element (VkError_NotThatKindOfClass).
void printExportOptions(VkIfcExportImpl& exporter);

}  // namespace WQ_IFCEXPORT
