#pragma once
// The project information element (names, address, author and organisation
// through its built-in parameters) and where the project lies on earth.

#include "hv/vk_hv_element.h"

class VkHvDatabase;

class VkHvProjectInfo : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvProjectInfo);

 public:
  // The project information element of the database; null when it has none.
  static VkHvObjectId getProjectInfoId(const VkHvDatabase* db);
};
