/*
 * Builds the schema on which the definition store's model is created. The readable specs in
 * kEntities are flattened once into the row tables and string pool of a SchemaTable, and
 * DefinitionSchema hands that table to the library's Schema class. Rows refer to each other by
 * index, so the enums, kEntities and the type rows must keep the same order. Table and schema are
 * function-local statics: the first call of vkifcDefinitionSchema builds both, and later calls
 * return the same object.
 */
#include "ifctools/vk_ifc_definition_schema.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "dai/schema_table.h"
#include "dai/vk_ifc_ids.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

using namespace VkDAI::table;

// The type rows the attributes use.
enum TypeRowIndex : std::uint16_t {
  // Each value is a position in m_types of DefinitionTable, so a new type needs its row there at
  // the same place.
  kText,
  kTextList,
  kPropertyDefRef,
  kPropertyDefList,
  kPropertyTypeRef,
  kDataTypeRef,
  kDefiningValueRef,
  kDefinedValueRef,
  kQtoDefRef,
  kQtoDefList,
  kTypeRowCount
};

// Entity rows, in this order.
enum EntityIndex : std::int32_t {
  // Each value is a position in kEntities, used both as a supertype and as the target of an entity
  // reference. An entity inserted in only one of the two lists shifts the references after it.
  kPropertySetDef,
  kPropertyDef,
  kPropertyType,
  kTypePropertySingleValue,
  kTypePropertyBoundedValue,
  kTypePropertyEnumeratedValue,
  kTypePropertyListValue,
  kTypePropertyReferenceValue,
  kTypePropertyTableValue,
  kDataType,
  kDefiningValue,
  kDefinedValue,
  kQtoSetDef,
  kQtoDef,
  kNoEntity = -1
};

struct AttributeSpec {
  const char* name;
  TypeRowIndex type;
  bool optional;
};

// The list does not own its elements. They live as long as kEntities because they are written
// directly in its initializer.
struct EntitySpec {
  const char* name;
  EntityIndex supertype;
  bool isAbstract;
  std::initializer_list<AttributeSpec> attributes;
};

// The definitions the files hold; attributes other than the name are
// optional, as the files may leave them out.
const EntitySpec kEntities[] = {
    {"PropertySetDef",
     kNoEntity,
     false,
     {{"name", kText, false},
      {"definition", kText, true},
      {"templatetype", kText, true},
      {"applicableclasses", kTextList, true},
      {"propertydefs", kPropertyDefList, true}}},
    {"PropertyDef",
     kNoEntity,
     false,
     {{"name", kText, false}, {"definition", kText, true}, {"propertytype", kPropertyTypeRef, true}}},
    {"PropertyType", kNoEntity, true, {}},
    {"TypePropertySingleValue", kPropertyType, false, {{"datatype", kDataTypeRef, true}}},
    {"TypePropertyBoundedValue", kPropertyType, false, {{"datatype", kDataTypeRef, true}}},
    {"TypePropertyEnumeratedValue", kPropertyType, false, {{"enumitems", kTextList, true}}},
    {"TypePropertyListValue", kPropertyType, false, {{"datatype", kDataTypeRef, true}}},
    {"TypePropertyReferenceValue", kPropertyType, false, {{"reftype", kText, true}}},
    {"TypePropertyTableValue",
     kPropertyType,
     false,
     {{"definingvalue", kDefiningValueRef, true}, {"definedvalue", kDefinedValueRef, true}}},
    {"DataType", kNoEntity, false, {{"datatype", kText, false}}},
    {"DefiningValue", kNoEntity, false, {{"datatype", kDataTypeRef, true}}},
    {"DefinedValue", kNoEntity, false, {{"datatype", kDataTypeRef, true}}},
    {"QtoSetDef",
     kNoEntity,
     false,
     {{"name", kText, false},
      {"definition", kText, true},
      {"templatetype", kText, true},
      {"applicableclasses", kTextList, true},
      {"qtodefs", kQtoDefList, true}}},
    {"QtoDef",
     kNoEntity,
     false,
     {{"name", kText, false}, {"definition", kText, true}, {"qtotype", kText, true}}},
};

