// The IFC instances of a builder's layers.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "ifc/creators_materials.h"
#include "ifc/creators_properties.h"
#include "ifc/instance_checks.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "ifc/unit_registry.h"
#include "materials/material_caches.h"
#include "materials/material_definitions.h"
#include "materials/material_element.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/material_override.h"

namespace WQ_IFCEXPORT {

namespace {

// Applied to widths both before and after unit scaling.
constexpr double kZeroLength = 1e-10;
// The schema's range of layer priorities.
constexpr int kLowestPriority = 0;
constexpr int kHighestPriority = 100;

// The index counts in the builder's layers, not among the kept ones: if the second of three layers
// is dropped, the kept indices are 0 and 2.
struct KeptLayer {
  unsigned index;
  VkDAIObjectId material;
};

// What one kept layer is written with.
struct LayerAttributes {
  VkString name = L"Layer";
  VkString category;
  bool ventilated = false;
  std::optional<int> priority;
};

// Reads the category back from the written IfcMaterial; the text is empty when the instance cannot
// be opened or has no category.
VkString categoryOf(const VkDAIObjectId& material) {
  const VkIfcInstancePtr instance = openInstance(material);
  if (!instance) return VkString();
  VkAnsiString text;
  if (instance->getAttr(VkIfc::kCategory).getValue(text)) return VkString(text);
  return VkString();
}

// The position counts kept layers from 1, and names holds the names already given within the same
// set.
LayerAttributes layerAttributes(const LayerRecord& record, const VkDAIObjectId& material, unsigned position,
                                std::set<VkString>& names) {
  LayerAttributes attributes;
  const VkSmartPtr<VkHvMaterialElem> element = findMaterialElement(record.getMaterialId());
  if (!element) return attributes;
  int ventilated = 0;
  attributes.ventilated =
      getParameterAsInt(element.get(), L"IfcMaterialLayer.IsVentilated", ventilated) && ventilated == 1;
  // Ventilation is read before this return, so the older schemas get it too; there the name stays
  // "Layer" and category and priority stay empty.
  if (exportContext()->isBeforeIfc4()) return attributes;
  if (!record.getName().isEmpty()) attributes.name = record.getName();
  // Two layers named "Brick" at positions 1 and 3 become "Brick" and "Brick (3)". In the Reference
  // View the name also pairs a constituent with its width quantity.
  if (names.contains(attributes.name))
    attributes.name = VkString::formatted(L"%ls (%u)", attributes.name, position);
  names.insert(attributes.name);
  attributes.category = categoryOf(material);
  int priority = -1;
  // A priority outside the schema's range would make the layer invalid; it counts as none.
  if (getParameterAsInt(element.get(), L"IfcMaterialLayer.Priority", priority) &&
      priority >= kLowestPriority && priority <= kHighestPriority) {
    attributes.priority = priority;
  }
  return attributes;
}

}  // namespace

// Works in two passes. The first drops layers by width, makes the materials and finds the
// thickest; the second writes the kept layers as material layers or, in the Reference View, as
// constituents with quantities.
void exportMaterialLayerSet(MaterialLayerSetBuilder& builder) {
  if (!builder.m_needsExport) return;
  // Cleared before the work starts, so the early returns below also count as done and a second
  // request makes nothing again.
  builder.m_needsExport = false;
  const ExportContext& context = *exportContext();
  VkDAI::Model* model = builder.m_model;
  if (builder.m_collector) builder.m_collector->layerMaterials().clear();

  // A plain vector: made for every element whose set is not kept for its type.
  std::vector<KeptLayer> kept;
  kept.reserve(builder.m_layers.size());
  double widest = 0.0;
  for (unsigned i = 0; i < builder.m_layers.size(); ++i) {
    const LayerRecord& record = std::as_const(builder.m_layers)[i];
    const double width = record.getWidth();
    // A width of -0.01 is dropped in every schema. A width of 5e-11 is dropped before IFC4, and
    // from IFC4 on it is kept and set to exactly 0.
    if (width < -kZeroLength) continue;
    if (width <= kZeroLength) {
      if (context.isBeforeIfc4()) continue;
      builder.m_layers[i].setWidth(0.0);
    }
    const VkDAIObjectId material = exportMaterial(model, record.getMaterialId());
    // The strict comparison lets the first of equal widths win: for 0.1, 0.2, 0.2 it is the second
    // layer. The null test lets a first layer of zero width set the material.
    if (builder.m_thickestMaterial.isNull() || record.getWidth() > widest) {
      builder.m_thickestMaterial = material;
      widest = record.getWidth();
    }
    kept.push_back(KeptLayer{i, material});
    const std::uint32_t function = record.getFunction();
    if (builder.m_collector && (function == 4 || function == 5))
      builder.m_collector->layerMaterials().append(material);
  }
  if (kept.empty()) return;

  const VkHvObjectId typeId = builder.m_element->getTypeID();
  const bool referenceView = context.isIfc4ReferenceView();
  // This path returns before the cache is reached, so nothing is recorded for the type. An
  // override made for the element takes precedence over the layer's own material.
  if (kept.size() == 1 && referenceView) {
    builder.m_layerSet = createMaterialOverride(*model, *builder.m_element,
                                                std::as_const(builder.m_layers)[0].getMaterialId());
    if (builder.m_layerSet.isNull()) builder.m_layerSet = kept[0].material;
    return;
  }

  std::set<VkString> names;
  VkArray<VkDAIObjectId> parts;
  VkArray<std::pair<VkString, VkDAIObjectId>> widths;
  double totalWidth = 0.0;
  for (unsigned j = 0; j < kept.size(); ++j) {
    const LayerRecord& record = std::as_const(builder.m_layers)[kept[j].index];
    const double width = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, record.getWidth());
    const LayerAttributes attributes = layerAttributes(record, kept[j].material, j + 1, names);
    if (!referenceView) {
      parts.append(createIfcMaterialLayer(model, kept[j].material, width, &attributes.ventilated,
                                          attributes.name, VkString(), attributes.category,
                                          attributes.priority ? &*attributes.priority : nullptr));
      continue;
    }
    // A constituent is described by its width quantity, so a zero-width layer gets none here,
    // although it does become a layer outside the Reference View. If no part remains, the layer
    // set stays null.
    if (std::fabs(width) <= kZeroLength) continue;
    parts.append(createIfcMaterialConstituent(model, kept[j].material, attributes.name, VkString(), nullptr,
                                              attributes.category));
    widths.append(
        {attributes.name, createIfcQuantityLength(model, L"Width", VkString(), VkDAIObjectId(), width)});
    totalWidth += width;
  }

