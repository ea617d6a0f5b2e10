#pragma once
// What the property-set export keeps across one run: the registered set
// descriptions, the property value cache and the classification manager
// (the property sets made from type parameters are in
// run/element_part_registries.h). All of it is part of the export-wide
// state; the property calculators (calculator_registry.h) are not.

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "properties/classification_manager.h"
#include "properties/property_calculator.h"
#include "properties/property_value_cache.h"
#include "properties/quantity_set_description.h"

namespace WQ_IFCEXPORT {

// The registered property-set descriptions, in groups, in registration
// order. They are only ever added to, and read-only once registered: what
// is chosen from them may be kept for as long as generation() stays the same.
class PropertySetDescriptions {
 public:
  using Group = VkArray<PropertySetDescription>;
  using size_type = VkArray<Group>::size_type;

  void append(Group group) {
    m_groups.append(std::move(group));
    ++m_generation;
  }
  // Changes with every append.
  std::uint64_t generation() const { return m_generation; }

  VkArray<Group>::const_iterator begin() const { return m_groups.begin(); }
  VkArray<Group>::const_iterator end() const { return m_groups.end(); }
  size_type size() const { return m_groups.size(); }
  bool isEmpty() const { return m_groups.isEmpty(); }
  const Group& at(size_type i) const { return m_groups.at(i); }
  const Group& operator[](size_type i) const { return m_groups.at(i); }

 private:
  VkArray<Group> m_groups;
  std::uint64_t m_generation = 0;
};
using QuantitySetDescriptions = VkArray<VkArray<QuantitySetDescription>>;

// The run's registries (export-wide state).
PropertySetDescriptions& getPropertySetDescriptions();
QuantitySetDescriptions& getQuantitySetDescriptions();
ClassificationManager& getClassificationManager();

}  // namespace WQ_IFCEXPORT
