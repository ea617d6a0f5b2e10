#pragma once
// What a body build hands back to its exporter: the body's shape
// representation and its kind, the transform under which the body was built
// (the exporter places the product with it), the material of every item and
// the items with the names under which they were made, and the swept-area
// profiles per material of a swept-solid body. A plain value, copied deeply
// (the sweep path of the profiles is shared).
//
// Also the two rules every body builder applies to the items it makes: which
// material an item gets, and how an item is named and recorded.

#include <set>
#include <tuple>

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "selection/material_profile_info.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The kind of a body's representation. Exporters compare with kTessellation
// and kBrep to tell a faceted body from one of extrusions or sweeps.
enum RepresentationKind : int {
  kNoRepresentation = 0,
  kTessellationKind = 16,          // "Body"/"Tessellation"
  kSolidModelOfSweepsKind = 17,    // "Body"/"SolidModel" of extrusions and sweeps
  kSweptSolidKind = 18,            // "Body"/"SweptSolid"
  kAdvancedSweptSolidKind = 19,    // "Body"/"AdvancedSweptSolid"
  kBrepKind = 20,                  // "Body"/"Brep", "SolidModel" or a surface model
  kAdvancedBrepKind = 21,          // "Body"/"AdvancedBrep"
};

// One recorded item: its name, its material and its id, ordered in this
// order (names by their UTF-16 code units, case-sensitively).
using StyledItemEntry = std::tuple<VkString, VkHvObjectId, VkDAIObjectId>;

class ElementExportRecord {
 public:
  // The body's IfcShapeRepresentation; null when none was made.
  VkDAIObjectId representationId;

  VkDAIObjectId getRepresentationId() const { return representationId; }
  int getKindCode() const { return m_kind; }
  VkGeMatrix3d getTransform() const { return m_transform; }
  std::set<VkHvObjectId> getMaterialIds() const { return m_materialIds; }
  const std::set<StyledItemEntry>& styledItems() const { return m_styledItems; }
  std::set<StyledItemEntry>& styledItems() { return m_styledItems; }
  MaterialProfileInfo getMaterialProfiles() const { return m_materialProfiles; }

  void setRepresentationKind(int kind) { m_kind = kind; }
  void setTransform(const VkGeMatrix3d& transform) { m_transform = transform; }
  // Takes over the profiles given.
  void setSubRecord(MaterialProfileInfo profiles) { m_materialProfiles = std::move(profiles); }
  // A null id is recorded like any other; an id recorded before stays once.
  void addMaterialId(const VkHvObjectId& material) { m_materialIds.insert(material); }
  void clearMaterialIds() { m_materialIds.clear(); }

 private:
  int m_kind = kNoRepresentation;
  VkGeMatrix3d m_transform;
  std::set<VkHvObjectId> m_materialIds;
  std::set<StyledItemEntry> m_styledItems;
  MaterialProfileInfo m_materialProfiles;
};

// A copy of the record, without its material ids when clearMaterialIds.
ElementExportRecord copyElementExportRecord(const ElementExportRecord& source, bool clearMaterialIds);
void addMaterialIdToRecord(ElementExportRecord& record, const VkHvObjectId& material);

// Records an item made from the node: named after the category of the
// node's graphics style, else after its material (when the id names a
// material), else "<Unnamed>"; the triple goes into styledItems and the
// material into the material ids. A graphics style that opens as no graphics
// style, or a style category that opens as no category, throws
// VkError_NotThatKindOfClass.
void recordRepresentationItem(ElementExportRecord& record, const PlacedNode& node, const VkHvObjectId& material,
                              const VkDAIObjectId& item);

// The material of an item made from the node: the override when given, else
// the material of the node's geometry, else of the element. A material found
// becomes the run's last material id; without one the last material id stays,
// so later items of the element still answer with an earlier item's material.
VkHvObjectId resolveItemMaterialId(const PlacedNode& node, const VkHvElement* element,
                                   const VkHvObjectId& materialOverride, VkDAI::Model* model);

}  // namespace WQ_IFCEXPORT
