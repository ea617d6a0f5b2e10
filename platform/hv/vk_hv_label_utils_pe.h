#pragma once
// The label utility: the display labels under which users know the
// database's built-in values. A protocol extension of VkHvObject that the
// label utilities module "WQ_ExLabelUtils" registers while it is loaded, so
// the database answers labels only when that module is there:
//   VkHvLabelUtilsPE::cast(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get())

#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_system_classification.h"
#include "hv/vk_hv_type_id.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkHvLabelUtilsPE : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvLabelUtilsPE);

 public:
  // The display label of a built-in category ("Walls"); empty for a number
  // that names no built-in category.
  virtual VkString getLabelFor(VkHv::BuiltInCategory::Enum category) const = 0;
  // The display label of an MEP system classification ("Supply Air"); empty
  // for a value that names none, and from a utility that knows no
  // classifications.
  virtual VkString getLabelFor(VkHv::MEPSystemClassification::Enum) const { return VkString(); }
  // The label of a built-in parameter by its number ("Fire Rating"); empty
  // for a number that names none (and from a utility that knows only
  // category labels).
  virtual VkString getLabelForBuiltInParameter(long long /*parameter*/) const { return {}; }
  // The label of a parameter group ("Identity Data"); empty for an id that
  // names no group.
  virtual VkString getLabelForGroup(const VkHvTypeId& /*group*/) const { return {}; }
};
using VkHvLabelUtilsPEPtr = VkSmartPtr<VkHvLabelUtilsPE>;
