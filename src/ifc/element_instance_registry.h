#pragma once
// Which IFC instance the run made for which element, with the element's
// entity choice. The first instance registered for an element stays; an
// entity choice is stored once, the first given (also when the element was
// registered without one before). The registration that adds an element
// also records its instance in the run's instance-to-element index (the
// first element recorded for an instance stays). Four registries of this kind
// exist: exported elements, materials, surface styles, annotation styles.

#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"

namespace WQ_IFCEXPORT {

class ElementInstanceRegistry {
 public:
  // True when the element was not registered before: its instance then
  // entered the instance-to-element index too.
  bool set(const VkHvObjectId& element, const VkDAIObjectId& instance, const EntityTypeInfo* entityType);
  // The registered instance; null when the element is not registered.
  VkDAIObjectId find(const VkHvObjectId& element) const;
  // Every element with its instance, by element id.
  std::vector<std::pair<VkHvObjectId, VkDAIObjectId>> entries() const;
  // The stored entity choice, valid until the registry changes; null when none.
  const EntityTypeInfo* findEntityType(const VkHvObjectId& element) const;
  // Drops the element's instance (its entity choice stays), so that an
  // instance deleted from the model can be replaced by a new registration.
  void forget(const VkHvObjectId& element) { m_instances.erase(element); }

 private:
  // Hashed, since the registry of exported elements holds an entry per
  // element and is asked by element for every product and property set;
  // only entries() needs the element order, and it is called once a run.
  // The nodes of both maps are released with the registry in a few pieces
  // rather than one by one, as the reset would otherwise free each of them.
  // A forgotten entry's node is not reused; forgetting is rare.
  std::pmr::monotonic_buffer_resource m_nodes;
  std::pmr::unordered_map<VkHvObjectId, VkDAIObjectId> m_instances{&m_nodes};
  std::pmr::unordered_map<VkHvObjectId, EntityTypeInfo> m_entityTypes{&m_nodes};
};

// The run's registries of this kind (export-wide state): the exported
// elements, the materials, the surface styles and the annotation styles.
ElementInstanceRegistry& getExportedElementRegistry();
ElementInstanceRegistry& getMaterialRegistry();
ElementInstanceRegistry& getSurfaceStyleRegistry();
ElementInstanceRegistry& getAnnotationStyleRegistry();

}  // namespace WQ_IFCEXPORT
