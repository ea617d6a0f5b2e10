#pragma once
// The three IFC schemas the library knows, built once per process from the
// generated tables. Names of entities and types are matched without regard to
// case everywhere.

#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_text.h"
#include "dai/vk_dai_types.h"
#include "kernel/vk_rx_dictionary.h"
#include "kernel/vk_rx_object_impl.h"

namespace VkDAI {

namespace table {
struct SchemaTable;
}

// The schema selectors of VkIfcHostAppServices::createDatabase.
enum SchemaId : int { kNoSchema = 0, kIfc2x3 = 1, kIfc4 = 2, kIfc4x3 = 3 };

class Schema : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(Schema);

 public:
  // The schema of a selector; null for any other value.
  static const Schema* get(SchemaId id);
  // The schema a FILE_SCHEMA identifier names (IFC2X3, IFC2X3_TC1, IFC4,
  // IFC4_ADD2_TC1, IFC4X3, IFC4X3_ADD2, ...; any case); null when none.
  static const Schema* findByFileSchemaName(std::string_view name);

  SchemaId schemaId() const { return m_id; }
  // The identifier written to FILE_SCHEMA: "IFC2X3", "IFC4" or "IFC4X3_ADD2".
  const VkAnsiString& name() const { return m_name; }

  // The named types (entities and defined types) keyed by their lower-case
  // name, as a dictionary of the run-time system.
  VkRxDictionaryPtr types() const;
  const NamedType* findType(std::string_view name) const;
  const Entity* findEntity(std::string_view name) const;
  const DefinedType* findDefinedType(std::string_view name) const;
  // The entity of an identifier; null when this schema has none of that name.
  const Entity* entity(VkIfc::EntityId id) const {
    return id < m_byEntityId.size() ? m_byEntityId[id] : nullptr;
  }

  unsigned entityCount() const { return static_cast<unsigned>(m_entities.size()); }
  const Entity* entityAt(unsigned index) const { return &m_entities[index]; }
  unsigned definedTypeCount() const { return static_cast<unsigned>(m_definedTypes.size()); }
  const DefinedType* definedTypeAt(unsigned index) const { return &m_definedTypes[index]; }
  unsigned enumerationCount() const { return static_cast<unsigned>(m_enumerations.size()); }
  const EnumerationType* enumerationAt(unsigned index) const { return &m_enumerations[index]; }

 protected:
  Schema(SchemaId id, const table::SchemaTable& table);

 private:
  const BaseType* typeOfRow(std::uint32_t row);
  void buildEntities();
  void flattenEntity(Entity& entity, std::vector<bool>& done);
  void numberSubtypes();
  void resolveInverses();
  void resolveFinalTypes();
  void buildSelectClosures();
  void markAttributePositions();
  bool mayHoldReference(const BaseType* type) const;
  void collectSelect(const SelectType& select, std::vector<const Entity*>& entities,
                     std::vector<const DefinedType*>& defined, int depth) const;

  SchemaId m_id;
  VkAnsiString m_name;
  const table::SchemaTable& m_table;
  std::deque<VkStaticRxObject<Entity>> m_entities;
  std::deque<VkStaticRxObject<DefinedType>> m_definedTypes;
  std::deque<VkStaticRxObject<EnumerationType>> m_enumerations;
  std::deque<VkStaticRxObject<SelectType>> m_selects;
  std::deque<VkStaticRxObject<AggregationType>> m_aggregations;
  std::deque<ExplicitAttribute> m_explicit;
  std::deque<InverseAttribute> m_inverses;
  std::vector<const BaseType*> m_rowTypes;
  std::vector<const Entity*> m_byEntityId;
  std::unordered_map<std::string_view, const NamedType*, AsciiIHash, AsciiIEqual> m_byName;
  mutable std::once_flag m_typesOnce;
  mutable VkRxDictionaryPtr m_types;
};

}  // namespace VkDAI
