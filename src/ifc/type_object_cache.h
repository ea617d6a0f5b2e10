#pragma once
// One IFC type object per (type element, type entity, predefined type), with
// the way back from a type object to its key. The texts of a key compare
// without regard to ASCII case; the first type object registered for a key
// stays. A choice without type entity makes no key: it is neither stored nor
// found.

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"

namespace WQ_IFCEXPORT {

struct TypeKey {
  VkAnsiString predefinedType;
  VkAnsiString typeEntityName;
  VkHvObjectId typeElementId;
};

struct TypeKeyHash {
  std::size_t operator()(const TypeKey& key) const noexcept;
};
struct TypeKeyEqual {
  bool operator()(const TypeKey& a, const TypeKey& b) const noexcept;
};

class TypeObjectCache {
 public:
  // The type object of the key made from the two; null when there is none
  // or the choice has no type entity.
  VkDAIObjectId find(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType) const;
  void add(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
           const VkDAIObjectId& typeObject);
  // The key of a type object; empty texts and a null id when it is none.
  TypeKey findKey(const VkDAIObjectId& typeObject) const;
  // True when the type element has a type object.
  bool hasTypeObject(const VkHvObjectId& typeElement) const { return m_typeElements.contains(typeElement); }

 private:
  std::unordered_map<TypeKey, VkDAIObjectId, TypeKeyHash, TypeKeyEqual> m_byKey;
  std::map<VkDAIObjectId, TypeKey> m_byInstance;
  std::set<VkHvObjectId> m_typeElements;
};

// The run's cache (export-wide state).
TypeObjectCache& getTypeObjectCache();

}  // namespace WQ_IFCEXPORT
