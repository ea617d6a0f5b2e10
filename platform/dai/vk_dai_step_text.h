#pragma once
// The lexical forms of ISO 10303-21 that the writers and the reader share:
// reals written shortest-round-trip with a decimal point ("0.", "1.5",
// "-2.5E-05"), and texts encoded so that no character is lost and no byte
// outside printable ASCII is written: '' for a quote, \\ for a backslash,
// \X2\hhhh...\X0\ for other characters of the basic plane and \X4\ for the
// rest. Internal to the library.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dai/vk_dai_text_out.h"

namespace VkDAI::detail {

void appendReal(TextOut& out, double value);
void appendInteger(TextOut& out, long long value);
// An instance name, "#12": the writers' commonest piece of text, inlined.
inline void appendInstanceName(TextOut& out, std::uint32_t number) {
  constexpr std::size_t kMost = 12;
  char* const begin = out.room(kMost);
  *begin = '#';
  out.advance(std::to_chars(begin + 1, begin + kMost, number).ptr);
}
// The text in quotes, encoded. Invalid UTF-8 bytes are written as U+FFFD.
void appendStepString(TextOut& out, std::string_view utf8);

// The STEP forms of the long texts one thread writes, found again by where
// the text is stored instead of being encoded again: a model's stored texts
// do not change while it is written, and the long ones, descriptions of
// hundreds of characters with quotes and characters beyond ASCII to
// escape, are stored once and written thousands of times. One for a
// thread's part of a write: the texts it is given must not change nor go
// while it lives.
class StoredTextForms {
 public:
  // Shorter texts cost about as much to encode as to find.
  static constexpr std::size_t kFrom = 64;

  // The text's STEP form, as appendStepString makes it.
  void append(TextOut& out, std::string_view stored);

 private:
  // One per slot, found by a hash of the text's place: a text that takes
  // the slot of another makes that one be encoded again when it comes back.
  struct Form {
    const char* at = nullptr;
    std::size_t size = 0;
    std::string text;
  };
  std::unique_ptr<Form[]> m_forms;  // made with the first long text
  TextOut m_encoded;                // where a text's form is made, kept for the next
};

// Decodes the characters between the quotes of a STEP string (quotes still
// doubled) into UTF-8. Accepts \X2\, \X4\, \X\hh, \S\c (ISO 8859-1), page
// switches \Px\, and raw UTF-8; false with a reason for a broken escape.
bool decodeStepString(std::string_view raw, std::string& utf8, const char*& error);

}  // namespace VkDAI::detail
