// Provided by the property sets and values (subsystems 10 and 11); the
// registries hold nothing until then.

#include "properties/property_registries.h"

namespace WQ_IFCEXPORT {

void PropertyValueCache::clear() noexcept {}
void ParameterPropertySetMap::clear() noexcept {}
void ClassificationManager::clear() noexcept {}

}  // namespace WQ_IFCEXPORT
