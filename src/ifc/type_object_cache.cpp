/*
 * Remembers which type object stands for a type element and entity choice, with a hash map for the
 * way in and an ordered map for the way back. Both find and add build their key in keyOf, so they
 * agree on what counts as the same type. The set of type elements grows only when add stores a new
 * key.
 */
#include "ifc/type_object_cache.h"

#include <optional>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_text.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

// FNV-1a over the bytes with ASCII letters folded, so that keys equal
// without regard to case hash alike.
std::uint64_t foldedHash(const VkAnsiString& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text.view())
    h = (h ^ static_cast<unsigned char>(VkDAI::asciiLower(c))) * 1099511628211ull;
  return h;
}

std::optional<TypeKey> keyOf(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType) {
  const VkDAI::Entity* typeEntity = entityType.getTypeEntity();
  if (!typeEntity) return std::nullopt;
  return TypeKey{entityType.getPredefinedType(), typeEntity->name(), typeElement};
}

}  // namespace

// Must fold case wherever TypeKeyEqual ignores it: "Wall" and "WALL" compare equal, so with
// different hashes a lookup could miss the stored entry.
std::size_t TypeKeyHash::operator()(const TypeKey& key) const noexcept {
  std::uint64_t h = 23;
  h = h * 31 + static_cast<std::uint64_t>(key.typeElementId.getHandle());
  h = h * 31 + foldedHash(key.typeEntityName);
  h = h * 31 + foldedHash(key.predefinedType);
  return static_cast<std::size_t>(h);
}

bool TypeKeyEqual::operator()(const TypeKey& a, const TypeKey& b) const noexcept {
  return a.typeElementId.getHandle() == b.typeElementId.getHandle() &&
         VkDAI::asciiIEquals(a.typeEntityName.view(), b.typeEntityName.view()) &&
         VkDAI::asciiIEquals(a.predefinedType.view(), b.predefinedType.view());
}

VkDAIObjectId TypeObjectCache::find(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType) const {
  const std::optional<TypeKey> key = keyOf(typeElement, entityType);
  if (!key) return VkDAIObjectId();
  const auto found = m_byKey.find(*key);
  return found == m_byKey.end() ? VkDAIObjectId() : found->second;
}

void TypeObjectCache::add(const VkHvObjectId& typeElement, const EntityTypeInfo& entityType,
                          const VkDAIObjectId& typeObject) {
  const std::optional<TypeKey> key = keyOf(typeElement, entityType);
  // A repeated key stops here, before the way back is touched, so findKey knows only objects that
  // were stored under a key.
  if (!key || !m_byKey.try_emplace(*key, typeObject).second) return;
  // An object added under a second key can be found by both, but findKey then gives the later one.
  m_byInstance.insert_or_assign(typeObject, *key);
  m_typeElements.insert(typeElement);
}

TypeKey TypeObjectCache::findKey(const VkDAIObjectId& typeObject) const {
  const auto found = m_byInstance.find(typeObject);
  return found == m_byInstance.end() ? TypeKey() : found->second;
}

TypeObjectCache& getTypeObjectCache() {
  return exportStateItem<TypeObjectCache>();
}

}  // namespace WQ_IFCEXPORT
