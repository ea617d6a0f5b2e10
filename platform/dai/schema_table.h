#pragma once
// Row layout of the generated schema tables (generated/schema_*.cpp). The
// tables are plain constant data; VkDAI::Schema builds its definition objects
// from them once per process.

#include <cstdint>

namespace VkDAI::table {

// Kinds of a type row. The first seven are EXPRESS simple types.
enum TypeKind : std::uint8_t {
  kReal,
  kInteger,
  kNumber,
  kString,
  kBoolean,
  kLogical,
  kBinary,
  kEntityRef,   // ref: entity row
  kDefinedRef,  // ref: defined type row
  kList,        // ref: element type row; lower/upper bounds
  kArray,
  kSet,
  kBag,
  kEnumeration,  // ref: enumeration row
  kSelect,       // ref: select row
};
constexpr std::int32_t kUnbounded = -1;
constexpr std::uint8_t kUniqueItems = 1;
constexpr std::uint8_t kOptionalItems = 2;

struct TypeRow {
  std::uint8_t kind;
  std::uint8_t flags;
  std::int32_t lower;
  std::int32_t upper;
  std::uint32_t ref;
};

struct EntityRow {
  std::uint32_t name;      // offset into the string pool
  std::int32_t supertype;  // entity row, -1 for none
  std::uint16_t globalId;  // VkIfc::EntityId
  std::uint8_t isAbstract;
  std::uint16_t firstAttribute, attributeCount;  // own explicit attributes
  std::uint16_t firstInverse, inverseCount;
  std::uint16_t firstDerived, derivedCount;  // supertype attributes redeclared as derived
};

struct AttributeRow {
  std::uint32_t name;
  std::uint16_t globalId;  // VkIfc::AttributeId
  std::uint16_t type;      // type row
  std::uint8_t isOptional;
};

struct InverseRow {
  std::uint32_t name;
  std::uint16_t globalId;
  std::uint16_t entity;        // entity row of the referring instances
  std::uint16_t forAttribute;  // VkIfc::AttributeId of their attribute
  std::uint8_t aggregate;      // 0 (a single instance), kSet or kBag
  std::int32_t lower, upper;
};

struct DefinedTypeRow {
  std::uint32_t name;
  std::uint16_t underlying;  // type row
};

struct ListRow {  // enumerations (literals) and selects (members)
  std::uint32_t first;
  std::uint16_t count;
};

struct SchemaTable {
  const char* fileSchemaName;
  const char* strings;
  const TypeRow* types;
  std::uint32_t typeCount;
  const EntityRow* entities;
  std::uint32_t entityCount;
  const AttributeRow* attributes;
  std::uint32_t attributeCount;
  const InverseRow* inverses;
  std::uint32_t inverseCount;
  const std::uint16_t* derived;
  std::uint32_t derivedCount;
  const DefinedTypeRow* definedTypes;
  std::uint32_t definedTypeCount;
  const ListRow* enumerations;
  std::uint32_t enumerationCount;
  const std::uint32_t* literals;  // string offsets
  std::uint32_t literalCount;
  const ListRow* selects;
  std::uint32_t selectCount;
  const std::uint32_t* selectMembers;  // type rows of named types
  std::uint32_t selectMemberCount;
};

extern const SchemaTable kIfc2x3Table;
extern const SchemaTable kIfc4Table;
extern const SchemaTable kIfc4x3Table;

}  // namespace VkDAI::table
