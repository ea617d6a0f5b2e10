/*
 * Lets the material export reuse what it has already made: a caller looks a definition up by its
 * key, creates it when the answer is null, and stores it for the next caller. Nothing here creates
 * an IFC instance. The related products and types are gathered apart from these lookups, for
 * constituent sets by way of MaterialInstanceCache::record.
 */
#include "materials/material_caches.h"

#include "hv/vk_hv_material.h"
#include "materials/material_element.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

void addMaterialAssociation(MaterialAssociationMap& map, const VkDAIObjectId& material,
                            const VkDAIObjectId& related) {
  // Tested before try_emplace, so a null material leaves no entry with an empty set behind.
  if (material.isNull()) return;
  // Instances are numbered as they are made: a material made for this
  // product (a layer set usage, say) sorts after every key there is, and
  // the product after every one related so far. A hint at the end places
  // them without a search; any other falls back to one.
  std::pmr::set<VkDAIObjectId>& relatedSoFar = map.try_emplace(map.end(), material)->second;
  relatedSoFar.insert(relatedSoFar.end(), related);
}

std::size_t MaterialKeyHash::operator()(const MaterialKey& key) const noexcept {
  // The hash must ignore case as MaterialKeyEqual does: "Oak" and "OAK" of one material are equal
  // keys, and with different hashes find could miss the stored one.
  VkString folded = key.name;
  folded.makeLower();
  std::uint64_t hash = static_cast<std::uint64_t>(std::hash<VkString>()(folded)) + 713u;
  hash = hash * 31u + static_cast<std::uint64_t>(key.materialId.getHandle());
  return static_cast<std::size_t>(hash);
}

bool MaterialKeyEqual::operator()(const MaterialKey& a, const MaterialKey& b) const noexcept {
  return a.materialId == b.materialId && a.name.iEquals(b.name);
}

VkDAIObjectId MaterialNameCache::find(const MaterialKey& key) {
  const auto found = m_constituents.find(key);
  if (found == m_constituents.end()) return VkDAIObjectId();
  if (found->second.isValid()) return found->second;
  // insert keeps an entry that is already there, so a dead one left in place would shut out its
  // replacement.
  m_constituents.erase(found);
  return VkDAIObjectId();
}

VkDAIObjectId MaterialNameCache::findByMaterial(const VkHvObjectId& material) {
  return find(MaterialKey{materialNameOr(material, L"<Unnamed>"), material});
}

void MaterialNameCache::insert(const MaterialKey& key, const VkDAIObjectId& constituent) {
  m_constituents.try_emplace(key, constituent);
}

void MaterialNameCache::clear() noexcept {
  m_constituents.clear();
}

std::size_t ConstituentIdsHash::operator()(const ConstituentIds& ids) const noexcept {
  std::uint64_t hash = 0;
  // The set iterates in sorted order, so the same ids hash alike however they were added: handles
  // 2 and 5 give 2 * 252 + 5 = 509.
  for (const VkDAIObjectId& id : ids) hash = hash * 252u + id.getHandle();
  return static_cast<std::size_t>(hash);
}

VkDAIObjectId MaterialInstanceCache::findElementMaterialSet(const VkHvObjectId& element) const {
  const auto found = m_byElement.find(element);
  return found == m_byElement.end() ? VkDAIObjectId() : found->second;
}

VkDAIObjectId MaterialInstanceCache::findBySet(const ConstituentIds& constituents) const {
  const auto found = m_byConstituents.find(constituents);
  return found == m_byConstituents.end() ? VkDAIObjectId() : found->second;
}

void MaterialInstanceCache::record(const VkHvObjectId& element, const VkDAIObjectId& related,
                                   const VkDAIObjectId& set, const ConstituentIds& constituents) {
  if (set.isNull()) return;
  // An element keeps its first set: after A, recording B leaves findElementMaterialSet at A, yet B
  // is still filed under its constituents and related below.
  if (!element.isNull()) m_byElement.try_emplace(element, set);
  m_byConstituents.try_emplace(constituents, set);
  if (!related.isNull()) addMaterialAssociation(m_related, set, related);
}

VkDAIObjectId MaterialUsageKeyCache::findByKey(const VkString& key) const {
  const auto found = m_instances.find(key);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

void MaterialUsageKeyCache::insert(const VkDAIObjectId& instance, const VkString& key) {
  m_keys[instance] = key;
  m_instances[key] = instance;
}

// Bind the result to a reference: what is inserted into a copy is lost to the next caller.
MaterialNameCache& getMaterialNameCache() {
  return exportStateItem<MaterialNameCache>();
}
MaterialInstanceCache& getMaterialInstanceCache() {
  return exportStateItem<MaterialInstanceCache>();
}
MaterialUsageKeyCache& getMaterialUsageKeyCache() {
  return exportStateItem<MaterialUsageKeyCache>();
}
PresentationStyleCache& getPresentationStyleCache() {
  return exportStateItem<PresentationStyleCache>();
}

}  // namespace WQ_IFCEXPORT
