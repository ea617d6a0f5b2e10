#pragma once
// The built-in base-quantity sets, one per IFC entity, registered with their
// content for every schema; the schema decides their names and a few of
// their quantities.

namespace WQ_IFCEXPORT {

// Appends the catalogue, as one group, to the quantity-set registry.
void registerQuantitySets();

}  // namespace WQ_IFCEXPORT
