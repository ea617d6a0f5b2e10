/*
 * Tests the entity of a live instance against kinds and turns a failed test into an exception or a
 * plain false. The throwing forms all run through checkOne, which asks in a fixed order whether
 * the id is null, live and of an accepted kind; the boolean forms use the same entity lookup and
 * matching. Kinds come either as identifiers, looked up in the schema of the id's own model at
 * each test, or as a ResolvedKinds, which did its lookups once when it was built.
 */
#include "ifc/instance_checks.h"

#include <algorithm>
#include <type_traits>

#include "dai/vk_dai_live_entity.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_open_instance.h"
#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {
namespace {

// Reads the schema through the id's database without a test, so the id must have one.
bool isOfAny(const VkDAIObjectId& id, const VkDAI::Entity& entity, EntityKinds kinds) {
  const VkDAI::Schema& schema = *id.database()->underlyingSchema();
  return std::any_of(kinds.begin(), kinds.end(), [&](VkIfc::EntityId k) {
    const VkDAI::Entity* kind = schema.entity(k);
    // A kind the schema lacks matches nothing and the remaining kinds are still tried.
    return kind && kind->isSupertypeOf(&entity);
  });
}

// The failures of checkOne, out of its way: a check that passes, as nearly
// all do, then sets up no text and saves fewer registers.
[[noreturn, gnu::noinline, gnu::cold]] void throwMissing() {
  throw VkError(eNullObjectPointer, L"a required reference is missing");
}

[[noreturn, gnu::noinline, gnu::cold]] void throwNotLive(const VkDAIObjectId& id) {
  throw VkError(eInvalidObjectId, VkString::formatted(L"#%llu is no live instance", id.getHandle()));
}

[[noreturn, gnu::noinline, gnu::cold]] void throwNotAccepted(const VkDAIObjectId& id,
                                                             const VkDAI::Entity& entity) {
  throw VkError(eWrongEntityType,
                VkString::formatted(L"#%llu is an instance of %ls, which is not accepted here",
                                    id.getHandle(), VkString(entity.name()).c_str()));
}

// kinds: the EntityKinds or ResolvedKinds the id is tested against.
template <class Kinds>
void checkOne(const VkDAIObjectId& id, bool allowNull, const Kinds& kinds) {
  // allowNull excuses a null id alone: an id that is set but names no live instance still throws
  // below.
  if (id.isNull()) {
    if (allowNull) return;
    throwMissing();
  }
  const VkDAI::Entity* entity = VkDAI::liveEntityOf(id);
  if (!entity) throwNotLive(id);
  bool accepted;
  // Decided at compile time because neither branch compiles for the other type: a span has no
  // isOfAny, and a ResolvedKinds does not convert to a span.
  if constexpr (std::is_same_v<Kinds, ResolvedKinds>) {
    accepted = kinds.isOfAny(id, *entity);
  } else {
    accepted = isOfAny(id, *entity, kinds);
  }
  if (!accepted) throwNotAccepted(id, *entity);
}

}  // namespace

VkIfcInstancePtr openInstance(const VkDAIObjectId& id) {
  return VkDAI::openInstance(id);
}

bool isInstanceKindOf(const VkDAIObjectId& id, VkIfc::EntityId kind) {
  // A span of one over the parameter, which lives until the call returns.
  return isInstanceKindOfAny(id, EntityKinds(&kind, 1));
}

bool isInstanceKindOfAny(const VkDAIObjectId& id, EntityKinds kinds) {
  const VkDAI::Entity* entity = VkDAI::liveEntityOf(id);
  return entity && isOfAny(id, *entity, kinds);
}

void checkInstanceKind(const VkDAIObjectId& id, bool allowNull, VkIfc::EntityId kind) {
  checkOne(id, allowNull, EntityKinds(&kind, 1));
}

void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, EntityKinds kinds) {
  checkOne(id, allowNull, kinds);
}

void checkInstanceKinds(const VkArray<VkDAIObjectId>& ids, bool allowNull, VkIfc::EntityId kind) {
  // An empty list passes whatever allowNull says, as no entry is tested.
  for (const VkDAIObjectId& id : ids) checkOne(id, allowNull, EntityKinds(&kind, 1));
}

void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, EntityKinds kinds) {
  for (const VkDAIObjectId& id : ids) checkOne(id, allowNull, kinds);
}

// m_kinds views the caller's array and m_schema is a plain pointer, so both must outlive this
// object. Kinds the schema lacks are left out, so m_entities can be shorter than m_kinds and the
// two do not match by index.
ResolvedKinds::ResolvedKinds(EntityKinds kinds, const VkDAI::Schema& schema)
    : m_kinds(kinds), m_schema(&schema) {
  for (VkIfc::EntityId k : kinds) {
    if (const VkDAI::Entity* kind = schema.entity(k)) m_entities.push_back(kind);
  }
}

bool ResolvedKinds::isOfAny(const VkDAIObjectId& id, const VkDAI::Entity& entity) const {
  // The qualified name is needed: inside the class, plain isOfAny would find this member and not
  // the free function.
  if (id.database()->underlyingSchema() != m_schema) return WQ_IFCEXPORT::isOfAny(id, entity, m_kinds);
  return std::any_of(m_entities.begin(), m_entities.end(),
                     [&](const VkDAI::Entity* kind) { return kind->isSupertypeOf(&entity); });
}

void checkInstanceKindAny(const VkDAIObjectId& id, bool allowNull, const ResolvedKinds& kinds) {
  checkOne(id, allowNull, kinds);
}

void checkInstanceKindsAny(const VkArray<VkDAIObjectId>& ids, bool allowNull, const ResolvedKinds& kinds) {
  for (const VkDAIObjectId& id : ids) checkOne(id, allowNull, kinds);
}

}  // namespace WQ_IFCEXPORT
