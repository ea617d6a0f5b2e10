#pragma once
// Whether an element counts as external (on the building's outside).

class VkHvElement;

namespace WQ_IFCEXPORT {

// From the element type's function when it can be read, else by category.
bool isExternalElement(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
