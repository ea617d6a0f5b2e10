/*
 * Decides whether a property set applies to an entity or instance, and keeps a sorted list of
 * named properties. Values derived from the filter and the entries are stored when those are set,
 * so the matching calls only read them. Matching goes either by entity, subtypes included, or by
 * the name filter, and the two treat an empty filter differently.
 */
#include "properties/property_set_description.h"

#include <algorithm>
#include <utility>

#include "dai/vk_dai_entity.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"

namespace WQ_IFCEXPORT {

namespace {

VkString lowerCased(VkString text) {
  return text.makeLower();
}

VkString withoutBlanksAndUnderscores(VkString text) {
  text.remove(L' ');
  text.remove(L'_');
  return text;
}

// The filter is searched for the name, not the other way round: "ifcwall;ifcslab" contains
// "IfcWall", and so would "ifcwallstandardcase". An empty name never matches.
bool filterContains(const VkString& lowerFilter, const VkString& name) {
  return !name.isEmpty() && lowerFilter.find(lowerCased(name).view()) != VkString::kNotFound;
}

// Most sets have no filter: they are told apart before a name is made.
bool filterContains(const VkString& lowerFilter, const VkDAI::Entity* entity) {
  return entity && !lowerFilter.isEmpty() && filterContains(lowerFilter, VkString(entity->name()));
}

}  // namespace

void enterNamedProperty(NamedProperties& properties, VkString name, const VkDAIObjectId& property,
                        bool replace) {
  // Finds the first entry whose name is not less than the new one. If that entry's name is not
  // greater either, the names are equal; otherwise inserting here keeps the list sorted.
  const auto at = std::lower_bound(properties.begin(), properties.end(), name,
                                   [](const auto& named, const VkString& key) { return named.first < key; });
  if (at == properties.end() || name < at->first) {
    properties.emplace(at, std::move(name), property);
  } else if (replace) {
    at->second = property;
  }
}

void PropertySetDescription::setEntityNameFilter(const VkString& filter) {
  m_entityNameFilter = filter;
  m_lowerEntityNameFilter = lowerCased(filter);
}

// The flag only ever turns true, which suffices because entries are added and not removed.
void PropertySetDescription::appendEntry(const PropertySetEntry& entry) {
  m_entries.append(entry);
  for (const PropertySource& source : entry.getSources()) {
    if (source.getCalculator()) m_usesCalculator = true;
  }
}

bool PropertySetDescription::coversEntity(const VkDAI::Entity* entity) const {
  if (!entity) return false;
  return std::any_of(m_entities.begin(), m_entities.end(),
                     [entity](const VkDAI::Entity* covered) { return covered->isSupertypeOf(entity); });
}

bool PropertySetDescription::matchesEntityNameFilter(const VkDAI::Entity* entity) const {
  return filterContains(m_lowerEntityNameFilter, entity);
}

bool PropertySetDescription::coversInstance(const VkDAIObjectId& instance) const {
  if (instance.isNull()) return false;
  const VkIfcInstancePtr opened = openInstance(instance);
  if (!opened) return false;
  return std::any_of(m_entities.begin(), m_entities.end(),
                     [&opened](const VkDAI::Entity* covered) { return opened->isInstanceKindOf(covered); });
}

bool PropertySetDescription::appliesToInstance(const VkDAIObjectId& instance) const {
  return appliesToInstance(instance, getInstanceEntity(instance));
}

// The entity must be the instance's own, since only the ObjectType is read from the instance. Case
// counts in this comparison: "Wall_Type A" equals "WallTypeA" but not "walltypea".
bool PropertySetDescription::appliesToInstance(const VkDAIObjectId& instance,
                                               const VkDAI::Entity* entity) const {
  if (!coversEntity(entity)) return false;
  if (m_entityNameFilter.isEmpty()) return true;
  return withoutBlanksAndUnderscores(getObjectTypeText(instance)) ==
         withoutBlanksAndUnderscores(m_entityNameFilter);
}

// An empty filter matches nothing here, while appliesToInstance takes it as no restriction. The
// ObjectType is read only when the entity name did not match.
bool PropertySetDescription::matchesInstanceName(const VkDAIObjectId& instance) const {
  if (instance.isNull()) return false;
  const VkDAI::Entity* entity = getInstanceEntity(instance);
  if (filterContains(m_lowerEntityNameFilter, entity)) return true;
  return !m_lowerEntityNameFilter.isEmpty() &&
         filterContains(m_lowerEntityNameFilter, getObjectTypeText(instance));
}

}  // namespace WQ_IFCEXPORT
