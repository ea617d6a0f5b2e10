#pragma once
// The bookkeeping of the building element exporters across one run: the
// instances recorded per element, the openings and fillings written after
// the elements, the per-type data of family types and the arrays of the
// covering export. Each is emptied by the export-wide reset.

#include <map>

#include "dai/vk_dai_object_id.h"
#include "exporters/deferred_opening_registry.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

class ElementInstanceSets {
 public:
  // The instance recorded for the element; null when none.
  VkDAIObjectId find(const VkHvObjectId& element) const;
  const std::map<VkHvObjectId, VkDAIObjectId>& entries() const { return m_instances; }
  void clear() noexcept;

 private:
  friend void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                                 const VkDAIObjectId& instance);
  std::map<VkHvObjectId, VkDAIObjectId> m_instances;
};

// Records the instance under the element, replacing an earlier one.
void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                        const VkDAIObjectId& instance);

class FamilyTypeDataCache {
 public:
  void clear() noexcept;
};

class CoveringArrays {
 public:
  void clear() noexcept;
};

}  // namespace WQ_IFCEXPORT
