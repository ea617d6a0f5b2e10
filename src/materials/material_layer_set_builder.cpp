// The analysis of an element into layer records.

#include <cmath>
#include <optional>

#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "ifc/parameter_by_id.h"
#include "ifc/product_collector.h"
#include "kernel/vk_error.h"
#include "materials/geometry_material_ids.h"
#include "materials/material_association.h"
#include "materials/material_caches.h"
#include "materials/material_element.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZeroLength = 1e-10;

// The family's own thickness, else the thickness its parameters give.
double symbolThickness(const VkHvElement& symbol, bool fallBack) {
  double thickness = 0.0;
  if (symbol.getParam(VkHv::BuiltInParameter::kFamilyThickness, thickness) == eOk) return thickness;
  return fallBack ? getElementThickness(symbol) : 0.0;
}

}  // namespace

MaterialLayerSetBuilder::MaterialLayerSetBuilder(VkDAI::Model* model, const VkRxObject* element,
                                                 ProductCollector* collector, const PlacedNode* geometry)
    : m_model(model),
      m_element(element),
      m_collector(collector),
      m_geometry(geometry ? *geometry : PlacedNode{}) {
  if (!m_element) throw VkError(eNullObjectPointer, L"a material layer set needs an element");
  collectLayers();
}

void MaterialLayerSetBuilder::reset() {
  getMaterialLayerSetCache().forgetType(m_element->getTypeID());
  if (m_collector) m_collector->layerMaterials().clear();
  m_layerSet = VkDAIObjectId();
  m_thickestMaterial = VkDAIObjectId();
  m_constituentQuantities.clear();
}

void MaterialLayerSetBuilder::collectLayers() {
  const VkHvObjectId typeId = m_element->getTypeID();
  const MaterialLayerSetCache& cache = getMaterialLayerSetCache();
  const VkDAIObjectId cached = cache.findByObjectId(typeId);
  m_thickestMaterial = cache.findThickestMaterial(typeId);
  if (!cached.isNull() && cached.isValid()) {
    m_needsExport = false;
    m_layerSet = cached;
    if (const MaterialLayerSetBuilder* kept = cache.findBuilder(typeId)) {
      m_layers = kept->m_layers;
      m_thickestMaterial = kept->m_thickestMaterial;
      m_constituentQuantities = kept->m_constituentQuantities;
    }
    return;
  }
  reset();
  m_needsExport = true;
  // Elements of a type whose layers are the type's own alone share one
  // analysis: a set of one kept layer in the Reference View is made per
  // element, for its override, and would otherwise analyse the type again.
  if (const VkArray<LayerRecord>* layers = cache.findTypeLayers(typeId)) {
    m_layers = *layers;
    return;
  }
  m_layers = VkArray<LayerRecord>();
  const VkRxObjectPtr type = typeId.openObject();
  if (type && type->isKindOf(VkHvHostObjAttr::desc())) {
    collectCompoundStructureLayers(*VkSmartPtr<VkHvElement>(type.get()));
  } else if (m_element->isA() == VkHvFamilyInstance::desc()) {
    collectFamilyLayers();
  } else if (m_geometry.node) {
    associateGeometryMaterial();
  }
}

