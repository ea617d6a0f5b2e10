#pragma once
// GlobalIds: a 128-bit GUID written as 22 characters of the IFC base-64
// alphabet 0-9, A-Z, a-z, '_', '$'. The 128 bits are taken as one big-endian
// number (the byte order of the GUID's text form) and written with 22 digits,
// so the first character holds only two bits and is '0' to '3'.

#include <string_view>

#include "kernel/vk_guid.h"
#include "kernel/vk_string.h"

namespace VkDAI {

class CompressedGUID {
 public:
  static constexpr std::size_t kLength = 22;

  // Unset: empty and not valid.
  CompressedGUID() = default;
  // The compressed form of the GUID.
  explicit CompressedGUID(const VkGUID& guid) { assign(guid); }
  // The text taken unchanged (cut after 22 characters); check it with isValid.
  explicit CompressedGUID(std::string_view text) { assign(text); }
  CompressedGUID& operator=(const VkGUID& guid) {
    assign(guid);
    return *this;
  }
  CompressedGUID& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // A new random GlobalId (from a version 4 GUID).
  static CompressedGUID generate();
  // True for 22 characters of the alphabet with a first character 0-3.
  static bool isValid(std::string_view text);
  bool isValid() const { return isValid(c_str()); }
  bool isEmpty() const { return m_text[0] == '\0'; }

  // The GUID the text stands for; false (out unchanged) for an invalid text.
  bool expand(VkGUID& out) const;
  static bool parse(std::string_view text, CompressedGUID& out);

  // The text, followed by zero bytes up to kLength + 1 bytes in all: the
  // kLength bytes at c_str() are the text padded with zeros.
  const char* c_str() const { return m_text; }
  std::string_view view() const { return m_text; }
  VkAnsiString toString() const { return VkAnsiString(m_text); }

  friend bool operator==(const CompressedGUID& a, const CompressedGUID& b) { return a.view() == b.view(); }
  friend auto operator<=>(const CompressedGUID& a, const CompressedGUID& b) { return a.view() <=> b.view(); }

 private:
  void assign(const VkGUID& guid);
  void assign(std::string_view text);

  char m_text[kLength + 1] = {};
};

}  // namespace VkDAI
