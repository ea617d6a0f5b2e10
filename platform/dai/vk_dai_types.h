#pragma once
// The types of an IFC schema as the data-access library knows them: simple
// types (REAL, STRING, ...), aggregates (LIST, SET, ...), the constructed
// types (enumerations and selects) and the named types (defined types and
// entities, the latter in vk_dai_entity.h). A schema owns its definitions for
// the life of the process; callers hold plain pointers to them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/vk_array.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

namespace VkDAI {

class Schema;
class Entity;
class DefinedType;
class EnumerationType;
class SelectType;

class BaseType : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(BaseType);

 public:
  // What a type is once defined types are looked through.
  enum Form : std::uint8_t { kSimpleForm, kAggregationForm, kEnumerationForm, kSelectForm, kEntityForm };

  // The type itself for anything but a defined type; for a defined type the
  // final type of its underlying type (IfcPositiveLengthMeasure gives REAL).
  const BaseType* finalType() const { return m_final; }
  Form form() const { return m_final->m_form; }

 protected:
  explicit BaseType(Form form) : m_form(form) {}
  Form m_form;
  const BaseType* m_final = this;
  friend class Schema;
};

class SimpleType : public BaseType {
  VK_RX_DECLARE_MEMBERS(SimpleType);

 public:
  enum Primitive : std::uint8_t { kReal, kInteger, kNumber, kString, kBoolean, kLogical, kBinary };
  Primitive primitive() const { return m_primitive; }
  // The shared definition of a primitive (the same in every schema).
  static const SimpleType* get(Primitive primitive);

 protected:
  explicit SimpleType(Primitive p) : BaseType(kSimpleForm), m_primitive(p) {}

 private:
  Primitive m_primitive;
};

class AggregationType : public BaseType {
  VK_RX_DECLARE_MEMBERS(AggregationType);

 public:
  enum Kind : std::uint8_t { kList, kArray, kSet, kBag };
  static constexpr std::int32_t kUnbounded = -1;

  Kind aggregateKind() const { return m_kind; }
  std::int32_t lowerBound() const { return m_lower; }
  // kUnbounded for '?' and for bounds the schema gives as expressions.
  std::int32_t upperBound() const { return m_upper; }
  bool hasUniqueItems() const { return m_unique; }
  bool hasOptionalItems() const { return m_optionalItems; }
  const BaseType* elementType() const { return m_element; }

 protected:
  AggregationType(Kind kind, std::int32_t lower, std::int32_t upper, bool unique, bool optionalItems,
                  const BaseType* element)
      : BaseType(kAggregationForm),
        m_kind(kind),
        m_lower(lower),
        m_upper(upper),
        m_unique(unique),
        m_optionalItems(optionalItems),
        m_element(element) {}

 private:
  Kind m_kind;
  std::int32_t m_lower, m_upper;
  bool m_unique, m_optionalItems;
  const BaseType* m_element;
};

class ConstructedType : public BaseType {
  VK_RX_DECLARE_MEMBERS(ConstructedType);

 public:
  // This type as an enumeration or a select; null when it is the other.
  const EnumerationType* enumerationType() const;
  const SelectType* selectType() const;
  // The defined type whose underlying type this is ("IfcWallTypeEnum").
  const DefinedType* definedType() const { return m_owner; }

 protected:
  using BaseType::BaseType;
  const DefinedType* m_owner = nullptr;
  friend class Schema;
};

class EnumerationType : public ConstructedType {
  VK_RX_DECLARE_MEMBERS(EnumerationType);

 public:
  // The literals in schema order, as the schema spells them ("NOTDEFINED").
  const VkArray<VkAnsiString>& elements() const { return m_elements; }
  unsigned literalCount() const { return m_elements.size(); }
  const VkAnsiString& literal(unsigned i) const { return m_elements[i]; }
  // Index of the literal, or -1; caseSensitive false folds ASCII case.
  int findLiteral(std::string_view text, bool caseSensitive) const;
  // Position among the enumerations of its schema.
  unsigned index() const { return m_index; }

 protected:
  EnumerationType(unsigned index, VkArray<VkAnsiString> elements)
      : ConstructedType(kEnumerationForm), m_elements(std::move(elements)), m_index(index) {}

 private:
  VkArray<VkAnsiString> m_elements;
  unsigned m_index;
};

class SelectType : public ConstructedType {
  VK_RX_DECLARE_MEMBERS(SelectType);

 public:
  // The members as listed in the schema (entities and defined types).
  const std::vector<const BaseType*>& selections() const { return m_members; }
  // True when an instance of the entity may stand in the select: it is one
  // of the member entities, or a subtype of one, here or in a nested select.
  bool acceptsEntity(const Entity* entity) const;
  // The defined type of that name among the members, nested selects
  // included; null when the select does not hold it.
  const DefinedType* findDefinedType(std::string_view name) const;
  // The defined types of the select and its nested selects, in schema order.
  const std::vector<const DefinedType*>& definedTypeClosure() const { return m_definedClosure; }

 protected:
  explicit SelectType(std::vector<const BaseType*> members)
      : ConstructedType(kSelectForm), m_members(std::move(members)) {}

 private:
  std::vector<const BaseType*> m_members;
  std::vector<const Entity*> m_entityClosure;
  std::vector<const DefinedType*> m_definedClosure;
  friend class Schema;
};

// Whether a reference to an instance of the entity fits the type: an entity
// that is the entity or one of its supertypes, or a select that takes it.
// False for any other type (aggregates included) and for a null entity.
bool takesReferenceTo(const BaseType& type, const Entity* entity);

// A type with a name in its schema: a defined type or an entity.
class NamedType : public BaseType {
  VK_RX_DECLARE_MEMBERS(NamedType);

 public:
  // As the schema spells it ("IfcLabel").
  const VkAnsiString& name() const { return m_name; }
  const Schema* schema() const { return m_schema; }

 protected:
  NamedType(Form form, const Schema* schema, VkAnsiString name)
      : BaseType(form), m_name(std::move(name)), m_schema(schema) {}

 private:
  VkAnsiString m_name;
  const Schema* m_schema;
};

class DefinedType : public NamedType {
  VK_RX_DECLARE_MEMBERS(DefinedType);

 public:
  const BaseType* underlyingType() const { return m_underlying; }
  // Position among the defined types of its schema.
  unsigned index() const { return m_index; }
  // The name in upper case, as typed values are written ("IFCLABEL").
  const std::string& stepName() const { return m_stepName; }

 protected:
  DefinedType(const Schema* schema, VkAnsiString name, unsigned index);

 private:
  const BaseType* m_underlying = nullptr;
  unsigned m_index;
  std::string m_stepName;
  friend class Schema;
};

}  // namespace VkDAI
