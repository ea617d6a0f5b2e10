#include "properties/property_set_relations.h"

#include "ifc/global_id.h"
#include "ifc/instance_id_list.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void writePropertySetRelations(VkDAI::Model& model, PropertySetRelations& relations) {
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  for (const auto& [propertySet, objects] : relations) {
    createPropertyRelationIfAny(&model, generateGuid(), ownerHistory, VkString(), VkString(),
                                toIdList(objects), propertySet);
  }
  relations.clear();
}

}  // namespace WQ_IFCEXPORT
