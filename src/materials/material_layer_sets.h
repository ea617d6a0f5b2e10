#pragma once
// The material layers of a host element (from its type's compound
// structure) or a family instance (from its symbol's materials), and the IFC
// layer set made of them: an IfcMaterialLayerSet, or in the IFC4 Reference
// View an IfcMaterialConstituentSet with width quantities (one kept layer:
// a plain IfcMaterial). A builder lives for one element's export; what the
// first element of a type made is found again through MaterialLayerSetCache
// by every later element of the type.

#include <cstdint>
#include <map>
#include <set>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

// One layer: its material element, the material's name (empty when it has
// no material element of its own), its width in the database's length unit
// and its layer function (4 and 5 are the finishes; 0 for layers not taken
// from a compound structure).
class LayerRecord {
 public:
  LayerRecord(const VkHvObjectId& material, const VkString& name, double width, std::uint32_t function)
      : m_material(material), m_name(name), m_width(width), m_function(function) {}
  const VkHvObjectId& getMaterialId() const { return m_material; }
  const VkString& getName() const { return m_name; }
  double getWidth() const { return m_width; }
  std::uint32_t getFunction() const { return m_function; }
  void setWidth(double width) { m_width = width; }

 private:
  VkHvObjectId m_material;
  VkString m_name;
  double m_width;
  std::uint32_t m_function;
};

class MaterialLayerSetBuilder {
 public:
  // Analyses the element (which must be a VkHvElement) at once; the IFC
  // instances are made at the first request. An element without layers but
  // with geometry gets the material of its geometry associated with the
  // collector's first instance instead, which needs a collector.
  MaterialLayerSetBuilder(VkDAI::Model* model, const VkRxObject* element, ProductCollector* collector,
                          const PlacedNode* geometry);

  // The layers of the element, or what the cache holds for its type.
  void collectLayers();
  // The IfcMaterialLayerSet (or constituent set, or single material); null
  // when no layer was kept.
  VkDAIObjectId getLayerSet();
  // The IfcMaterial of the first of the thickest kept layers.
  VkDAIObjectId getThickestLayerMaterial();
  // The quantities of a Reference View constituent set.
  std::set<VkDAIObjectId> getConstituentQuantities();
  // The analysed layers (shared; reading them makes nothing).
  VkArray<LayerRecord> getLayers() const { return m_layers; }
  // Forgets the type in the cache and everything this builder made.
  void reset();

 private:
  friend void exportMaterialLayerSet(MaterialLayerSetBuilder& builder);
  friend class MaterialLayerSetCache;
  void collectCompoundStructureLayers(const VkHvElement& type);
  void collectFamilyLayers();
  void associateGeometryMaterial();

  VkDAI::Model* m_model;
  VkSmartPtr<VkHvElement> m_element;
  ProductCollector* m_collector;
  PlacedNode m_geometry;
  bool m_needsExport = false;
  VkArray<LayerRecord> m_layers;
  VkDAIObjectId m_layerSet;
  VkDAIObjectId m_thickestMaterial;
  std::set<VkDAIObjectId> m_constituentQuantities;
};

// Makes the builder's IFC instances, once per builder.
void exportMaterialLayerSet(MaterialLayerSetBuilder& builder);

// What was made per type element (layer sets, builders, thickest-layer
// materials) and per family symbol (material profile sets) in this run.
class MaterialLayerSetCache {
 public:
  VkDAIObjectId findByObjectId(const VkHvObjectId& type) const;
  // The builder kept for the type; null when none.
  const MaterialLayerSetBuilder* findBuilder(const VkHvObjectId& type) const;
  VkDAIObjectId findThickestMaterial(const VkHvObjectId& type) const;
  // The layers analysed for a type whose layers are its own alone (each
  // layer of a material element, the structure the same over the height),
  // which every element of the type has; null when none were kept.
  const VkArray<LayerRecord>* findTypeLayers(const VkHvObjectId& type) const;
  VkDAIObjectId findProfileSet(const VkHvObjectId& symbol) const;
  // Keeps the first layer set of a type; a copy of the builder is kept (with
  // no collector) only where later elements need its layers: for the
  // constituent sets from IFC4 on and for the layer sets of IFC2X3.
  void recordLayerSet(const VkHvObjectId& type, const VkDAIObjectId& layerSet,
                      const MaterialLayerSetBuilder* builder);
  // Keeps the first layers analysed for the type. Forgetting the type leaves
  // them: they follow from the type alone.
  void recordTypeLayers(const VkHvObjectId& type, const VkArray<LayerRecord>& layers);
  // Keeps the first non-null material of a type.
  void recordThickestMaterial(const VkHvObjectId& type, const VkDAIObjectId& material);
  // Keeps the first profile set of a symbol.
  void recordProfileSet(const VkHvObjectId& symbol, const VkDAIObjectId& profileSet);
  void forgetType(const VkHvObjectId& type);
  void clear() noexcept;

 private:
  std::map<VkHvObjectId, VkDAIObjectId> m_layerSets;
  std::map<VkHvObjectId, VkDAIObjectId> m_profileSets;
  std::map<VkHvObjectId, MaterialLayerSetBuilder> m_builders;
  std::map<VkHvObjectId, VkDAIObjectId> m_thickestMaterials;
  std::map<VkHvObjectId, VkArray<LayerRecord>> m_typeLayers;
};

// The run's layer-set cache (export-wide state).
MaterialLayerSetCache& getMaterialLayerSetCache();

}  // namespace WQ_IFCEXPORT
