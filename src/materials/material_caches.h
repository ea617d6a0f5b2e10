#pragma once
// The records of the material export that live for one run: the association
// maps from material definitions to the products and types they are related
// to, the constituents made for one association, the constituent sets, the
// usage keys of material lists and layer-set and profile-set usages, the
// layer sets per type (material_layer_sets.h), and the presentation styles
// made per element handle. The export-wide reset empties each of them.

#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <unordered_map>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "materials/material_layer_sets.h"
#include "materials/material_property_sets.h"
#include "run/export_state.h"

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// A material definition to the products and type objects related to it;
// the final relations write one IfcRelAssociatesMaterial per entry.
using MaterialAssociationMap = InstanceSetMap;
using MaterialElementSets = MaterialAssociationMap;

// Relates the product to the material; nothing for a null material. The
// related id is taken as it is.
void addMaterialAssociation(MaterialAssociationMap& map, const VkDAIObjectId& material,
                            const VkDAIObjectId& related);

// A constituent's name with its material element.
struct MaterialKey {
  VkString name;
  VkHvObjectId materialId;
};
// Names compare without regard to letter case, so they hash case-folded.
struct MaterialKeyHash {
  std::size_t operator()(const MaterialKey& key) const noexcept;
};
struct MaterialKeyEqual {
  bool operator()(const MaterialKey& a, const MaterialKey& b) const noexcept;
};

// The IfcMaterialConstituents made for the association being built.
class MaterialNameCache {
 public:
  // The live constituent of the key; a stored one that is no longer live is
  // dropped and null returned.
  VkDAIObjectId find(const MaterialKey& key);
  // find with the material element's name ("<Unnamed>" for an id that is
  // no material element).
  VkDAIObjectId findByMaterial(const VkHvObjectId& material);
  // A key stored already keeps its constituent.
  void insert(const MaterialKey& key, const VkDAIObjectId& constituent);
  void clear() noexcept;

 private:
  std::unordered_map<MaterialKey, VkDAIObjectId, MaterialKeyHash, MaterialKeyEqual> m_constituents{8};
};

using ConstituentIds = std::set<VkDAIObjectId>;
struct ConstituentIdsHash {
  std::size_t operator()(const ConstituentIds& ids) const noexcept;
};

// The IfcMaterialConstituentSets: by their constituents, by the element
// they were made for, and the products and types related to each.
class MaterialInstanceCache {
 public:
  // Constituent set to the products and types it is related to.
  MaterialAssociationMap& entries() { return m_related; }
  // The first set recorded for the element; null when none.
  VkDAIObjectId findElementMaterialSet(const VkHvObjectId& element) const;
  // The set made from exactly these constituents; null when none.
  VkDAIObjectId findBySet(const ConstituentIds& constituents) const;
  // Remembers the set for the element (unless it has one) and for its
  // constituents (unless they have one), and relates it to the related id
  // when that is not null. Nothing for a null set.
  void record(const VkHvObjectId& element, const VkDAIObjectId& related, const VkDAIObjectId& set,
              const ConstituentIds& constituents);

 private:
  std::pmr::monotonic_buffer_resource m_nodes;  // outlives the map
  MaterialAssociationMap m_related{&m_nodes};
  std::unordered_map<ConstituentIds, VkDAIObjectId, ConstituentIdsHash> m_byConstituents;
  std::map<VkHvObjectId, VkDAIObjectId> m_byElement;
};

// The material lists and the layer-set and profile-set usages, each made
// once per reuse key, with the products related to each.
class MaterialUsageKeyCache {
 public:
  // Usage (or list) to the products and types related to it.
  MaterialAssociationMap& usages() { return m_related; }
  // The instance stored under the key (keys compare exactly); null when none.
  VkDAIObjectId findByKey(const VkString& key) const;
  // Stores instance and key both ways, replacing what either had.
  void insert(const VkDAIObjectId& instance, const VkString& key);

 private:
  std::pmr::monotonic_buffer_resource m_nodes;  // outlives the map
  MaterialAssociationMap m_related{&m_nodes};
  std::map<VkDAIObjectId, VkString> m_keys;
  std::map<VkString, VkDAIObjectId> m_instances;
};

// The style instance made for a material (or style) element, by the
// element's handle: an IfcPresentationStyleAssignment before IFC4.
class PresentationStyleCache {
 private:
  friend void addStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key,
                               const VkDAIObjectId& instance);
  friend VkDAIObjectId findStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key);
  std::map<std::uint64_t, VkDAIObjectId> m_styles;
};

// Stores the instance under the key's handle unless the handle is stored
// already (an entry is never replaced) or the instance is null.
void addStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key, const VkDAIObjectId& instance);
// The instance stored under the key's handle when it is still a live
// IfcPresentationStyleAssignment; null otherwise. A live entry is taken out
// of the cache by the lookup, returned or not; one no longer live stays.
VkDAIObjectId findStyleInstance(PresentationStyleCache& cache, const VkHvObjectId& key);

// The run's caches (export-wide state).
MaterialNameCache& getMaterialNameCache();
MaterialInstanceCache& getMaterialInstanceCache();
MaterialUsageKeyCache& getMaterialUsageKeyCache();
PresentationStyleCache& getPresentationStyleCache();

}  // namespace WQ_IFCEXPORT
