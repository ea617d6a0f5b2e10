#include "representation/element_export_record.h"

#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_material.h"
#include "ifc/category_state.h"
#include "materials/geometry_material_ids.h"

namespace WQ_IFCEXPORT {

namespace {

// The subcategory of the node's graphics style, else the material, else
// none. The items' names become the names of the material constituents and
// of the shape aspects that show them, which readers match by name: a
// top-level category is the style of every item of the element whatever its
// material, so it would give every constituent the same name.
VkString itemName(const PlacedNode& node, const VkHvObjectId& material) {
  if (node.node && !node.node->getGStyleId().isNull()) {
    const VkSmartPtr<VkHvGStyleElem> style = node.node->getGStyleId().openAs<VkHvGStyleElem>();
    if (style && !style->getGStyleCategoryId().isNull()) {
      const VkSmartPtr<VkHvCategoryElem> category = style->getGStyleCategoryId().openAs<VkHvCategoryElem>();
      if (category && !category->getParentCategoryId().isNull()) return category->getElementName();
    }
  }
  const VkRxObjectPtr object = material.openObject();
  if (object && object->isA() == VkHvMaterialElem::desc())
    return static_cast<const VkHvMaterialElem*>(object.get())->getName();
  return L"<Unnamed>";
}

}  // namespace

ElementExportRecord copyElementExportRecord(const ElementExportRecord& source, bool clearMaterialIds) {
  ElementExportRecord copy(source);
  if (clearMaterialIds) copy.clearMaterialIds();
  return copy;
}

void addMaterialIdToRecord(ElementExportRecord& record, const VkHvObjectId& material) {
  record.addMaterialId(material);
}

void recordRepresentationItem(ElementExportRecord& record, const PlacedNode& node,
                              const VkHvObjectId& material, const VkDAIObjectId& item) {
  record.styledItems().emplace(itemName(node, material), material, item);
  addMaterialIdToRecord(record, material);
}

VkHvObjectId resolveItemMaterialId(const PlacedNode& node, const VkHvElement* element,
                                   const VkHvObjectId& materialOverride, VkDAI::Model* model) {
  const VkHvObjectId material =
      materialOverride.isNull() ? getGeometryMaterialId(node, model, element) : materialOverride;
  if (!material.isNull()) setLastMaterialId(material);
  return material;
}

}  // namespace WQ_IFCEXPORT
