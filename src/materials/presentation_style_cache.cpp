/*
 * Stores presentation style instances by the handle of their key and hands a stored one out by
 * removing it.
 */
#include "ifc/instance_checks.h"
#include "materials/material_caches.h"

namespace WQ_IFCEXPORT {

void addStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key, const VkDAIObjectId& instance) {
  if (instance.isNull()) return;
  cache.m_styles.emplace(key.getHandle(), instance);
}

VkDAIObjectId findStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key) {
  const auto found = cache.m_styles.find(key.getHandle());
  if (found == cache.m_styles.end() || !found->second.isValid()) return VkDAIObjectId();
  const VkDAIObjectId instance = found->second;
  cache.m_styles.erase(found);
  // The entry is already gone here, so an instance of another kind is dropped and the caller gets
  // null.
  return isInstanceKindOf(instance, VkIfc::kIfcPresentationStyleAssignment) ? instance : VkDAIObjectId();
}

}  // namespace WQ_IFCEXPORT
