#pragma once
// The base quantities of building elements, written when the run exports
// base quantities: the wall quantities and the opening quantities.

#include "dai/vk_dai_model.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/placed_geometry_node.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class ProductCollector;

// The base quantity sets of every collected instance: the built-in quantity
// sets and those of the definition store's quantity definitions.
void exportInstanceQuantitySets(VkDAI::Model& model, const VkHvElement* element, ProductCollector& collector);

// Qto_WallBaseQuantities of the wall product; length, height and area in
// export units.
void exportWallQuantities(VkDAI::Model& model, const VkHvElement& wall, const VkArray<PlacedSolid>& solids,
                          const VkArray<PlacedMesh>& meshes, const VkDAIObjectId& product, double length,
                          double height, double area);
// The opening's quantities from the extrusion record's depth, height, width
// and area.
void exportOpeningQuantities(VkDAI::Model& model, const VkDAIObjectId& opening,
                             const IFCExtrusionCreationData& extrusion);

}  // namespace WQ_IFCEXPORT
