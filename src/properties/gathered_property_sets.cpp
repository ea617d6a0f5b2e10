/*
 * Merges what several descriptions give for one key into a single property list, then turns each
 * list into one IfcPropertySet. A gathering finds or adds the key's set, creates the properties of
 * a description new to it and records the object. Gather everything before writing: writing leaves
 * the sets in place, so writing twice creates them twice.
 */
#include "properties/gathered_property_sets.h"

#include <algorithm>

#include "ifc/creators_properties.h"
#include "ifc/global_id.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

bool calculatesUnderItsName(const std::vector<const PropertySetDescription*>& descriptions,
                            const PropertySetDescription& description) {
  return description.usesCalculator() ||
         std::any_of(descriptions.begin(), descriptions.end(), [&](const PropertySetDescription* other) {
           return other->usesCalculator() && other->getName() == description.getName();
         });
}

GatheredPropertySets::Set& GatheredPropertySets::setOf(const GatheredSetKey& key) {
  // The ids before the name: they tell most sets apart without reading it.
  const auto found = std::find_if(m_sets.begin(), m_sets.end(), [&](const Set& set) {
    return std::get<0>(set.key) == std::get<0>(key) && std::get<1>(set.key) == std::get<1>(key) &&
           std::get<3>(set.key) == std::get<3>(key) && std::get<2>(set.key) == std::get<2>(key);
  });
  if (found != m_sets.end()) return *found;
  // The reference returned holds only until another set is added, since growth of the vector may
  // move its elements.
  Set& added = m_sets.emplace_back();
  added.key = key;
  return added;
}

void GatheredPropertySets::gather(VkDAI::Model& model, const GatheredSetKey& key,
                                  const PropertySetDescription& description,
                                  const IFCExtrusionCreationData* extrusion, const VkHvElement& element,
                                  const VkHvElement* type, const VkDAIObjectId& guidInstance,
                                  const VkDAIObjectId& object) {
  Set& set = setOf(key);
  bool newDescription = false;
  if (!set.first) {
    set.first = &description;
    set.guidInstance = guidInstance;
    newDescription = true;
  } else if (&description != set.first &&
             std::find(set.later.begin(), set.later.end(), &description) == set.later.end()) {
    // Descriptions are told apart by address, so two of the same name both contribute.
    set.later.push_back(&description);
    newDescription = true;
  }
  // Values are created once per description and set, from the element and extrusion of that call;
  // later objects under the same key share them.
  if (newDescription) {
    NamedProperties made = description.createProperties(model, extrusion, &element, type);
    if (set.properties.empty()) {
      // The set's first description, as most sets have only one: its list
      // is the set's.
      set.properties = std::move(made);
    } else {
      // A name the set has already keeps the property it has.
      set.properties.reserve(set.properties.size() + made.size());
      for (auto& [name, property] : made)
        enterNamedProperty(set.properties, std::move(name), property, false);
    }
  }
  // A null object still leaves its properties gathered.
  if (object.isNull()) return;
  const auto at = std::lower_bound(set.objects.begin(), set.objects.end(), object);
  // With objects 10 and 30 held, 20 goes in before 30, while a second 30 finds itself and is
  // dropped.
  if (at == set.objects.end() || object < *at) set.objects.insert(at, object);
}

VkDAIObjectId GatheredPropertySets::writeSet(VkDAI::Model& model, const Set& set) {
  // The null id makes the caller skip this set.
  if (set.properties.empty()) return VkDAIObjectId();
  m_written.clear();
  for (const auto& [name, property] : set.properties) m_written.append(property);
  const VkString& name = set.first->getName();
  const VkDAI::CompressedGUID guid = resolveGuidSource(
      makeInstanceScopedGuidSource("IfcPropertySet", set.first->getNarrowName(), set.guidInstance));
  return createIfcPropertySet(&model, guid, getOwnerHistory(), name, set.first->getDescription(), m_written);
}

}  // namespace WQ_IFCEXPORT
