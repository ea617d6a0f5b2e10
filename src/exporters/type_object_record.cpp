/*
 * Tests a record for a valid id and appends material ids behind those already held, without
 * checking duplicates.
 */
#include "exporters/type_object_record.h"

namespace WQ_IFCEXPORT {

bool TypeObjectRecord::hasIds() const {
  return m_typeId.isValid() || m_firstMapId.isValid() || m_secondMapId.isValid();
}

void TypeObjectRecord::appendIds(const std::set<VkHvObjectId>& ids) {
  for (const VkHvObjectId& id : ids) m_materialIds.append(id);
}

}  // namespace WQ_IFCEXPORT
