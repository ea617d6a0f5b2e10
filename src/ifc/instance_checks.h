#pragma once
// Kind tests of IFC instances by entity: an instance is of a kind when its
// entity is that entity or a subtype of it in the model's schema. The checks
// pass or throw: VkError(eNullObjectPointer) for a null id where one is
// required, VkError(eWrongEntityType) for an instance of another kind,
// VkError(eInvalidObjectId) for an id that names no live instance. The list
// forms stop at the first entry that fails.

#include <initializer_list>
#include <span>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

using EntityKinds = std::span<const VkIfc::EntityId>;
using EntityKindList = std::initializer_list<VkIfc::EntityId>;

// The live instance of the id as an IFC instance; null for a null id or one
// that names no live instance; VkError_NotThatKindOfClass for another object.
VkIfcInstancePtr openInstance(const VkDAIObjectId& id);

// False for a null id and for an id that opens to nothing.
bool isInstanceKindOf(const VkDAIObjectId& id, VkIfc::EntityId kind);
bool isInstanceKindOfAny(const VkDAIObjectId& id, EntityKinds kinds);
inline bool isInstanceKindOfAny(const VkDAIObjectId& id, EntityKindList kinds) {
  return isInstanceKindOfAny(id, EntityKinds(kinds.begin(), kinds.size()));
}

void checkInstanceKind(const VkDAIObjectId& id, bool allowNull, VkIfc::EntityId kind);
// Passes an instance of any of the kinds; an empty list fails every non-null id.
void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, EntityKinds kinds);
inline void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, EntityKindList kinds) {
  checkInstanceKindAny(id, allowNull, EntityKinds(kinds.begin(), kinds.size()));
}
void checkInstanceKinds(const VkArray<VkDAIObjectId>& ids, bool allowNull, VkIfc::EntityId kind);
void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, EntityKinds kinds);
inline void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, EntityKindList kinds) {
  checkInstanceKindsAny(ids, allowNull, EntityKinds(kinds.begin(), kinds.size()));
}

// Kinds together with their entities in one schema, found once for the many
// references a caller checks against the same kinds. An id of a model of
// that schema is checked by the entities; any other by the identifiers, in
// its own model's schema, as the checks above do.
class ResolvedKinds {
 public:
  ResolvedKinds(EntityKinds kinds, const VkDAI::Schema& schema);
  bool isOfAny(const VkDAIObjectId& id, const VkDAI::Entity& entity) const;
  EntityKinds kinds() const { return m_kinds; }
  // The entities of the kinds that the schema has.
  std::span<const VkDAI::Entity* const> entities() const { return m_entities; }

 private:
  EntityKinds m_kinds;
  const VkDAI::Schema* m_schema;
  std::vector<const VkDAI::Entity*> m_entities;  // those the schema has
};

void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, const ResolvedKinds& kinds);
void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, const ResolvedKinds& kinds);

}  // namespace WQ_IFCEXPORT
