#pragma once
// Design options: a set holds alternative options, one of them the main
// (primary) one; elements of a secondary option are not part of the model
// that is built.

#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

class VkHvDesignOption : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvDesignOption);

 public:
  const VkHvObjectId& getOptionSetId() const { return m_set; }
  void setOptionSetId(const VkHvObjectId& id) { m_set = id; }

 private:
  VkHvObjectId m_set;
};

class VkHvDesignOptionSet : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvDesignOptionSet);

 public:
  // The main option; null for a set without options.
  const VkHvObjectId& getMainDesignOption() const { return m_main; }
  const VkArray<VkHvObjectId>& getOptionIds() const { return m_options; }
  // Adds an option; the first one, or one marked main, becomes the main option.
  void addOption(const VkHvObjectId& id, bool isMain);

 private:
  VkHvObjectId m_main;
  VkArray<VkHvObjectId> m_options;
};
