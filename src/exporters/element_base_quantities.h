#pragma once
// The base quantities the exporters write themselves from what they know of
// an element while they export it: its extrusion record and, for walls, its
// solids. Each writer makes one set, "BaseQuantities" before IFC4 and the
// entity's "Qto_...BaseQuantities" from IFC4 on, related to the product; a
// quantity whose value is not positive is left out, and a set without
// quantities is not written.

#include "dai/vk_dai_model.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/placed_geometry_node.h"
#include "properties/element_quantity_sets.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// A writer's set name, "Qto_<stem>BaseQuantities" from IFC4 on and
// "BaseQuantities" before (and for a null stem), in both forms; each writer
// holds its own, made once: a set is written for every wall, beam and
// opening.
class BaseQuantitySetName {
 public:
  explicit BaseQuantitySetName(const wchar_t* stem);
  // Whether the run names sets by entity.
  static bool byEntity();
  const VkString& wide(bool byEntity) const { return byEntity ? m_byEntity : m_plain; }
  // For the GlobalIds.
  const VkAnsiString& narrow(bool byEntity) const { return byEntity ? m_byEntityNarrow : m_plainNarrow; }

 private:
  VkString m_plain;
  VkString m_byEntity;
  VkAnsiString m_plainNarrow;
  VkAnsiString m_byEntityNarrow;
};

// The set of the quantities, related to the product, named by schema;
// GlobalIds follow the set name and the product, the same in every run.
void createElementQuantity(VkDAI::Model& model, const VkDAIObjectId& product, NamedQuantities&& quantities,
                           const BaseQuantitySetName& name);

// Length, height and footprint area in export units, as the wall exporter
// measured them; side areas and volumes from the wall's solids (none when
// its geometry holds a mesh).
void exportWallQuantities(VkDAI::Model& model, const VkHvElement& wall, const VkArray<PlacedSolid>& solids,
                          const VkArray<PlacedMesh>& meshes, const VkDAIObjectId& product, double length,
                          double height, double area);
// A beam's, column's or member's quantities from its extrusion record and
// the element's computed area and volume; nothing unless the run exports
// base quantities, nor in file version 5.
void exportFramingQuantities(VkDAI::Model& model, const VkDAIObjectId& product, const VkHvElement* element,
                             const IFCExtrusionCreationData& extrusion);
// The opening's depth, height, width and area from its extrusion record.
void exportOpeningQuantities(VkDAI::Model& model, const VkDAIObjectId& opening,
                             const IFCExtrusionCreationData& extrusion);

}  // namespace WQ_IFCEXPORT
