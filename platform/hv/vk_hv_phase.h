#pragma once
// Phases: a phase is an element; the project's phase list (one per model,
// found through the unique-elements tracking) gives them in time order.

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvPhase : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvPhase);
};

class VkHvAllProjectPhases : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvAllProjectPhases);

 public:
  // The phases, earliest first.
  const VkArray<VkHvObjectId>& getPhaseIds() const { return m_phases; }
  void appendPhase(const VkHvObjectId& id) { m_phases.append(id); }

 private:
  VkArray<VkHvObjectId> m_phases;
};
