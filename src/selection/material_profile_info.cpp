/*
 * Collects profiles in a map of sets, so that the flattened list has the same sorted order
 * whatever order they were added in.
 */
#include "selection/material_profile_info.h"

namespace WQ_IFCEXPORT {

void MaterialProfileInfo::addProfile(const VkHvObjectId& material, const VkDAIObjectId& profile) {
  // The set is created together with its first profile, so no material has an empty set and
  // isEmpty() means there are no pairs.
  m_materialProfiles[material].insert(profile);
}

VkArray<MaterialProfileInfo::MaterialProfilePair> MaterialProfileInfo::getMaterialProfilePairs() const {
  VkArray<MaterialProfilePair> pairs;
  for (const auto& [material, profiles] : m_materialProfiles) {
    for (const VkDAIObjectId& profile : profiles) pairs.append({material, profile});
  }
  return pairs;
}

}  // namespace WQ_IFCEXPORT
