/*
 * Exports the parameters of an element and of its type as property sets, one for each parameter
 * group that yields properties. ParameterSetWriter does this in two steps: collect sorts the
 * properties by group and caption, and write turns the groups into sets.
 * exportParametersAsPropertySets relates the element's own sets to the instances at once. The sets
 * of a type are instead recorded in the ParameterPropertySetMap under the type's id, so a later
 * element of that type just adds its instances to the record.
 */
#include <map>
#include <set>

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_object.h"
#include "hv/vk_hv_param.h"
#include "ifc/creators_properties.h"
#include "ifc/global_id.h"
#include "ifc/instance_id_list.h"
#include "ifc/instance_utilities.h"
#include "ifc/type_object_cache.h"
#include "properties/element_property_sets.h"
#include "properties/parameter_by_spec_type.h"
#include "properties/property_registries.h"
#include "properties/simple_value_properties.h"
#include "run/element_part_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace P = VkHv::BuiltInParameter;

// The properties of one group by name; the first parameter of a caption wins.
using GroupProperties = std::map<VkString, std::map<VkString, VkDAIObjectId>>;

// The text of an element-id value.
VkString elementIdText(const VkHvParamElem& parameter, const VkHvObjectId& value) {
  const VkHvHandle number = parameter.objectId().getHandle();
  const VkHvHandle handle = value.getHandle();
  // Only a positive handle is opened as an element. Zero or a negative one goes straight to the
  // branch for values without an element.
  const VkHvElementPtr element = handle > 0 ? value.openAs<VkHvElement>() : VkHvElementPtr();
  const bool guid = number == P::kIfcTypeGuid || number == P::kIfcGuid;
  if (!element) {
    // A category label is looked for under the two GUID parameters alone. In other cases, or when
    // no category matches, the number is the text, so -7 becomes "-7".
    const VkHvBuiltInCategoryInfo* category = guid ? vkhvFindBuiltInCategory(handle) : nullptr;
    return category ? VkString(category->label)
                    : VkString::formatted(L"%lld", static_cast<long long>(handle));
  }
  if (number == P::kElemTypeParam) return element->getShortDescriptiveName();
  if (number == P::kElemFamilyParam) return element->getFamilyName();
  // The number also stands in for an element without a name, so that the label does not come out
  // empty.
  if (guid || number == P::kElementIdParam || element->getElementName().isEmpty())
    return VkString::formatted(L"%lld", static_cast<long long>(handle));
  return element->getElementName();
}

// The property of one parameter of the element; null when its value cannot
// be read or makes none.
VkDAIObjectId parameterProperty(VkDAI::Model& model, const VkHvElement& element,
                                const VkHvParamElem& parameter) {
  // collect has already skipped parameters without a definition, which is why the pointer is used
  // here without a test.
  const VkHvParamDef& definition = *parameter.getParamDef();
  const VkString& name = definition.getCaption();
  const VkHvObjectId& id = parameter.objectId();
  const PropertyKind single = PropertyKinds::kSingleValue;
  switch (definition.getStorageType()) {
    case VkHv::StorageType::kInteger: {
      int value = 0;
      if (element.getParam(id, value) != eOk) return VkDAIObjectId();
      // Integer storage serves three kinds of value, tried from the most specific: a yes/no by its
      // spec type, then a value with no spec type that has a display text, and last the bare
      // number.
      if (definition.getSpecTypeId() == VkHvSpecTypeId::kBoolean)
        return createCachedBooleanProperty(model, name, value != 0, single);
      VkString text;
      if (definition.getSpecTypeId().isEmpty() && element.getParamValueAsString(id, text) == eOk &&
          !text.isEmpty())
        return createCachedIdentifierProperty(model, name, text, single);
      return createCachedIntegerProperty(model, name, value, single);
    }
    case VkHv::StorageType::kDouble: {
      double value = 0.0;
      if (element.getParam(id, value) != eOk) return VkDAIObjectId();
      return createPropertyFromParameterElement(model, &parameter, name, value, single);
    }
    case VkHv::StorageType::kString: {
      VkString value;
      if (element.getParam(id, value) != eOk) return VkDAIObjectId();
      return createCachedTextProperty(model, name, value, single);
    }
    case VkHv::StorageType::kElementId: {
      VkHvObjectId value;
      // A null id makes no property, whereas an id that opens no element still gives one, with the
      // text from elementIdText.
      if (element.getParam(id, value) != eOk || value.isNull()) return VkDAIObjectId();
      return createCachedLabelProperty(model, id, name, elementIdText(parameter, value), single);
    }
    default:
      return VkDAIObjectId();
  }
}

class ParameterSetWriter {
 public:
  // The writer does not own the label utilities: the caller's pointer must outlive it. The group
  // option is read once and holds for all the writer's calls.
  ParameterSetWriter(VkDAI::Model& model, const VkHvLabelUtilsPE* labels)
      : m_model(model), m_labels(labels), m_ignoreIfcGroup(exportContext()->ignoresIfcParameterGroup()) {}

