/*
 * Prints a caught error with the element's id, cast to long long to match %lld in the format.
 */
#include "properties/property_set_errors.h"

#include "run/messages.h"

namespace WQ_IFCEXPORT {

void printPropertySetError(const VkHvElement& element, const VkError& error) {
  printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls\n",
               static_cast<long long>(element.objectId().getHandle()), error.description());
}

}  // namespace WQ_IFCEXPORT
