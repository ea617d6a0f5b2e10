#include "properties/property_set_errors.h"

#include "kernel/vk_error.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void printPropertySetError(const VkHvElement& element, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const VkError& e) {
    printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls\n",
                 static_cast<long long>(element.objectId().getHandle()), e.description());
  } catch (...) {
    printMessage(L"\nUnknown Error.\n");
  }
}

}  // namespace WQ_IFCEXPORT
