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

void GatheredPropertySets::gather(VkDAI::Model& model, const GatheredSetKey& key,
                                  const PropertySetDescription& description,
                                  const IFCExtrusionCreationData* extrusion, const VkHvElement& element,
                                  const VkHvElement* type, const VkDAIObjectId& guidInstance,
                                  const VkDAIObjectId& object) {
  auto [found, added] = m_sets.try_emplace(key);
  Set& set = found->second;
  if (added) {
    m_order.push_back(&set);
    set.first = &description;
    set.guidInstance = guidInstance;
  }
  if (set.descriptions.insert(&description).second) {
    // A name the set has already keeps the property it has.
    set.properties.merge(description.createProperties(model, extrusion, &element, type));
  }
  if (!object.isNull()) set.objects.insert(object);
}

VkDAIObjectId GatheredPropertySets::writeSet(VkDAI::Model& model, const Set& set) {
  if (set.properties.empty()) return VkDAIObjectId();
  VkArray<VkDAIObjectId> properties;
  for (const auto& [name, property] : set.properties) properties.append(property);
  const VkString& name = set.first->getName();
  const VkDAI::CompressedGUID guid = resolveGuidSource(
      makeInstanceScopedGuidSource("IfcPropertySet", set.first->getNarrowName(), set.guidInstance));
  return createIfcPropertySet(&model, guid, getOwnerHistory(), name, set.first->getDescription(), properties);
}

}  // namespace WQ_IFCEXPORT
