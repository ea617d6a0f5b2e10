// Provided by the materials and styles (subsystem 7); the caches hold nothing until then.

#include "materials/material_caches.h"

namespace WQ_IFCEXPORT {

void MaterialNameCache::clear() noexcept {}
void MaterialInstanceCache::clear() noexcept {}
void MaterialUsageKeyCache::clear() noexcept {}
void MaterialLayerSetCache::clear() noexcept {}
void PresentationStyleCache::clear() noexcept {}

}  // namespace WQ_IFCEXPORT
