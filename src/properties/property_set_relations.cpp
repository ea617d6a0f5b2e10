#include "properties/property_set_relations.h"

#include <algorithm>

#include "ifc/global_id.h"
#include "ifc/instance_utilities.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void PropertySetRelations::putInOrder() {
  // Sorting brings equal pairs together, which unique needs to drop them, and groups each set's
  // objects: (A,2), (B,1), (A,2), (A,1) becomes (A,1), (A,2), (B,1).
  std::sort(m_pairs.begin(), m_pairs.end());
  m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
}

void writePropertySetRelations(VkDAI::Model& model, PropertySetRelations& relations) {
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  relations.forEachSet([&](const VkDAIObjectId& propertySet, const VkArray<VkDAIObjectId>& objects) {
    createPropertyRelationIfAny(&model, generateGuid(), ownerHistory, VkString(), VkString(), objects,
                                propertySet);
  });
  // Emptied so that the next element does not relate these sets again.
  relations.clear();
}

}  // namespace WQ_IFCEXPORT
