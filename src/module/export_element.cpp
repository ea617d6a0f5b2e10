#include "module/export_element.h"

#include <charconv>
#include <string>

#include "module/export_failure.h"

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family.h"
#include "ifc/category_state.h"
#include "ifc/parameter_cache.h"
#include "ifc/product_collector.h"
#include "properties/property_set_writer.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "selection/element_filters.h"
#include "selection/mapped_class.h"

namespace WQ_IFCEXPORT {

namespace {

// Anything but the system's own error of the element (memory running out
// above all) leaves the model in an unknown state: the export ends with a
// failure and writes nothing. Call it in a catch.
[[noreturn]] void abortExport(long long handle) {
  printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls; the export stops\n", handle,
               describeFailure());
  throw ExportAborted();
}

// The digits are appended to the element's progress line directly: the line
// is printed for every element and every instance it makes, where the
// general formatter would make and convert a wide text per number.
template <class Number>
void appendNumber(std::string& line, Number number) {
  char digits[24];  // the most a 64-bit number takes, with its sign
  line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace

bool isElementToBeExported(const VkHvElement& element, const MappedClass& mapped) {
  if (exportContext()->getElementsToExclude().contains(element.objectId())) return false;
  return isElementKindExportable(*getIfcModel(), element, false, mapped);
}

bool exportElement(const VkHvElement& element) {
  // Handles are 64-bit: printed with %lld.
  const long long handle = element.objectId().getHandle();
  VkDAI::Model& model = *getIfcModel();
  const MappedClass mapped(model, element);
  if (!isFamilyDocument() && !isElementToBeExported(element, mapped)) return false;
  try {
    // The handle is printed before the element's export, which may print
    // lines of its own; the instances it made end the line.
    std::string line = "\tHalvo ID ";
    appendNumber(line, handle);
    printUtf8(line);
    ProductCollector collector(true);
    dispatchElement(model, element, mapped, collector);
    writePropertyAndQuantitySets(model, &element, collector);
    const VkArray<VkDAIObjectId> instances = collector.getAllInstances();
    line.clear();
    if (!instances.isEmpty()) line += " -> IFC ID";
    for (const VkDAIObjectId& id : instances) {
      line += ' ';
      appendNumber(line, id.getHandle());
    }
    line += '\n';
    printUtf8(line);
    // Type elements and the deferred element keep their parameters for later meetings.
    if (element.isA() != VkHvSymbol::desc() && !isDeferredElement(&element))
      dropElementParameterCache(&element);
    // Closed here, not on the way out of an error: closing writes property sets.
    collector.close();
    return true;
  } catch (const VkError& e) {
    if (e.code() == eOutOfMemory) abortExport(handle);
    // The system's own error concerns this element only: the export goes on.
    printMessage(L"\nWQ_IfcExport Error exporting element ID %lld: %ls\n", handle, e.description());
  } catch (...) {
    abortExport(handle);
  }
  return false;
}

}  // namespace WQ_IFCEXPORT
