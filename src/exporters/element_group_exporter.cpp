// Element groups become an IfcGroup (in every schema), an IfcBuildingSystem
// or an IfcFurniture (from IFC4 on) by their class mapping; their members
// join them when the final relations are written.

#include "exporters/building_element_exporters.h"
#include "hv/vk_hv_group.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/class_names.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "kernel/vk_error.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

// Returns true once an instance was made and registered under the group's id. Each false return
// comes before the collector or the registry is changed.
bool exportElementGroup(VkDAI::Model& model, const VkHvElementGroup& group, ProductCollector& collector) {
  const ExportContext& context = *exportContext();
  // Tested before the class mapping is asked, so excluding IfcGroup also stops groups mapped to
  // IfcBuildingSystem or IfcFurniture.
  if (context.getExcludedTypes().contains(model.getEntityDefinition("IfcGroup"))) return false;
  VkAnsiString predefinedType;
  const EntityTypeInfo choice = getElementEntityTypeAsObject(model, group, predefinedType);
  const VkDAI::Entity* entity = choice.getEntity();
  // A group met again with another class is refused before anything of it
  // is written.
  GroupRegistry& groups = getGroupRegistry();
  const GroupEntry* entry = groups.find(group.objectId());
  // An entry may hold no class yet; recorded is then null and any mapped class is accepted.
  const VkDAI::Entity* recorded = entry ? entry->getEntityType().getEntity() : nullptr;
  // Definitions are compared by pointer. A group recorded as IfcGroup and now mapped to
  // IfcFurniture throws; one mapped to IfcGroup again passes.
  if (recorded && recorded != entity) {
    throw VkError(eInvalidInput, VkString::formatted(L"Group %lld is exported as two classes",
                                                     static_cast<long long>(group.objectId().getHandle())));
  }
  const VkDAI::CompressedGUID guid = getElementGuid(&group);
  const VkString name = getElementDescriptiveName(&group);
  const VkString objectType = getFamilyTypeName(&group);
  VkDAIObjectId instance;
  // IfcGroup is tested ahead of the schema because it needs no IFC4. The branches after the schema
  // test can then rely on IFC4 or later: a group mapped to IfcFurniture in an earlier schema
  // returns false with nothing created.
  if (isEntityNamed(entity, "IfcGroup")) {
    instance = createIfcGroup(&model, guid, getOwnerHistory(), name, VkString(), objectType);
  } else if (context.isBeforeIfc4()) {
    return false;
  } else if (isEntityNamed(entity, "IfcBuildingSystem")) {
    instance = createIfcBuildingSystem(choice, &model, guid, getOwnerHistory(), name, VkString(), objectType,
                                       VkString());
  } else if (isEntityNamed(entity, "IfcFurniture")) {
    instance = createGenericElement(choice, &model, &group, guid, getOwnerHistory(), VkDAIObjectId(),
                                    VkDAIObjectId(), VkAnsiString());
  }
  // From IFC4 on, a class that is none of the three falls through the chain with a null instance
  // and ends here, so no null id is registered.
  if (instance.isNull()) return false;
  collector.addElementInstance(group.objectId(), instance, &choice);
  groups.setGroupInstance(group.objectId(), instance);
  // Stores the class that later visits are checked against. It is set after the instance exists,
  // so a group that produced nothing does not fix its class.
  if (!recorded) groups.setGroupEntityType(group.objectId(), choice);
  return true;
}

}  // namespace WQ_IFCEXPORT