  // The element's parameters by group name, "(Type)" appended when asked.
  GroupProperties collect(const VkHvElement& element, bool typeSuffix) const {
    GroupProperties groups;
    // Without label utilities the groups cannot be named, so the result is empty and no sets are
    // written.
    if (!m_labels) return groups;
    VkHvParameterSet parameters;
    element.getParameterSet(parameters);
    std::vector<VkHvObjectId> ids;
    // Built-in parameters are listed before user ones, so where both have the same caption in one
    // group the built-in one is kept.
    for (VkHv::BuiltInParameter::Enum builtIn : parameters.getBuiltInParamsIterator())
      ids.push_back(element.getDatabase()->getObjectId(builtIn, false));
    for (const VkHvObjectId& user : parameters.getUserParamsIterator()) ids.push_back(user);
    for (const VkHvObjectId& id : ids) {
      const VkSmartPtr<VkHvParamElem> parameter = id.openAs<VkHvParamElem>();
      const VkHvParamDef* definition = parameter ? parameter->getParamDef() : nullptr;
      if (!definition) continue;
      const VkHvTypeId& group = definition->getGroupTypeId();
      if (m_ignoreIfcGroup && group == VkHvGroupTypeId::kIfc) continue;
      VkString groupName = group.isEmpty() ? VkString(L"Other") : m_labels->getLabelForGroup(group);
      if (typeSuffix) groupName += L"(Type)";
      // This creates the group even if none of its parameters makes a property; write skips such
      // empty groups.
      std::map<VkString, VkDAIObjectId>& properties = groups[groupName];
      // Tested before the property is made, so that no property is created in the model just to be
      // dropped. A parameter that yields nothing does not claim its caption, and a later one of
      // that caption still gets its turn.
      if (properties.contains(definition->getCaption())) continue;
      const VkDAIObjectId property = parameterProperty(m_model, element, *parameter);
      if (!property.isNull()) properties.emplace(definition->getCaption(), property);
    }
    return groups;
  }

  // One set per group with properties, in group name order.
  std::set<VkDAIObjectId> write(const VkHvElement& element, const GroupProperties& groups) const {
    std::set<VkDAIObjectId> sets;
    for (const auto& [name, properties] : groups) {
      if (properties.empty()) continue;
      // The set is ordered by property id, so the captions' order is not kept in the list.
      std::set<VkDAIObjectId> ordered;
      for (const auto& [caption, property] : properties) ordered.insert(property);
      // The GUID source is the element plus the set name, and group names are unique within the
      // map, so the sets of one element have different sources.
      const VkDAI::CompressedGUID guid =
          resolveGuidSource(makeSubElementGuidSource(&element, VkAnsiString(L"IfcPropertySet: " + name)));
      sets.insert(
          createIfcPropertySet(&m_model, guid, getOwnerHistory(), name, VkString(), toIdList(ordered)));
    }
    return sets;
  }

 private:
  VkDAI::Model& m_model;
  const VkHvLabelUtilsPE* m_labels;
  bool m_ignoreIfcGroup;
};

}  // namespace

void exportParametersAsPropertySets(VkDAI::Model* model, const VkHvElement* element,
                                    const std::set<VkDAIObjectId>& instances) {
  if (!model || !element || !exportContext()->exportsParametersAsPropertySets()) return;
  const bool isType = element->isKindOf(VkHvSymbol::desc());
  // A type may come without instances, as its sets are recorded under its own id; for other
  // elements there would be nothing to relate the sets to.
  if (instances.empty() && !isType) return;
  const VkHvLabelUtilsPEPtr labels(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get());
  const ParameterSetWriter writer(*model, labels.get());

  VkHvElementPtr type = element->getTypeID().openAs<VkHvElement>();
  // An element with a type gets both passes, and a plain element without one gets the first alone.
  // A type element whose own type does not open skips the first pass and stands in as its own
  // type, so its parameters are not written twice.
  const bool ownPass = type || !isType;
  if (!type && isType) type = VkHvElementPtr(const_cast<VkHvElement*>(element));
  if (ownPass) {
    const std::set<VkDAIObjectId> sets = writer.write(*element, writer.collect(*element, false));
    for (const VkDAIObjectId& set : sets) {
      createPropertyRelationIfAny(model, generateGuid(), getOwnerHistory(), VkString(), VkString(),
                                  toIdList(instances), set);
    }
  }
  if (!type) return;
  ParameterPropertySetMap& records = getParameterPropertySetMap();
  // The type's sets are made for the first element that brings the type; making them again would
  // duplicate them in the model.
  if (records.contains(type->objectId())) {
    records.addToSecondSet(type->objectId(), instances);
    return;
  }
  // A type without a type object has its sets marked, for example "Other(Type)", which keeps them
  // apart from the element's own "Other" set.
  const bool typeSuffix = !getTypeObjectCache().hasTypeObject(type->objectId());
  const std::set<VkDAIObjectId> sets = writer.write(*type, writer.collect(*type, typeSuffix));
  // A type that yields no sets is not recorded, so its parameters are collected again for its next
  // element.
  if (sets.empty()) return;
  records.registerElement(type->objectId(), sets, instances);
}

}  // namespace WQ_IFCEXPORT
