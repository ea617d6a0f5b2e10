#pragma once
// Which instance numbers are live, one bit each: a writer that asks of
// every reference whether its target still exists finds the answer in a
// few cache lines, where the model's record of each target lies anywhere in
// a large table. Made in one pass over the records, read by any number of
// threads after. Internal to the library.

#include <cstdint>
#include <vector>

namespace VkDAI::detail {

class LiveHandles {
 public:
  // Room for the numbers 1 to lastHandle, none live yet.
  explicit LiveHandles(std::uint32_t lastHandle) : m_last(lastHandle), m_bits(lastHandle / 64 + 1) {}

  void add(std::uint32_t handle) { m_bits[handle / 64] |= std::uint64_t{1} << (handle % 64); }
  // False for 0 (no instance) and for numbers beyond the last.
  bool has(std::uint32_t handle) const {
    return handle <= m_last && (m_bits[handle / 64] >> (handle % 64) & 1) != 0;
  }

 private:
  std::uint32_t m_last;
  std::vector<std::uint64_t> m_bits;
};

}  // namespace VkDAI::detail
