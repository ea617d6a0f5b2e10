#pragma once
// A JSON text read in one pass, value by value: the parser tells each value
// to a VkHvJsonEvents as it reads it and keeps nothing of the text but the
// token at hand. Texts are checked to be UTF-8 and their escapes decoded; an
// integer is given as one while it fits 64 bits, else as a number.
//
// A text that is not JSON throws VkError(eInvalidInput) "line L, column C:
// <why>" in words of our own ("not valid JSON: unexpected \"]\"", "a text
// that is not closed before the end of the file", ...), followed by
// " (in <path>)" where the events' path() is not empty; a number too large
// for a double "<path>: a number that is not finite (1e999)".

#include <cstdint>
#include <string>

#include "hv/vk_hv_json_input.h"

class VkHvJsonEvents {
 public:
  virtual ~VkHvJsonEvents() = default;
  virtual void null() = 0;
  virtual void boolean(bool value) = 0;
  virtual void integer(std::int64_t value) = 0;
  virtual void unsignedInteger(std::uint64_t value) = 0;
  virtual void number(double value) = 0;
  // The events may take the text's bytes.
  virtual void text(std::string& value) = 0;
  // The name of the object member whose value comes next.
  virtual void key(std::string& name) = 0;
  virtual void openObject() = 0;
  virtual void openArray() = 0;
  // The object or array opened last is complete.
  virtual void close() = 0;
  // Where in the document the parser is, for messages ("levels[1].name";
  // empty before the first value and at the top).
  virtual std::string path() const = 0;
};

void vkhvParseJson(VkHvJsonInput& input, VkHvJsonEvents& events);
