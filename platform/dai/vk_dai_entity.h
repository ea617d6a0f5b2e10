#pragma once
// Entity definitions of a schema with their explicit and inverse attributes.
// An entity lists its explicit attributes inherited first, in the order of
// the STEP record; a position is derived when the entity or one of its
// supertypes redeclares that attribute as DERIVE (written as '*').

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dai/vk_dai_types.h"
#include "dai/vk_ifc_ids.h"

namespace VkDAI {

class ExplicitAttribute {
 public:
  ExplicitAttribute(VkAnsiString name, VkIfc::AttributeId id, const BaseType* type, bool optional,
                    const Entity* owner)
      : m_name(std::move(name)), m_id(id), m_type(type), m_optional(optional), m_owner(owner) {}

  const VkAnsiString& name() const { return m_name; }
  VkIfc::AttributeId id() const { return m_id; }
  const BaseType* type() const { return m_type; }
  bool isOptional() const { return m_optional; }
  // The entity that declares it.
  const Entity* declaringEntity() const { return m_owner; }

 private:
  VkAnsiString m_name;
  VkIfc::AttributeId m_id;
  const BaseType* m_type;
  bool m_optional;
  const Entity* m_owner;
};

// INVERSE Name : SET [lower:upper] OF ReferencingEntity FOR ForAttribute.
class InverseAttribute {
 public:
  enum Aggregate : std::uint8_t { kSingle, kSet, kBag };

  InverseAttribute(VkAnsiString name, VkIfc::AttributeId id, const Entity* owner, const Entity* referencing,
                   VkIfc::AttributeId forAttribute, Aggregate aggregate, std::int32_t lower,
                   std::int32_t upper)
      : m_name(std::move(name)),
        m_id(id),
        m_owner(owner),
        m_referencing(referencing),
        m_forId(forAttribute),
        m_aggregate(aggregate),
        m_lower(lower),
        m_upper(upper) {}

  const VkAnsiString& name() const { return m_name; }
  VkIfc::AttributeId id() const { return m_id; }
  const Entity* declaringEntity() const { return m_owner; }
  const Entity* referencingEntity() const { return m_referencing; }
  VkIfc::AttributeId forAttributeId() const { return m_forId; }
  // Position of the FOR attribute in the referencing entity's record (the
  // same in every subtype, as inherited attributes come first).
  unsigned forPosition() const { return m_forPosition; }
  Aggregate aggregate() const { return m_aggregate; }
  std::int32_t lowerBound() const { return m_lower; }
  std::int32_t upperBound() const { return m_upper; }  // -1: unbounded

 private:
  VkAnsiString m_name;
  VkIfc::AttributeId m_id;
  const Entity* m_owner;
  const Entity* m_referencing;
  VkIfc::AttributeId m_forId;
  Aggregate m_aggregate;
  std::int32_t m_lower, m_upper;
  unsigned m_forPosition = 0;
  friend class Schema;
};

class Entity : public NamedType {
  VK_RX_DECLARE_MEMBERS(Entity);

 public:
  // Entities have at most this many explicit attributes, inherited ones included.
  static constexpr unsigned kMaxAttributes = 64;

  VkIfc::EntityId id() const { return m_id; }
  // Position among the entities of its schema.
  unsigned index() const { return m_index; }
  bool isAbstract() const { return m_abstract; }
  bool isInstantiable() const { return !m_abstract; }
  const Entity* supertype() const { return m_supertype; }
  // The direct supertypes in schema order (IFC entities have at most one).
  VkArray<const Entity*> supertypes() const;
  // True when other is this entity or one of its subtypes.
  bool isSupertypeOf(const Entity* other) const {
    return other && other->m_schema == m_schema && m_pre <= other->m_pre && other->m_pre < m_post;
  }
  bool isSubtypeOf(const Entity* other) const { return other && other->isSupertypeOf(this); }

  unsigned attributeCount() const { return static_cast<unsigned>(m_attributes.size()); }
  const ExplicitAttribute& attribute(unsigned position) const { return *m_attributes[position]; }
  bool isDerived(unsigned position) const { return (m_derivedMask >> position) & 1u; }
  std::uint64_t derivedMask() const { return m_derivedMask; }
  // Positions whose references some inverse attribute looks at.
  std::uint64_t inverseSourceMask() const { return m_inverseSourceMask; }
  // Positions whose values may hold a reference to an instance, at any depth.
  std::uint64_t referenceMask() const { return m_referenceMask; }
  // Positions that an instance must fill: neither optional nor derived.
  std::uint64_t requiredMask() const { return m_requiredMask; }
  // Position of the explicit attribute, or -1.
  int findAttribute(VkIfc::AttributeId id) const;
  int findAttribute(std::string_view name) const;
  const InverseAttribute* findInverse(VkIfc::AttributeId id) const;
  const InverseAttribute* findInverse(std::string_view name) const;
  // Inverse attributes, inherited ones included.
  const std::vector<const InverseAttribute*>& inverseAttributes() const { return m_inverses; }

  // "IFCWALL", as records are written.
  const std::string& stepName() const { return m_stepName; }
  // "ifcwall", as instances report their type name.
  const VkAnsiString& lowerName() const { return m_lowerName; }

 protected:
  Entity(const Schema* schema, VkAnsiString name, VkIfc::EntityId id, unsigned index, bool abstract);

 private:
  const Schema* m_schema;
  VkIfc::EntityId m_id;
  unsigned m_index;
  bool m_abstract;
  const Entity* m_supertype = nullptr;
  std::vector<const ExplicitAttribute*> m_attributes;
  std::vector<const InverseAttribute*> m_inverses;
  std::uint64_t m_derivedMask = 0;
  std::uint64_t m_inverseSourceMask = 0;
  std::uint64_t m_referenceMask = 0;
  std::uint64_t m_requiredMask = 0;
  unsigned m_pre = 0, m_post = 0;
  std::string m_stepName;
  VkAnsiString m_lowerName;
  friend class Schema;
};

}  // namespace VkDAI