// The table of the schema above, built once. The identifiers of entities
// only need to be unique within this schema.
class DefinitionTable {
 public:
  DefinitionTable() {
    // One row for each type of TypeRowIndex, in its order. The last field is a type row for a list
    // and an entity row for a reference: propertydefs has type row 3, a list of row 2, which
    // refers to entity row 1, PropertyDef.
    m_types = {{kString, 0, 0, 0, 0},
               {kList, 0, 0, kUnbounded, kText},
               {kEntityRef, 0, 0, 0, kPropertyDef},
               {kList, 0, 0, kUnbounded, kPropertyDefRef},
               {kEntityRef, 0, 0, 0, kPropertyType},
               {kEntityRef, 0, 0, 0, kDataType},
               {kEntityRef, 0, 0, 0, kDefiningValue},
               {kEntityRef, 0, 0, 0, kDefinedValue},
               {kEntityRef, 0, 0, 0, kQtoDef},
               {kList, 0, 0, kUnbounded, kQtoDefRef}};
    std::uint16_t entityId = 1;
    for (const EntitySpec& entity : kEntities) {
      EntityRow row{};
      row.name = intern(entity.name);
      row.supertype = entity.supertype;
      row.globalId = entityId++;
      row.isAbstract = entity.isAbstract ? 1 : 0;
      // The attributes of all entities lie in one vector, and each entity owns a run of it:
      // PropertySetDef starts at 0 with 5, PropertyDef at 5 with 3, PropertyType at 8 with none.
      row.firstAttribute = static_cast<std::uint16_t>(m_attributes.size());
      row.attributeCount = static_cast<std::uint16_t>(entity.attributes.size());
      for (const AttributeSpec& attribute : entity.attributes) {
        m_attributes.push_back(AttributeRow{intern(attribute.name), attributeId(attribute.name),
                                            static_cast<std::uint16_t>(attribute.type),
                                            static_cast<std::uint8_t>(attribute.optional ? 1 : 0)});
      }
      m_entities.push_back(row);
    }
    m_table.fileSchemaName = "PSDQTO";
    // The pointers are taken last because a growing vector may move its storage. Nothing may be
    // added afterwards, and a copy of this object would still point into the vectors of its
    // source.
    m_table.strings = m_strings.data();
    m_table.types = m_types.data();
    m_table.typeCount = static_cast<std::uint32_t>(m_types.size());
    m_table.entities = m_entities.data();
    m_table.entityCount = static_cast<std::uint32_t>(m_entities.size());
    m_table.attributes = m_attributes.data();
    m_table.attributeCount = static_cast<std::uint32_t>(m_attributes.size());
  }

  const SchemaTable& table() const { return m_table; }

 private:
  // Offsets into the pool stay valid however the pool grows.
  std::uint32_t intern(const char* text) {
    // The terminating zero is stored with the text, so the next one starts right behind it:
    // PropertySetDef lies at 0 and its first attribute, name, at 15.
    const std::uint32_t offset = static_cast<std::uint32_t>(m_strings.size());
    m_strings.insert(m_strings.end(), text, text + std::char_traits<char>::length(text) + 1);
    return offset;
  }

  // A name the IFC schemas know keeps its IFC identifier, through which the
  // library finds attributes by name; the others get identifiers beyond
  // every IFC one and are found by their name.
  std::uint16_t attributeId(const std::string& name) {
    VkIfc::AttributeId known;
    if (VkIfc::findAttributeId(name, known)) return static_cast<std::uint16_t>(known);
    // A name seen before gets its earlier identifier again, so entities that share an attribute
    // name share its identifier too.
    for (std::size_t i = 0; i < m_ownNames.size(); ++i) {
      if (m_ownNames[i] == name) return static_cast<std::uint16_t>(VkIfc::kAttributeIdCount + i);
    }
    m_ownNames.push_back(name);
    return static_cast<std::uint16_t>(VkIfc::kAttributeIdCount + m_ownNames.size() - 1);
  }

  std::vector<char> m_strings;
  std::vector<TypeRow> m_types;
  std::vector<EntityRow> m_entities;
  std::vector<AttributeRow> m_attributes;
  std::vector<std::string> m_ownNames;
  SchemaTable m_table{};
};

const DefinitionTable& definitionTable() {
  static const DefinitionTable table;
  return table;
}

class DefinitionSchema : public VkDAI::Schema {
 public:
  DefinitionSchema() : Schema(VkDAI::kNoSchema, definitionTable().table()) {}
};

}  // namespace

const VkDAI::Schema* vkifcDefinitionSchema() {
  static const VkStaticRxObject<DefinitionSchema> schema;
  return &schema;
}
