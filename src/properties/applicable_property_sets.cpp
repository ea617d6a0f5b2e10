/*
 * Chooses property-set descriptions in two steps: the instance is reduced to an entity and a type
 * entity, and that pair is looked up in a cache held in the export state. The first request for a
 * pair scans the whole registry, and later ones get the same list back. The lists hold plain
 * pointers into the registry, so a changed registry empties the cache and ends the life of lists
 * returned before. Schedule membership depends on the element and is therefore a separate question
 * for the caller to ask.
 */
#include "properties/applicable_property_sets.h"

#include <cstdint>
#include <map>
#include <utility>

#include "dai/vk_dai_entity.h"
#include "ifc/element_instance_registry.h"
#include "ifc/entity_type_info.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/type_object_cache.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

EntityTypeInfo fromClassName(const VkAnsiString& className, const VkAnsiString& predefinedType) {
  EntityTypeInfo info;
  info.setFromClassName(getIfcModel().get(), className, predefinedType);
  return info;
}

EntityTypeInfo entityTypeOf(const VkDAIObjectId& instance) {
  const VkDAI::Entity* entity = getInstanceEntity(instance);
  // The last resort. It is used for an object without a mapped element or registered type, for a
  // type object without a cached key, and for instances of other kinds.
  const VkAnsiString own = entity ? entity->name() : VkAnsiString();
  if (isInstanceKindOf(instance, VkIfc::kIfcObject)) {
    const auto element = getInstanceElementMap().find(instance);
    if (element != getInstanceElementMap().end()) {
      if (const EntityTypeInfo* registered = getExportedElementRegistry().findEntityType(element->second))
        return *registered;
    }
  } else if (isInstanceKindOf(instance, VkIfc::kIfcTypeObject)) {
    const TypeKey key = getTypeObjectCache().findKey(instance);
    if (!key.typeElementId.isNull()) return fromClassName(key.typeEntityName, key.predefinedType);
  }
  return fromClassName(own, "NOTDEFINED");
}

bool applies(const PropertySetDescription& description, const EntityTypeInfo& info) {
  // One match of the four is enough, so a description that covers just the type entity is also
  // chosen for the occurrences.
  return description.coversEntity(info.getEntity()) || description.coversEntity(info.getTypeEntity()) ||
         description.matchesEntityNameFilter(info.getEntity()) ||
         description.matchesEntityNameFilter(info.getTypeEntity());
}

// The descriptions chosen for each pair of entity and type entity, which
// is all the choice depends on: every instance of a class asks for the same.
// Kept for one generation of the registry they were chosen from, which they
// point into.
struct ApplicableSetChoices {
  const PropertySetDescriptions* registry = nullptr;
  std::uint64_t generation = 0;
  // The predefined type is not part of the key because applies() does not look at it. Adding a
  // pair to a std::map leaves the other lists in place, so references handed out earlier stay
  // valid.
  std::map<std::pair<const VkDAI::Entity*, const VkDAI::Entity*>, ApplicableSets> byEntities;

  ApplicableSets& choose(const PropertySetDescriptions& descriptions, const EntityTypeInfo& info) {
    // The address tells two registries apart, and the generation tells a changed one from its
    // earlier state.
    if (registry != &descriptions || generation != descriptions.generation()) {
      byEntities.clear();
      registry = &descriptions;
      generation = descriptions.generation();
    }
    // A pair that nothing applies to keeps its empty list, so it is not scanned for again.
    const auto [choice, isNew] = byEntities.try_emplace({info.getEntity(), info.getTypeEntity()});
    if (isNew) {
      for (const PropertySetDescriptions::Group& group : descriptions) {
        for (const PropertySetDescription& description : group) {
          if (applies(description, info)) choice->second.push_back(&description);
        }
      }
    }
    return choice->second;
  }
};

}  // namespace

const ApplicableSets& selectApplicablePropertySets(const VkDAIObjectId& instance,
                                                   const PropertySetDescriptions& descriptions) {
  // Static because the result is returned by reference and must outlive the call.
  static const ApplicableSets kNone;
  if (instance.isNull()) return kNone;
  return exportStateItem<ApplicableSetChoices>().choose(descriptions, entityTypeOf(instance));
}

bool isScheduleMember(const PropertySetDescription& description, const VkHvObjectId& element) {
  if (description.getSourceScheduleId().isNull()) return true;
  const SchedulePropertySetMembers& members = getSchedulePropertySetMembers();
  const auto schedule = members.find(description.getSourceScheduleId());
  // A schedule without recorded members excludes nobody. With members recorded, an element outside
  // them gets false.
  return schedule == members.end() || schedule->second.contains(element);
}

}  // namespace WQ_IFCEXPORT
