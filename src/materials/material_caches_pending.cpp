// Provided by the materials and styles (subsystem 7); until then the caches
// keep what is put into them and no material property set is written.

#include "materials/material_caches.h"

namespace WQ_IFCEXPORT {

void MaterialNameCache::clear() noexcept {}
void MaterialInstanceCache::clear() noexcept {
  m_entries.clear();
}
void MaterialUsageKeyCache::clear() noexcept {
  m_usages.clear();
}
void MaterialLayerSetCache::clear() noexcept {}
void PresentationStyleCache::clear() noexcept {}

void exportMaterialPropertySets(VkDAI::Model&) {}

}  // namespace WQ_IFCEXPORT
