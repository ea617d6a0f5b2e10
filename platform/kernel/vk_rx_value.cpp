/*
 * Keeps one process-wide table of conversions keyed by source and target type, which getValue
 * consults through convert when the held type is not the one asked for.
 */
#include "kernel/vk_rx_value.h"

#include <map>
#include <utility>

namespace {
std::map<std::pair<std::type_index, std::type_index>, VkRxValue::Conversion>& conversions() {
  static std::map<std::pair<std::type_index, std::type_index>, VkRxValue::Conversion> table;
  return table;
}
}  // namespace

void VkRxValue::registerConversion(std::type_index from, std::type_index to, Conversion conversion) {
  // Registering the same pair again replaces the earlier conversion.
  conversions()[{from, to}] = std::move(conversion);
}

bool VkRxValue::convert(const std::type_info& to, std::any& out) const {
  if (!m_value.has_value()) return false;
  const auto it = conversions().find({std::type_index(m_value.type()), std::type_index(to)});
  return it != conversions().end() && it->second(m_value, out);
}
