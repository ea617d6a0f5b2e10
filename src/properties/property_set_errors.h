#pragma once
// An error while one property set is made costs that set alone: it is
// printed for the element, as the per-element step prints its errors, and
// the element's other sets and their relations are still written.

#include <exception>

#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

// Prints the error in flight for the element.
void printPropertySetError(const VkHvElement& element, const std::exception_ptr& error);

template <class Step>
void runReportingErrors(const VkHvElement& element, Step&& step) {
  try {
    step();
  } catch (...) {
    printPropertySetError(element, std::current_exception());
  }
}

}  // namespace WQ_IFCEXPORT
