/*
 * Turns the exception being handled into text by rethrowing it and catching it by type; outside a
 * catch block the bare throw would end the program.
 */
#include "module/export_failure.h"

#include <exception>
#include <new>

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

VkString describeFailure() {
  try {
    throw;
  } catch (const VkError& e) {
    return e.code() == eOutOfMemory ? VkString(L"out of memory") : e.description();
  } catch (const std::bad_alloc&) {
    return L"out of memory";
  } catch (const std::exception& e) {
    return L"an unexpected failure: " + VkString::fromUtf8(e.what());
  } catch (...) {
    return L"an unexpected failure";
  }
}

}  // namespace WQ_IFCEXPORT
