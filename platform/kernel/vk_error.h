#pragma once
// The kernel's error class. Failures inside the platform and the exporter are
// thrown as VkError (or a subclass) carrying a result code and a description.

#include <cstdint>
#include <exception>
#include <string>

#include "kernel/vk_result.h"
#include "kernel/vk_string.h"

class VkRxClass;

class VkError : public std::exception {
 public:
  explicit VkError(VkResult code);
  VkError(VkResult code, VkString description);
  // An error with the code eInvalidInput and the given text.
  explicit VkError(VkString description);

  VkResult code() const { return m_code; }
  const VkString& description() const { return m_description; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  VkResult m_code;
  VkString m_description;
  std::string m_what;
};

// An object was not of the class a cast or an operation required.
class VkError_NotThatKindOfClass : public VkError {
 public:
  VkError_NotThatKindOfClass(const VkRxClass* actual, const VkRxClass* expected);
};

// An array or list was indexed outside its bounds.
class VkError_InvalidIndex : public VkError {
 public:
  VkError_InvalidIndex();
};

// An error about one object, named by its 64-bit handle.
class VkError_WithId : public VkError {
 public:
  VkError_WithId(VkResult code, std::uint64_t id, const VkString& what);
  std::uint64_t id() const { return m_id; }

 private:
  std::uint64_t m_id;
};
