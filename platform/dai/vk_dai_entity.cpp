/*
 * Sets up an entity's identity and looks up its attributes by id or name. The constructor leaves
 * the supertype, attribute lists and masks empty, and Schema has access to them as a friend.
 * Lookups by name first turn the name into an id and then use the search by id.
 */
#include "dai/vk_dai_entity.h"

#include "dai/vk_dai_text.h"

namespace VkDAI {

VK_RX_DEFINE_MEMBERS(Entity, NamedType)

Entity::Entity(const Schema* schema, VkAnsiString name, VkIfc::EntityId id, unsigned index, bool abstract)
    : NamedType(kEntityForm, schema, std::move(name)),
      m_schema(schema),
      m_id(id),
      m_index(index),
      m_abstract(abstract),
      m_stepName(asciiUpperCopy(this->name().view())),
      m_lowerName(asciiLowerCopy(this->name().view())) {}

VkArray<const Entity*> Entity::supertypes() const {
  VkArray<const Entity*> result;
  if (m_supertype) result.append(m_supertype);
  return result;
}

int Entity::findAttribute(VkIfc::AttributeId id) const {
  for (unsigned i = 0; i < m_attributes.size(); ++i) {
    if (m_attributes[i]->id() == id) return static_cast<int>(i);
  }
  return -1;
}

int Entity::findAttribute(std::string_view name) const {
  VkIfc::AttributeId id;
  // A name that has an id is settled by that id: a miss here is final and isn't tried again by
  // name.
  if (VkIfc::findAttributeId(name, id)) return findAttribute(id);
  // A schema of a library's own (the definition store's) may have attributes
  // the IFC schemas do not name; those are found by their name alone.
  for (unsigned i = 0; i < m_attributes.size(); ++i) {
    if (asciiIEquals(m_attributes[i]->name().view(), name)) return static_cast<int>(i);
  }
  return -1;
}

const InverseAttribute* Entity::findInverse(VkIfc::AttributeId id) const {
  for (const InverseAttribute* inverse : m_inverses) {
    if (inverse->id() == id) return inverse;
  }
  return nullptr;
}

const InverseAttribute* Entity::findInverse(std::string_view name) const {
  VkIfc::AttributeId id;
  // Unlike findAttribute(), a name without an id gives null with no search by name.
  return VkIfc::findAttributeId(name, id) ? findInverse(id) : nullptr;
}

}  // namespace VkDAI