void MaterialLayerSetBuilder::collectCompoundStructureLayers(const VkHvElement& type) {
  VkSmartPtr<VkHvCompoundStructure> structure(
      static_cast<const VkHvHostObjAttr&>(type).getCompoundStructure());
  // The element's category material stands in for a layer without a material
  // element of its own; the layers then depend on the element, as they do on
  // its height.
  bool typeOwnsLayers = true;
  std::optional<VkHvObjectId> categoryMaterial;
  const auto hostMaterial = [&]() -> const VkHvObjectId& {
    if (!categoryMaterial) categoryMaterial = getCategoryMaterialId(*m_element);
    return *categoryMaterial;
  };
  if (structure) {
    // Only a structure that changes over the height needs the wall's height,
    // and measuring it may build the wall's geometry.
    double height = 0.0;
    if (!structure->isVerticallyHomogeneous() && m_element->isKindOf(VkHvVWall::desc())) {
      typeOwnsLayers = false;
      const VkGeExtents3d box = m_element->getBBox();
      if (!box.isEqualTo(VkGeExtents3d::kInvalid, VkGeContext::gTol))
        height = box.maxPoint().z - box.minPoint().z;
    }
    if (std::fabs(height) > kZeroLength) {
      const VkSmartPtr<VkHvCompoundStructure> simple =
          structure->getSimpleCompoundStructure(height, height * 0.5);
      if (simple && simple != structure) structure = simple;
    }
    for (int i = 0; i < structure->getNumLayers(); ++i) {
      const double width = structure->getLayerWidth(i);
      const auto function = static_cast<std::uint32_t>(structure->getLayers().at(i).getLayerFunction());
      const VkHvObjectId material = structure->getMaterialId(i);
      const VkSmartPtr<VkHvMaterialElem> element = findMaterialElement(material);
      if (element) {
        m_layers.append(LayerRecord(material, element->getName(), width, function));
      } else {
        typeOwnsLayers = false;
        m_layers.append(LayerRecord(hostMaterial(), VkString(), width, function));
      }
    }
  }
  if (!m_layers.isEmpty()) {
    if (typeOwnsLayers) getMaterialLayerSetCache().recordTypeLayers(m_element->getTypeID(), m_layers);
    return;
  }
  const double width = structure ? structure->getWidth() : 0.0;
  if (const VkSmartPtr<VkHvMaterialElem> host = findMaterialElement(hostMaterial())) {
    m_layers.append(LayerRecord(hostMaterial(), host->getName(), width, 0));
  }
}

void MaterialLayerSetBuilder::collectFamilyLayers() {
  const VkHvObjectId symbolId = static_cast<const VkHvFamilyInstance&>(*m_element).getFamilySymbolId();
  const VkRxObjectPtr opened = symbolId.openObject();
  if (!opened || opened->isA() != VkHvFamilySymbol::desc()) return;
  const VkSmartPtr<VkHvElement> symbol(opened.get());
  const VkHvObjectId categoryMaterial = getCategoryMaterialId(*m_element);
  const VkSmartPtr<VkHvMaterialElem> category = findMaterialElement(categoryMaterial);
  const VkArray<VkHvObjectId> materials = symbol->getMaterialIds(false);
  if (materials.isEmpty()) {
    if (category)
      m_layers.append(LayerRecord(categoryMaterial, category->getName(), symbolThickness(*symbol, false), 0));
    return;
  }
  // The symbol's materials together make up its thickness: each one taking
  // the whole would make the set several times thicker than the element.
  const double thickness = symbolThickness(*symbol, true) / static_cast<double>(materials.size());
  if (std::fabs(thickness) <= kZeroLength) return;
  for (const VkHvObjectId& material : materials) {
    if (material.isNull() || !category) {
      m_layers.append(LayerRecord(categoryMaterial, VkString(), thickness, 0));
    } else {
      m_layers.append(LayerRecord(material, category->getName(), thickness, 0));
    }
  }
}

void MaterialLayerSetBuilder::associateGeometryMaterial() {
  if (!m_collector)
    throw VkError(eNullObjectPointer, L"the material of an element's geometry needs its collector");
  const VkHvObjectId material = getGeometryMaterialId(m_geometry, m_model, m_element.get());
  associateMaterialById(m_model, m_collector->getFirstInstance(), material);
}

VkDAIObjectId MaterialLayerSetBuilder::getLayerSet() {
  exportMaterialLayerSet(*this);
  return m_layerSet;
}

VkDAIObjectId MaterialLayerSetBuilder::getThickestLayerMaterial() {
  exportMaterialLayerSet(*this);
  return m_thickestMaterial;
}

std::set<VkDAIObjectId> MaterialLayerSetBuilder::getConstituentQuantities() {
  exportMaterialLayerSet(*this);
  return m_constituentQuantities;
}

}  // namespace WQ_IFCEXPORT
