#pragma once
// One property set the export can write: its name, the IFC entities it
// applies to (with their subtypes) or an entity-name filter, and its
// entries. Descriptions are plain values; a copy taken out of the registry
// is independent of the registered one.

#include <set>
#include <utility>
#include <vector>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"
#include "properties/property_set_entry.h"

class VkHvElement;
namespace VkDAI {
class Entity;
class Model;
}  // namespace VkDAI

namespace WQ_IFCEXPORT {

class DescriptionCalculator;
class IFCExtrusionCreationData;

// Entity definitions ordered by identity.
using EntityDefinitionSet = std::set<const VkDAI::Entity*>;

// Properties by the names they were made with: in name order, one per name.
// A set has a few: a list, not a tree.
using NamedProperties = std::vector<std::pair<VkString, VkDAIObjectId>>;
// Enters the property under its name in its place; a property the list
// holds under the name already is replaced when replace is set, else kept.
void enterNamedProperty(NamedProperties& properties, VkString name, const VkDAIObjectId& property,
                        bool replace);

class PropertySetDescription {
 public:
  const VkString& getName() const { return m_name; }
  void setName(const VkString& name) {
    m_name = name;
    m_narrowName = VkAnsiString(name);
  }
  // The name narrowed, as the set's GlobalId is made of it: once per
  // description, not once per set written.
  const VkAnsiString& getNarrowName() const { return m_narrowName; }
  const VkString& getDescription() const { return m_description; }
  VkHvObjectId getSourceScheduleId() const { return m_sourceSchedule; }
  void setSourceScheduleId(const VkHvObjectId& id) { m_sourceSchedule = id; }
  EntityDefinitionSet& getEntityDefinitions() { return m_entities; }
  const EntityDefinitionSet& getEntityDefinitions() const { return m_entities; }
  VkString getEntityNameFilter() const { return m_entityNameFilter; }
  void setEntityNameFilter(const VkString& filter);
  const DescriptionCalculator* getDescriptionCalculator() const { return m_descriptionCalculator; }
  void setDescriptionCalculator(const DescriptionCalculator* calculator) {
    m_descriptionCalculator = calculator;
  }
  const VkArray<PropertySetEntry>& getEntries() const { return m_entries; }

  // The entity is one of the set's entities or a subtype of one.
  bool coversEntity(const VkDAI::Entity* entity) const;
  // The filter contains the entity's name, both lower-cased.
  bool matchesEntityNameFilter(const VkDAI::Entity* entity) const;
  // The instance is of one of the set's entities or of a subtype.
  bool coversInstance(const VkDAIObjectId& instance) const;
  // Covered, and the filter is empty or equals the instance's ObjectType
  // once blanks and underscores are removed from both.
  bool appliesToInstance(const VkDAIObjectId& instance) const;
  // The same for an instance of the entity given (null for no instance),
  // which a caller matching one instance against many sets opens once.
  bool appliesToInstance(const VkDAIObjectId& instance, const VkDAI::Entity* entity) const;
  // The filter contains the instance's entity name or its ObjectType,
  // compared in lower case.
  bool matchesInstanceName(const VkDAIObjectId& instance) const;

  // Appends the entry as it is; registration goes through addEntry of
  // parameter_overrides.h, which resolves the built-in parameter first.
  void appendEntry(const PropertySetEntry& entry);
  // A source of an entry has a calculator: the set's values then belong to
  // one instance. Asked of every description that applies to an element.
  bool usesCalculator() const { return m_usesCalculator; }

  // The properties of the entries for the element, by the names they were
  // made with; an entry that fails, makes nothing or makes a nameless
  // property contributes nothing, and of two properties of one name the
  // later one is kept. The names come with them: a set that gathers the
  // properties of several descriptions keys them by name too.
  NamedProperties createProperties(VkDAI::Model& file, const IFCExtrusionCreationData* extrusion,
                                   const VkHvElement* element, const VkHvElement* fallbackElement) const;

 private:
  VkString m_name;
  VkAnsiString m_narrowName;
  VkString m_description;
  VkHvObjectId m_sourceSchedule;
  EntityDefinitionSet m_entities;
  VkString m_entityNameFilter;
  // Lower-cased once: the filters are matched against every element's entities.
  VkString m_lowerEntityNameFilter;
  const DescriptionCalculator* m_descriptionCalculator = nullptr;
  VkArray<PropertySetEntry> m_entries;
  bool m_usesCalculator = false;
};

}  // namespace WQ_IFCEXPORT
