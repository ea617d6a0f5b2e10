/*
 * Collects the property sets of a type element and assigns them to its type object in one step.
 * The sets come from the element's parameters, the exporter's own sets, the PSD definitions and
 * the registered descriptions. The attribute is written once, after all sources have run, and the
 * element is then flagged in the parameter property set map.
 */
#include <set>
#include <span>

#include "hv/vk_hv_family.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_id_list.h"
#include "properties/applicable_property_sets.h"
#include "properties/element_property_sets.h"
#include "properties/gathered_property_sets.h"
#include "properties/property_registries.h"
#include "properties/property_set_errors.h"
#include "properties/psd_property_sets.h"
#include "run/element_part_registries.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void exportElementPropertySets(VkDAI::Model* model, const VkHvSymbol* typeElement,
                               const std::set<VkDAIObjectId>& exporterSets, const VkDAIObjectId& typeObject) {
  if (!model || !typeElement || typeObject.isNull()) return;
  // Runs before the map is read, so that sets recorded there for this element are found below.
  exportParametersAsPropertySets(model, typeElement, {});
  // A set, so an id delivered by two sources is listed once.
  std::set<VkDAIObjectId> propertySets;
  ParameterPropertySetMap& records = getParameterPropertySetMap();
  if (const FlaggedIdSets* record = records.find(typeElement->objectId()))
    propertySets.insert(record->firstSet().begin(), record->firstSet().end());
  // Only property set definitions belong in HasPropertySets.
  for (const VkDAIObjectId& set : exporterSets) {
    if (isInstanceKindOf(set, VkIfc::kIfcPropertySetDefinition)) propertySets.insert(set);
  }

  PropertySetRelations definitionSets;
  // Each source, and each description below, has its own error scope, so an error is handled for
  // that step alone.
  runReportingErrors(*typeElement, [&] {
    exportPsdPropertySets(*model, *typeElement, nullptr, typeObject, nullptr, definitionSets);
  });

  GatheredPropertySets descriptionSets;
  for (const PropertySetDescription* description :
       selectApplicablePropertySets(typeObject, getPropertySetDescriptions())) {
    // A type can pass because schedules record the types of their listed elements as members.
    if (!isScheduleMember(*description, typeElement->objectId())) continue;
    // The type stands in both element places of the key, as no instance is involved; descriptions
    // of the same name get equal keys.
    const GatheredSetKey key(typeElement->objectId(), typeElement->objectId(), description->getName().view(),
                             VkDAIObjectId());
    runReportingErrors(*typeElement, [&] {
      descriptionSets.gather(*model, key, *description, nullptr, *typeElement, typeElement, typeObject,
                             typeObject);
    });
  }
  runReportingErrors(*typeElement, [&] {
    descriptionSets.write(
        *model, [&](const VkDAIObjectId& set, std::span<const VkDAIObjectId>) { propertySets.insert(set); });
  });

  // Without sets, the attribute stays untouched and the element is not flagged.
  if (propertySets.empty() && definitionSets.empty()) return;
  VkArray<VkDAIObjectId> list = toIdList(propertySets);
  definitionSets.forEachSet(
      [&](const VkDAIObjectId& set, const VkArray<VkDAIObjectId>&) { list.append(set); });
  if (const VkIfcInstancePtr opened = openInstance(typeObject))
    opened->putAttr(VkIfc::kHasPropertySets, list);
  records.flagElement(typeElement->objectId());
}

}  // namespace WQ_IFCEXPORT
