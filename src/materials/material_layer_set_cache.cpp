/*
 * Remembers, for one export run, what the first element of a type or symbol caused to be made, so
 * that later elements can reuse it. The record methods insert only where the key is still absent,
 * so the first value stays until forgetType or clear removes it. The find methods answer a miss
 * with a null id or a null pointer.
 */
#include "materials/material_layer_sets.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

VkDAIObjectId findIn(const std::map<VkHvObjectId, VkDAIObjectId>& map, const VkHvObjectId& key) {
  const auto found = map.find(key);
  return found == map.end() ? VkDAIObjectId() : found->second;
}

}  // namespace

VkDAIObjectId MaterialLayerSetCache::findByObjectId(const VkHvObjectId& type) const {
  return findIn(m_layerSets, type);
}

// The pointer leads into the map: later insertions leave it usable, but it must not be held across
// forgetType for this type or across clear.
const MaterialLayerSetBuilder* MaterialLayerSetCache::findBuilder(const VkHvObjectId& type) const {
  const auto found = m_builders.find(type);
  return found == m_builders.end() ? nullptr : &found->second;
}

const VkArray<LayerRecord>* MaterialLayerSetCache::findTypeLayers(const VkHvObjectId& type) const {
  const auto found = m_typeLayers.find(type);
  return found == m_typeLayers.end() ? nullptr : &found->second;
}

VkDAIObjectId MaterialLayerSetCache::findThickestMaterial(const VkHvObjectId& type) const {
  return findIn(m_thickestMaterials, type);
}

VkDAIObjectId MaterialLayerSetCache::findProfileSet(const VkHvObjectId& symbol) const {
  return findIn(m_profileSets, symbol);
}

void MaterialLayerSetCache::recordLayerSet(const VkHvObjectId& type, const VkDAIObjectId& layerSet,
                                           const MaterialLayerSetBuilder* builder) {
  // A known set also ends the call for the builder, so a kept builder belongs to the set it was
  // recorded with.
  if (!m_layerSets.try_emplace(type, layerSet).second) return;
  // Later elements of the type read their layers from the builder that made
  // the set, in every schema: without them they would lose their layer
  // materials and finish materials.
  if (!builder || m_builders.contains(type)) return;
  // The collector belongs to the element being exported and ends with it.
  MaterialLayerSetBuilder kept(*builder);
  kept.m_collector = nullptr;
  m_builders.emplace(type, std::move(kept));
}

void MaterialLayerSetCache::recordTypeLayers(const VkHvObjectId& type, const VkArray<LayerRecord>& layers) {
  m_typeLayers.try_emplace(type, layers);
}

void MaterialLayerSetCache::recordThickestMaterial(const VkHvObjectId& type, const VkDAIObjectId& material) {
  // A stored null would occupy the key and shut out the real material of a later element.
  if (!material.isNull()) m_thickestMaterials.try_emplace(type, material);
}

void MaterialLayerSetCache::recordProfileSet(const VkHvObjectId& symbol, const VkDAIObjectId& profileSet) {
  m_profileSets.try_emplace(symbol, profileSet);
}

// Set and builder go together: with an old builder left behind, recordLayerSet would keep it
// beside a newly recorded set.
void MaterialLayerSetCache::forgetType(const VkHvObjectId& type) {
  m_builders.erase(type);
  m_layerSets.erase(type);
  m_thickestMaterials.erase(type);
}

void MaterialLayerSetCache::clear() noexcept {
  m_layerSets.clear();
  m_profileSets.clear();
  m_thickestMaterials.clear();
  m_builders.clear();
  m_typeLayers.clear();
}

MaterialLayerSetCache& getMaterialLayerSetCache() {
  return exportStateItem<MaterialLayerSetCache>();
}

}  // namespace WQ_IFCEXPORT
