/*
 * Gives result codes their English names and builds the exceptions that carry them. The
 * constructors, those of the subclasses included, end in the one that takes a code and a
 * description, so the UTF-8 text behind what() is made in a single place.
 */
#include "kernel/vk_error.h"

#include "kernel/vk_rx_object.h"

const char* vkResultName(VkResult code) {
  switch (code) {
    case eOk:
      return "No error";
    case eNotImplemented:
      return "Not implemented";
    case eNotApplicable:
      return "Not applicable";
    case eInvalidInput:
      return "Invalid input";
    case eInvalidArgument:
      return "Invalid argument";
    case eKeyNotFound:
      return "Key not found";
    case eOutOfMemory:
      return "Out of memory";
    case eInvalidIndex:
      return "Invalid index";
    case eInvalidObjectId:
      return "Invalid object id";
    case eNotInRegistry:
      return "Not in registry";
    case eNullObjectPointer:
      return "Null object pointer";
    case eNotThatKindOfClass:
      return "Not that kind of class";
    case eNegativeValue:
      return "Negative value";
    case eDuplicateKey:
      return "Duplicate key";
    case eDegenerateGeometry:
      return "Degenerate geometry";
    case eNotInList:
      return "Not in list";
    case eClassNotRegistered:
      return "Class not registered";
    case eWrongEntityType:
      return "Wrong entity type";
    case eNullElement:
      return "Null element";
    case eMissingValue:
      return "Missing value";
    case eFileOpenError:
      return "File open error";
    case eFileReadError:
      return "File read error";
    case eFileWriteError:
      return "File write error";
    case eModuleNotFound:
      return "Module not found";
    case eCommandNotFound:
      return "Command not found";
    case eUserCancelled:
      return "Cancelled by user";
  }
  // Reached by a value that matches no case, such as an integer cast to VkResult.
  return "Unknown error";
}

VkError::VkError(VkResult code) : VkError(code, VkString::fromUtf8(vkResultName(code))) {}

// m_what is built from the member and not from the parameter, which has been moved from by then.
// This relies on m_description being declared before m_what.
VkError::VkError(VkResult code, VkString description)
    : m_code(code), m_description(std::move(description)), m_what(m_description.toUtf8()) {}

VkError::VkError(VkString description) : VkError(eInvalidInput, std::move(description)) {}

namespace {
// Lets a cast error be reported even when one of the classes is null.
VkString nameOf(const VkRxClass* c) {
  return c ? c->name() : VkString(L"(null)");
}
}  // namespace

VkError_NotThatKindOfClass::VkError_NotThatKindOfClass(const VkRxClass* actual, const VkRxClass* expected)
    : VkError(eNotThatKindOfClass, VkString::formatted(L"Object of class %ls can't be cast to %ls",
                                                       nameOf(actual), nameOf(expected))) {}

VkError_InvalidIndex::VkError_InvalidIndex() : VkError(eInvalidIndex) {}

// The description comes as wide text and the code's name as narrow text, hence %ls and %s in one
// format. With what "Layer", id 31 and eInvalidInput the text is "Layer (object 31): Invalid
// input".
VkError_WithId::VkError_WithId(VkResult code, std::uint64_t id, const VkString& what)
    : VkError(code, VkString::formatted(L"%ls (object %llu): %s", what, static_cast<unsigned long long>(id),
                                        vkResultName(code))),
      m_id(id) {}
