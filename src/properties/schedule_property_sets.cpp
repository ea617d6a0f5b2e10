/*
 * Turns the schedules of the database into property set descriptions, which are appended to the
 * registry as a single group. Each schedule that passes the filters gets a description named after
 * it and one entry for each visible column that can be traced to a parameter or a combination of
 * parameters. The elements a schedule lists serve twice: they are searched for the parameters
 * behind its columns, and their ids are recorded as the members of the set. The record and the
 * description carry the same schedule id, which ties the two together.
 */
#include "properties/schedule_property_sets.h"

#include <map>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_filtered_element_collector.h"
#include "hv/vk_hv_schedule.h"
#include "ifc/element_naming.h"
#include "ifc/parameter_by_id.h"
#include "properties/parameter_overrides.h"
#include "properties/property_creation.h"
#include "properties/property_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "selection/exportability.h"

namespace WQ_IFCEXPORT {

namespace {

namespace F = VkHv::ScheduleFieldSourceType;

// The export setting at which describeSchedule drops a schedule; other values let it through.
constexpr int kNotExported = 2;

// One of the words anywhere in the name is enough: "Door IFC Data" passes through "IFC".
bool namesPropertySets(const VkString& name) {
  for (const wchar_t* word : {L"PSET", L"IFC", L"COMMON"}) {
    if (name.find(word) != VkString::kNotFound) return true;
  }
  return false;
}

// The listed elements that open; another object is skipped with a message.
std::vector<VkHvElementPtr> listedElements(const VkHvDBViewSchedule& schedule) {
  std::vector<VkHvElementPtr> elements;
  for (const VkHvObjectId& id : schedule.getFilteredElementIds()) {
    const VkSmartPtr<VkHvElement> element = VkHvElement::cast(id.openObject().get());
    if (!element) {
      printMessage(
          L"\nWQ_IfcExport: schedule %ls lists %lld, which is no element; it is left out of the schedule's "
          L"property set.\n",
          schedule.getElementName().c_str(), static_cast<long long>(id.getHandle()));
      continue;
    }
    elements.push_back(element);
  }
  return elements;
}

// Type ids are included so that a set can also be matched to the type object of a listed element.
// Two doors of one type give three ids.
std::set<VkHvObjectId> membersOf(const std::vector<VkHvElementPtr>& elements) {
  std::set<VkHvObjectId> members;
  for (const VkHvElementPtr& element : elements) {
    members.insert(element->objectId());
    if (!element->getTypeID().isNull()) members.insert(element->getTypeID());
  }
  return members;
}

// The entry of a field of one parameter: from the first listed element that
// carries it (for a type field, whose type carries it).
std::optional<PropertySetEntry> parameterEntry(const VkHvScheduleField& field,
                                               const std::vector<VkHvElementPtr>& elements) {
  const VkHvObjectId& parameterId = field.getParamElemId();
  if (parameterId.isNull()) return std::nullopt;
  // Holds each type once tried, even one that did not open (a null pointer), so a type shared by
  // many listed elements is opened only once.
  std::map<VkHvObjectId, VkHvElementPtr> types;
  for (const VkHvElementPtr& element : elements) {
    VkSmartPtr<VkHvParamElem> parameter;
    // An instance field looks at the element first and falls back to its type; a type field goes
    // straight to the type.
    if (field.getSourceType() == F::kInstance) parameter = findParameterElementById(*element, parameterId);
    if (!parameter && !element->getTypeID().isNull()) {
      auto [type, added] = types.try_emplace(element->getTypeID());
      if (added) type->second = element->getTypeID().openAs<VkHvElement>();
      if (type->second) parameter = findParameterElementById(*type->second, parameterId);
    }
    if (parameter) return makeEntryFromParameter(*parameter);
  }
  return std::nullopt;
}

// Gives nothing for a template, a schedule set not to be exported, or one without fields. The
// counter belongs to the caller and moves on only for nameless schedules, so two of them become
// "Unnamed Schedule 1" and "Unnamed Schedule 2".
std::optional<PropertySetDescription> describeSchedule(const VkHvDBViewSchedule& schedule, int& unnamed) {
  if (schedule.getIsTemplate() || getExportToIfcSetting(schedule, nullptr) == kNotExported)
    return std::nullopt;
  PropertySetDescription description;
  VkString name = getIfcName(&schedule, schedule.getElementName());
  if (name.isEmpty()) name = VkString::formatted(L"Unnamed Schedule %d", unnamed++);
  description.setName(name);
  description.setSourceScheduleId(schedule.objectId());
  if (const VkDAI::Entity* product = getIfcModel()->getEntityDefinition("IfcProduct"))
    description.getEntityDefinitions().insert(product);
  const VkSmartPtr<VkHvScheduleSchema> schema = schedule.getSchema();
  // Leaves before the members are recorded, so a schedule without fields has no member record
  // either.
  if (!schema || schema->getFields().isEmpty()) return std::nullopt;
  const std::vector<VkHvElementPtr> elements = listedElements(schedule);
  // An existing record for this schedule is kept, as try_emplace does not overwrite.
  getSchedulePropertySetMembers().try_emplace(schedule.objectId(), membersOf(elements));
  for (const VkHvScheduleField& field : schema->getFields()) {
    if (field.getIsHidden()) continue;
    std::optional<PropertySetEntry> entry;
    switch (field.getSourceType()) {
      case F::kInstance:
      case F::kElementType:
        entry = parameterEntry(field, elements);
        break;
      case F::kCombinedParameter:
        // Built from the field alone, so this column gets its entry even when the schedule lists
        // no element.
        entry = makeCombinedParameterEntry(field.getColumnHeading(), field.getCombineParameters());
        break;
      default:
        break;
    }
    if (!entry) continue;
    // The column heading replaces the parameter's own name, so the property is called what the
    // schedule shows.
    entry->setName(field.getColumnHeading());
    addEntry(description, *entry);
  }
  return description;
}

}  // namespace

void registerSchedulePropertySets() {
  const bool filtered = exportContext()->filtersSchedules();
  VkArray<PropertySetDescription> group;
  int unnamed = 1;
  for (const VkHvElementPtr& element :
       VkHvFilteredElementCollector(getDatabase().get()).ofClass(VkHvDBViewSchedule::desc()).collect()) {
    // The raw pointer outlives the smart pointer returned by cast; the collected element keeps the
    // schedule alive through the loop body.
    const auto* schedule = VkHvDBViewSchedule::cast(element.get()).get();
    // The filter tests the element name, not the IFC name that describeSchedule may give the set.
    if (!schedule || (filtered && !namesPropertySets(schedule->getElementName()))) continue;
    if (std::optional<PropertySetDescription> description = describeSchedule(*schedule, unnamed))
      group.append(*description);
  }
  getPropertySetDescriptions().append(group);
}

}  // namespace WQ_IFCEXPORT
