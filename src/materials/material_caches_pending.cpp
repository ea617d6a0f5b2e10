// The material caches as far as this run fills them: the instance and usage
// caches keep what is put into them; the caches and services marked pending
// are provided by subsystem 7 (materials and styles), and until then no
// material property set is written.

#include "materials/material_caches.h"

namespace WQ_IFCEXPORT {

// Pending: subsystem 7 (materials and styles).
void MaterialNameCache::clear() noexcept {}
void MaterialInstanceCache::clear() noexcept {
  m_entries.clear();
}
void MaterialUsageKeyCache::clear() noexcept {
  m_usages.clear();
}
// Pending: subsystem 7 (materials and styles).
void MaterialLayerSetCache::clear() noexcept {}
// Pending: subsystem 7 (materials and styles).
void exportMaterialPropertySets(VkDAI::Model&) {}

}  // namespace WQ_IFCEXPORT
