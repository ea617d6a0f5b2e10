/*
 * Finds or creates a style, wraps it as the schema needs, and attaches it to a representation
 * item. Both assign functions end in bindStyle, the one place that creates a styled item or
 * extends the list of an existing one. Surface styles are looked up by material in the run's
 * presentation style cache, while curve styles bypass that cache. The schema is read from the
 * export context without a null check, so the context must exist before an item is styled.
 */
#include "representation/styled_items.h"

#include "dai/vk_dai_values.h"
#include "ifc/category_state.h"
#include "ifc/creators_presentation.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/rx_value_ids.h"
#include "materials/material_caches.h"
#include "materials/surface_styles.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace VkIfc;

// The kinds of items a surface style applies to.
constexpr EntityId kStyledKinds[] = {kIfcSolidModel, kIfcFaceBasedSurfaceModel, kIfcShellBasedSurfaceModel,
                                     kIfcSurface, kIfcTessellatedItem};

// The styled item that already styles the item, or null.
VkDAIObjectId existingStyledItem(const VkIfcInstance& item) {
  VkArray<VkDAIObjectId> styledBy;
  rxValueToIdArray(item.getAttr(VkIfc::kStyledByItem), styledBy);
  for (const VkDAIObjectId& styled : styledBy) {
    // Entries of another kind are passed over, and the first styled item found wins.
    if (isInstanceKindOf(styled, kIfcStyledItem)) return styled;
  }
  return VkDAIObjectId();
}

// Binds the style to the item; returns the styled item. An item carries at
// most one styled item, so one that has it already gets the style added to
// its styles (once).
VkDAIObjectId bindStyle(VkDAI::Model* model, const VkIfcInstance& item, const VkDAIObjectId& itemId,
                        const VkDAIObjectId& style) {
  const VkDAIObjectId styledItem = existingStyledItem(item);
  if (styledItem.isNull()) return createIfcStyledItem(model, itemId, {style}, VkString());
  const VkIfcInstancePtr instance = openInstance(styledItem);
  VkArray<VkDAIObjectId> styles;
  rxValueToIdArray(instance->getAttr(VkIfc::kStyles), styles);
  // With styles {A}, binding B writes {A, B}; binding B again returns here and leaves the list as
  // it is.
  if (styles.contains(style)) return styledItem;
  styles.append(style);
  // The attribute is replaced as a whole, which is why the styles already there are read first and
  // written back with the new one.
  const VkResult result = instance->putAttr(VkIfc::kStyles, styles);
  if (result != eOk) throw VkError(result, L"the styles of a styled item refuse a style");
  return styledItem;
}

}  // namespace

void assignStyledItem(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& item,
                      const VkHvObjectId& material) {
  const ExportContext& context = *exportContext();
  if (noStyles || item.isNull() || context.isIfc2x2()) return;
  const VkIfcInstancePtr instance = openInstance(item);
  if (!instance || !isInstanceKindOfAny(item, EntityKinds(kStyledKinds))) return;
  const VkHvObjectId key = material.isNull() ? getLastMaterialId() : material;
  if (key.isNull()) return;
  PresentationStyleCache& cache = getPresentationStyleCache();
  // Before IFC4 an id found here is bound without wrapping, so the cache has to hold the
  // assignment for the material and not the bare surface style.
  VkDAIObjectId style = findStyleInstance(cache, key);
  if (style.isNull()) {
    style = exportSurfaceStyle(model, key);
    if (style.isNull()) return;
    if (context.isBeforeIfc4()) {
      style = createIfcPresentationStyleAssignment(model, {style});
      addStyleInstance(cache, key, style);
    }
  }
  bindStyle(model, *instance, item, style);
}

void styleUnstyledItems(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& representation,
                        const VkHvObjectId& material) {
  // Without this return assignStyledItem would replace the null material by the run's last one and
  // style the items with that.
  if (material.isNull()) return;
  const VkIfcInstancePtr opened = openInstance(representation);
  if (!opened) return;
  for (const VkDAIObjectId& item : readIdListAttribute(*opened, kItems)) {
    const VkIfcInstancePtr instance = openInstance(item);
    // The check keeps existing styles alone: assignStyledItem by itself would add the material's
    // style to them.
    if (instance && existingStyledItem(*instance).isNull()) assignStyledItem(model, noStyles, item, material);
  }
}

VkDAIObjectId assignCurveStyle(VkDAI::Model* model, const VkDAIObjectId& item, std::optional<double> width,
                               const VkDAIObjectId& colour) {
  const ExportContext& context = *exportContext();
  if (item.isNull() || context.isIfc4ReferenceView()) return VkDAIObjectId();
  const VkIfcInstancePtr instance = openInstance(item);
  if (!instance) return VkDAIObjectId();
  // Without a width the attribute gets an empty value, not a width of zero.
  const VkRxValue curveWidth =
      width ? VkRxValue(VkDAI::TypedValue("IfcPositiveLengthMeasure", *width)) : VkRxValue();
  VkDAIObjectId style = createIfcCurveStyle(model, VkString(), VkDAIObjectId(), curveWidth, colour);
  if (context.isBeforeIfc4()) style = createIfcPresentationStyleAssignment(model, {style});
  return bindStyle(model, *instance, item, style);
}

}  // namespace WQ_IFCEXPORT
