#pragma once
// Collects the elements of a database that pass its filters, in element
// table order: ofClass keeps the kinds of a class, ofCategory the elements
// of a category; with a view, only the elements the view shows.

#include <functional>
#include <vector>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvFilteredElementCollector {
 public:
  // viewId null: the whole database.
  explicit VkHvFilteredElementCollector(const VkHvDatabase* db,
                                        const VkHvObjectId& viewId = VkHvObjectId::kNull);

  // Keeps the elements of that class or of a class derived from it.
  VkHvFilteredElementCollector& ofClass(const VkRxClass* cls);
  // Keeps the elements whose header category has that handle.
  VkHvFilteredElementCollector& ofCategory(VkHvHandle category);
  VkArray<VkHvElementPtr> collect() const;
  VkArray<VkHvObjectId> collectIds() const;

 private:
  bool accepts(const VkHvElement& element) const;

  const VkHvDatabase* m_db;
  VkHvObjectId m_viewId;
  std::vector<std::function<bool(const VkHvElement&)>> m_filters;
};