  if (!parts.isEmpty()) {
    const VkString name = builder.m_element->getShortDescriptiveName();
    if (referenceView) {
      builder.m_layerSet =
          getOrCreateElementConstituentSet(model, typeId, VkDAIObjectId(), parts, name, VkString());
      // Each width goes in twice, plain and wrapped in a complex quantity named after its
      // constituent, and the sum follows. Widths 0.1 and 0.2 thus give five quantities, the last
      // one 0.3.
      for (const auto& [constituent, quantity] : widths) {
        builder.m_constituentQuantities.insert(createIfcPhysicalComplexQuantity(
            model, constituent, VkString(), {quantity}, L"Layer", VkString(), VkString()));
        builder.m_constituentQuantities.insert(quantity);
      }
      builder.m_constituentQuantities.insert(
          createIfcQuantityLength(model, L"Width", VkString(), VkDAIObjectId(), totalWidth));
    } else {
      builder.m_layerSet = createIfcMaterialLayerSet(model, parts, name, VkString());
    }
    // Must come after the set and its quantities are filled in, because the cache copies the
    // builder as it stands. The copy also carries the cleared export flag.
    getMaterialLayerSetCache().recordLayerSet(typeId, builder.m_layerSet, &builder);
  }
  // Recorded even when no part was written, since the first pass alone determines it.
  if (!builder.m_thickestMaterial.isNull()) {
    getMaterialLayerSetCache().recordThickestMaterial(typeId, builder.m_thickestMaterial);
  }
}

}  // namespace WQ_IFCEXPORT
