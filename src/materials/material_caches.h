#pragma once
// The caches of the material export: material names, material instances,
// the usage keys of layer and profile usages, layer sets, and the
// presentation styles made per element handle. Each is emptied by the
// export-wide reset.

#include <cstdint>
#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// A material definition (or usage) to the element instances associated with it.
using MaterialElementSets = std::map<VkDAIObjectId, std::set<VkDAIObjectId>>;

class MaterialNameCache {
 public:
  void clear() noexcept;
};

class MaterialInstanceCache {
 public:
  // Material instance to the element instances made with it.
  MaterialElementSets& entries() { return m_entries; }
  void clear() noexcept;

 private:
  MaterialElementSets m_entries;
};

class MaterialUsageKeyCache {
 public:
  // Layer-set or profile-set usage to the element instances that use it.
  MaterialElementSets& usages() { return m_usages; }
  void clear() noexcept;

 private:
  MaterialElementSets m_usages;
};

class MaterialLayerSetCache {
 public:
  void clear() noexcept;
};

// The style instance made for a material (or style) element, by the
// element's handle: an IfcPresentationStyleAssignment before IFC4.
class PresentationStyleCache {
 public:
  void clear() noexcept;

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

// The property sets of the exported materials.
void exportMaterialPropertySets(VkDAI::Model& model);

}  // namespace WQ_IFCEXPORT
