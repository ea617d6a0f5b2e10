/*
 * Resolves an id to its object, clearing the output first so failures leave null.
 */
#include "hv/vk_hv_object_id.h"

const VkHvObjectId VkHvObjectId::kNull;

VkResult VkHvObjectId::openObject(VkRxObjectPtr& object) const {
  object = nullptr;
  if (!m_entry) return eNullObjectPointer;
  if (!m_entry->object) return eInvalidObjectId;
  object = m_entry->object;
  return eOk;
}
