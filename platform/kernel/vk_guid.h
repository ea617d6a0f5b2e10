#pragma once
// A 128-bit globally unique identifier.

#include <array>
#include <cstdint>

#include "kernel/vk_string.h"

class VkGUID {
 public:
  VkGUID() = default;
  explicit VkGUID(const std::array<std::uint8_t, 16>& bytes) : m_bytes(bytes) {}

  // A random identifier (RFC 4122 version 4).
  static VkGUID generate();
  // Parses "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or without braces;
  // false when the text is not one.
  static bool parse(const VkString& text, VkGUID& out);

  const std::array<std::uint8_t, 16>& bytes() const { return m_bytes; }
  bool isNull() const;
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case.
  VkString toString() const;

  friend bool operator==(const VkGUID&, const VkGUID&) = default;
  friend auto operator<=>(const VkGUID&, const VkGUID&) = default;

 private:
  std::array<std::uint8_t, 16> m_bytes{};
};
