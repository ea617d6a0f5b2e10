/*
 * Works out the IFC record of an element by trying its sources in turn and stopping at the first
 * that gives an entity, then applies the structural role, the run's exclusions and the
 * predefined-type parameter. The first source needs the record of the element's group, which is
 * found by the same steps, so the resolution climbs from group to group. Finished group records
 * are kept in the group registry for later members, while a chain made anew for each outside call
 * stops circular membership. The public functions differ in the base entity they demand and in who
 * supplies the mapped class.
 */
#include "selection/class_mapping.h"

#include <algorithm>
#include <vector>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/assembly_group_registries.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/category_entity_types.h"
#include "selection/element_class.h"
#include "selection/entity_type_rules.h"
#include "selection/mapped_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The groups whose record is being worked out, outermost first: a group that
// is (through others) a member of itself ends the climb instead of recursing
// without end.
using GroupChain = std::vector<VkHvObjectId>;

// Declared ahead because it and groupEntityType call each other.
EntityTypeInfo resolveElementEntityType(VkDAI::Model& model, const VkHvElement& element,
                                        const MappedClass& mapped, std::string_view baseEntityName,
                                        VkAnsiString& predefinedType, GroupChain& chain);

// The record of the element's group, worked out once and kept in the group
// registry; null when the element is in no group.
EntityTypeInfo groupEntityType(VkDAI::Model& model, const VkHvObjectId& groupId, GroupChain& chain) {
  GroupRegistry& groups = getGroupRegistry();
  // An entry counts as an answer once it holds an entity; a group whose record came out null is
  // worked out again when asked for.
  if (const GroupEntry* entry = groups.find(groupId); entry && entry->getEntityType().getEntity()) {
    return entry->getEntityType();
  }
  // With group A in B and B in A, the chain reads A, B when A comes up again; the null record
  // returned here lets B be resolved from its other sources.
  if (std::find(chain.begin(), chain.end(), groupId) != chain.end()) return EntityTypeInfo();
  const VkHvElementPtr group = groupId.openAs<VkHvElement>();
  if (!group) return EntityTypeInfo();
  // The group must be on the chain before its own group is asked for, and off it afterwards, so
  // that the chain holds just the groups still open.
  chain.push_back(groupId);
  VkAnsiString groupPredefinedType;
  // The base is IfcObject because IfcGroup and its subtypes are not products and would fail a test
  // against IfcProduct.
  const EntityTypeInfo info = resolveElementEntityType(model, *group, MappedClass(model, *group), "IfcObject",
                                                       groupPredefinedType, chain);
  chain.pop_back();
  groups.setGroupEntityType(groupId, info);
  return info;
}

// Members of a group exported as furniture are parts of a furniture system.
EntityTypeInfo getGroupFurnitureEntityType(VkDAI::Model& model, const VkHvElement& element,
                                           GroupChain& chain) {
  const VkHvObjectId& groupId = element.getGroupId();
  if (groupId.isNull()) return EntityTypeInfo();
  const VkDAI::Entity* groupEntity = groupEntityType(model, groupId, chain).getEntity();
  const VkDAI::Entity* furniture = model.getEntityDefinition("IfcFurniture");
  // The test of furniture also matters when the schema has no such entity: a group without an
  // entity would otherwise match, null being equal to null. The comparison is exact, so a subtype
  // does not count.
  if (!furniture || groupEntity != furniture) return EntityTypeInfo();
  EntityTypeInfo info;
  info.setFromClassName(&model, "IfcSystemFurnitureElement", "NOTDEFINED");
  return info;
}

bool isExcluded(const EntityTypeInfo& info) {
  return info.getEntity() && exportContext()->getExcludedTypes().contains(info.getEntity());
}

EntityTypeInfo resolveElementEntityType(VkDAI::Model& model, const VkHvElement& element,
                                        const MappedClass& mapped, std::string_view baseEntityName,
                                        VkAnsiString& predefinedType, GroupChain& chain) {
  // Cleared before the first return, so an element without category does not hand back the
  // caller's old text.
  predefinedType = VkAnsiString();
  const VkAnsiString& className = mapped.className();
  const VkHvObjectId& categoryId = mapped.categoryId();
  if (categoryId.isNull()) return EntityTypeInfo();

  EntityTypeInfo info = getGroupFurnitureEntityType(model, element, chain);
  if (info.isNull()) info = getExportAsEntityType(&element, baseEntityName);
  if (info.isNull() && !className.isEmpty()) {
    // Asked for before the "Default" test, so a mapping to "Default" still takes the predefined
    // type of the tables: with "FLOOR" there, the element gets its category's built-in entity and
    // keeps FLOOR.
    predefinedType = getElementPredefinedType(&model, &element);
    if (!className.iEquals("Default")) {
      info = mapped.classEntity();
      info.setPredefinedType(predefinedType);
    }
  }
  if (info.isNull()) {
    info = getCategoryEntityTypeInfo(&model, categoryId);
    if (predefinedType.isEmpty()) predefinedType = info.getPredefinedType();
  }
  // Exclusion is decided on the entity the element is written as: a proxy
  // that its structural role makes a beam or column is excluded only when
  // that entity is.
  info = adjustProxyByStructuralType(model, element, info);
  if (isExcluded(info)) return EntityTypeInfo();

  const VkString parameter = getPredefinedTypeParameter(element, nullptr);
  if (!parameter.isEmpty()) predefinedType = VkAnsiString(parameter, kVkCpUtf8);
  // An empty text leaves the record's own predefined type standing, such as the one that came with
  // an export-as text.
  if (!predefinedType.isEmpty()) info.setPredefinedType(predefinedType);
  predefinedType = info.getPredefinedType();
  // This fallback goes to the caller's text alone; the record keeps its empty predefined type.
  if (predefinedType.isEmpty()) predefinedType = "NOTDEFINED";
  return info;
}

}  // namespace

EntityTypeInfo getElementEntityType(VkDAI::Model& model, const VkHvElement& element,
                                    std::string_view baseEntityName, VkAnsiString& predefinedType) {
  GroupChain chain;
  return resolveElementEntityType(model, element, MappedClass(model, element), baseEntityName, predefinedType,
                                  chain);
}

EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model& model, const VkHvElement& element,
                                             VkAnsiString& predefinedType) {
  return getElementEntityType(model, element, "IfcProduct", predefinedType);
}

// Takes the mapped class as given and does not work it out again, so it must belong to the same
// element.
EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model& model, const VkHvElement& element,
                                             const MappedClass& mapped, VkAnsiString& predefinedType) {
  GroupChain chain;
  return resolveElementEntityType(model, element, mapped, "IfcProduct", predefinedType, chain);
}

EntityTypeInfo getElementEntityTypeAsObject(VkDAI::Model& model, const VkHvElement& element,
                                            VkAnsiString& predefinedType) {
  return getElementEntityType(model, element, "IfcObject", predefinedType);
}

}  // namespace WQ_IFCEXPORT
