// The property registries as far as this run fills them: the parameter
// property sets and the classification manager keep what is put into them;
// the value cache is pending, provided by subsystem 11 (property values and
// calculated properties), and holds nothing until then.

#include "properties/property_registries.h"

namespace WQ_IFCEXPORT {

// Pending: subsystem 11 (property values and calculated properties).
void PropertyValueCache::clear() noexcept {}
void ParameterPropertySetMap::clear() noexcept {
  m_entries.clear();
}
void ClassificationManager::clear() noexcept {
  m_pending.clear();
}

}  // namespace WQ_IFCEXPORT
