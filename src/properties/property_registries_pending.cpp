// Provided by the property sets and values (subsystems 10 and 11); the
// value cache holds nothing until then.

#include "properties/property_registries.h"

namespace WQ_IFCEXPORT {

void PropertyValueCache::clear() noexcept {}
void ParameterPropertySetMap::clear() noexcept {
  m_entries.clear();
}
void ClassificationManager::clear() noexcept {
  m_pending.clear();
}

}  // namespace WQ_IFCEXPORT
