#pragma once
// The built-in common property sets. They carry content only for the IFC2X3
// family; later schemas take their sets from the definition folders, so
// there the sets are registered by name alone and apply to nothing.

namespace WQ_IFCEXPORT {

// Appends each built-in set, in catalogue order, to the description registry
// as a group of its own.
void registerCommonPropertySets();

}  // namespace WQ_IFCEXPORT
