#pragma once
// The bookkeeping of the building element exporters across one run: the
// instances recorded per element and the per-type data of family types.
// Both are part of the export-wide state.

#include <map>
#include <string>
#include <tuple>

#include "dai/vk_dai_object_id.h"
#include "exporters/deferred_opening_registry.h"
#include "exporters/type_object_record.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"

namespace WQ_IFCEXPORT {

class ElementInstanceSets {
 public:
  // The instance recorded for the element; null when none.
  VkDAIObjectId find(const VkHvObjectId& element) const;
  const std::map<VkHvObjectId, VkDAIObjectId>& entries() const { return m_instances; }

 private:
  friend void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                                 const VkDAIObjectId& instance);
  std::map<VkHvObjectId, VkDAIObjectId> m_instances;
};

// Records the instance under the element, replacing an earlier one.
void setElementInstance(ElementInstanceSets& sets, const VkHvObjectId& element,
                        const VkDAIObjectId& instance);

// The type objects already exported, so that every occurrence of one type
// shares its type object and representation maps. Keyed by the type element,
// the variant of a door or window type (DoorWindowTypeInfo::typeVariant), the
// type entity and the predefined type (byte-equal, case-sensitive).
class FamilyTypeDataCache {
 public:
  // A copy of the stored record; a default record (no ids) when absent.
  TypeObjectRecord find(const VkHvObjectId& typeElement, int variant, const EntityTypeInfo& entityType) const;
  // The first record stored under a key stays.
  void insert(const VkHvObjectId& typeElement, int variant, const EntityTypeInfo& entityType,
              const TypeObjectRecord& record);

 private:
  using Key = std::tuple<VkHvObjectId, int, const VkDAI::Entity*, std::string>;
  static Key makeKey(const VkHvObjectId& typeElement, int variant, const EntityTypeInfo& entityType);
  std::map<Key, TypeObjectRecord> m_records;
};

// Relates the occurrence to the type object in the run's type associations,
// written as the type's IfcRelDefinesByType.
void addTypeOccurrence(const VkDAIObjectId& type, const VkDAIObjectId& occurrence);

// The run's registries (export-wide state).
FamilyTypeDataCache& getFamilyTypeDataCache();
ElementInstanceSets& getElementInstanceSets();

}  // namespace WQ_IFCEXPORT
