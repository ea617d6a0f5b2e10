#pragma once
// MaterialProfileInfo: which swept-area profile instances a body was built
// with for each material, collected by the body builder while it builds and
// carried by value in the element export record and the type object record,
// from which the material profile set builder makes one IfcMaterialProfile
// per pair. Copies are deep; the sweep path is shared.

#include <map>
#include <set>
#include <utility>

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

class MaterialProfileInfo {
 public:
  using MaterialProfilePair = std::pair<VkHvObjectId, VkDAIObjectId>;

  // Adds the profile to the material's set; a pair given twice is kept once.
  // A null material id is a key like any other.
  void addProfile(const VkHvObjectId& material, const VkDAIObjectId& profile);
  // The path of the last swept solid whose profile was added.
  void setSweepPath(const VkSharedPtr<VkGeCurve3d>& path) { m_sweepPath = path; }
  // Every pair: materials ascending by id, within a material profiles ascending.
  VkArray<MaterialProfilePair> getMaterialProfilePairs() const;
  bool isEmpty() const { return m_materialProfiles.empty(); }

 private:
  std::map<VkHvObjectId, std::set<VkDAIObjectId>> m_materialProfiles;
  VkSharedPtr<VkGeCurve3d> m_sweepPath;
};

}  // namespace WQ_IFCEXPORT
