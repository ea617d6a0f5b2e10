#pragma once
// Helpers of the database tests: reading a model from a text or from the
// samples folder, and the first element of a class.

#include <optional>
#include <string>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_error.h"

namespace hvtest {

constexpr double kFoot = 0.3048;

inline VkHvDatabasePtr readText(const std::string& text) {
  return vkhvReadModelText(text, L"test.json");
}

// The error that reading the text throws; none when the text is read.
inline std::optional<VkError> refusalOf(const std::string& text) {
  try {
    readText(text);
  } catch (const VkError& e) {
    return e;
  }
  return std::nullopt;
}

inline VkHvDatabasePtr readSample(const char* name) {
  return vkhvReadModelFile(VkString::fromUtf8(std::string(VK_SOURCE_DIR) + "/samples/" + name));
}

template <class T>
VkSmartPtr<T> first(const VkHvDatabase& db) {
  const auto all = VkHvFilteredElementCollector(&db).ofClass(T::desc()).collect();
  return all.isEmpty() ? VkSmartPtr<T>() : VkSmartPtr<T>(all[0].get());
}

}  // namespace hvtest
