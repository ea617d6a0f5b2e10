#pragma once
// An error of the system while one property set is made costs that set
// alone: it is printed for the element, as the per-element step prints its
// errors, and the element's other sets and their relations are still
// written. Memory running out, and any error of another kind, ends the
// export as it does in the per-element step: they are passed on.

#include "hv/vk_hv_element.h"
#include "kernel/vk_error.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

void printPropertySetError(const VkHvElement& element, const VkError& error);

template <class Step>
void runReportingErrors(const VkHvElement& element, Step&& step) {
  try {
    step();
  } catch (const VkError& e) {
    passOnOutOfMemory(e);
    printPropertySetError(element, e);
  }
}

}  // namespace WQ_IFCEXPORT
