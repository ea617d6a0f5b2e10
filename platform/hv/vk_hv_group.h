#pragma once
// Groups and assemblies: model groups, assembly instances, beam systems and
// trusses hold other elements, which name them back (getGroupId,
// getAssemblyInstanceId). The four are separate branches of the class tree
// (a truss is no kind of group). Also the elements made of free shapes.

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

// The member list the holding classes share.
class VkHvMemberIds {
 public:
  const VkArray<VkHvObjectId>& getMemberIds() const { return m_members; }
  void addMember(const VkHvObjectId& id) { m_members.append(id); }

 private:
  VkArray<VkHvObjectId> m_members;
};

class VkHvElementGroup : public VkHvElement, public VkHvMemberIds {
  VK_RX_DECLARE_MEMBERS(VkHvElementGroup);
};

class VkHvAssemblyInstance : public VkHvElement, public VkHvMemberIds {
  VK_RX_DECLARE_MEMBERS(VkHvAssemblyInstance);
};

class VkHvTrussElement : public VkHvElement, public VkHvMemberIds {
  VK_RX_DECLARE_MEMBERS(VkHvTrussElement);
};

// A beam system; its beams are its members.
class VkHvJoistSystem : public VkHvElement, public VkHvMemberIds {
  VK_RX_DECLARE_MEMBERS(VkHvJoistSystem);

 public:
  const VkArray<VkHvObjectId>& getHeldBeams() const { return getMemberIds(); }
};

// An element of a free shape with no family behind it.
VK_HV_DECLARE_ELEMENT_CLASS(VkHvDirectShape, VkHvElement);
