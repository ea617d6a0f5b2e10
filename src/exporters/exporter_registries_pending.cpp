// Provided by the building element exporters (subsystem 8); the registries
// hold nothing until then.

#include "exporters/exporter_registries.h"

namespace WQ_IFCEXPORT {

void ElementInstanceSets::clear() noexcept {}
void DeferredOpeningRegistry::clear() noexcept {}
void FamilyTypeDataCache::clear() noexcept {}
void CoveringArrays::clear() noexcept {}

}  // namespace WQ_IFCEXPORT
